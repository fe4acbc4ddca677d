// Contact bookkeeping shared by the 2D and 3D worlds: turns the set of touching collider
// pairs of each physics step into enter / stay / exit messages.
//
// Order of messages within one step: pairs in order of their colliders' instance ids
// (lower pair first), each pair's message to both sides before the next pair.
//
// Order of the two sides of one contact (the rule game code may rely on):
//   1. a trigger collider's side runs before a solid collider's side;
//   2. then the side without a rigidbody (the thing being touched) before a kinematic
//      body's side, before a dynamic body's side;
//   3. then the collider created first.
// So a pick-up trigger lying on the board handles the contact before the player that runs
// into it, whatever the creation order.
//
// A pair whose collider is destroyed, disabled or deactivated ends silently: no exit message
// is sent, and no message ever reaches a destroyed object. A handler may destroy either
// object, at once or at the end of the frame; the messages still due for a destroyed
// collider are skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine::physics_detail {

enum class ContactEvent { Enter, Stay, Exit };

// Behaviours that receive the messages of a collider: those on its object, then those on
// its rigidbody's object when the collider sits on a child of the body.
inline std::vector<Ref<Behaviour>> Receivers(GameObject* colliderObject, GameObject* bodyObject) {
    std::vector<Ref<Behaviour>> out;
    auto add = [&](GameObject* go) {
        if (!go || go->destroyed()) return;
        for (Behaviour* b : go->GetComponents<Behaviour>()) out.emplace_back(b);
    };
    add(colliderObject);
    if (bodyObject != colliderObject) add(bodyObject);
    return out;
}

// Calls `fn` on every live, enabled receiver; a throwing handler is logged and the others
// still run.
template <class F>
void Deliver(const std::vector<Ref<Behaviour>>& receivers, const char* what, F&& fn) {
    for (const auto& r : receivers) {
        Behaviour* b = r.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        try {
            fn(*b);
        } catch (const std::exception& e) {
            Debug::LogError(std::string(what) + " of " + b->gameObject()->name() +
                            " failed: " + e.what());
        }
    }
}

// The three handlers of one kind of contact message (trigger or collision, 2D or 3D).
template <class Arg>
struct Handlers {
    void (Behaviour::*enter)(Arg&);
    void (Behaviour::*stay)(Arg&);
    void (Behaviour::*exit)(Arg&);
    const char* names[3];
};

template <class Arg>
void Deliver(const std::vector<Ref<Behaviour>>& receivers, ContactEvent event,
             const Handlers<Arg>& h, Arg& arg) {
    auto fn = event == ContactEvent::Enter  ? h.enter
              : event == ContactEvent::Stay ? h.stay
                                            : h.exit;
    Deliver(receivers, h.names[static_cast<int>(event)], [&](Behaviour& b) { (b.*fn)(arg); });
}

// Components of one world, kept in a list with their index for constant-time removal.
// `index` is the item's own slot field (SIZE_MAX while unregistered); `indexOf` reaches it.
template <class T, class IndexOf>
void Register(std::vector<T*>& list, T* item, IndexOf indexOf) {
    if (indexOf(item) != SIZE_MAX) return;
    indexOf(item) = list.size();
    list.push_back(item);
}

template <class T, class IndexOf>
void Unregister(std::vector<T*>& list, T* item, IndexOf indexOf) {
    size_t i = indexOf(item);
    if (i >= list.size() || list[i] != item) return;
    list[i] = list.back();
    indexOf(list[i]) = i;
    list.pop_back();
    indexOf(item) = SIZE_MAX;
}

// Whether a component's object takes part in the world: active in a live scene.
inline bool Live(const Component* c) {
    GameObject* go = c->gameObject();
    return go && !c->destroyed() && Engine::Get().IsLive(go) && go->activeInHierarchy();
}

// Which pairs of layers (0..31) ignore each other.
class LayerMatrix {
public:
    bool Meet(int a, int b) const { return !(rows_[a & 31] & (1u << (b & 31))); }
    bool Ignored(int a, int b) const { return InRange(a, b) && !Meet(a, b); }
    // Returns false (and changes nothing) for layers out of range.
    bool Set(int a, int b, bool ignore) {
        if (!InRange(a, b)) return false;
        SetBit(a, b, ignore);
        SetBit(b, a, ignore);
        return true;
    }
    void Clear() {
        for (auto& r : rows_) r = 0;
    }

private:
    static bool InRange(int a, int b) { return a >= 0 && a < 32 && b >= 0 && b < 32; }
    void SetBit(int x, int y, bool on) {
        if (on)
            rows_[x] |= 1u << y;
        else
            rows_[x] &= ~(1u << y);
    }
    uint32_t rows_[32] = {};
};

// C: the collider type. P: the per-step payload of a touching pair, with members
// `C* a`, `C* b` and `bool trigger`.
template <class C, class P>
class ContactTracker {
public:
    // Rank of a side for the order rule above (lower first); ties go to the lower id.
    using RankFn = std::function<int(const C&)>;
    // Sends one message of `event` for `self`'s side of the pair.
    using SendFn =
        std::function<void(ContactEvent event, C& self, C& other, const P& payload, bool selfIsA)>;

    void Clear() { pairs_.clear(); }
    size_t size() const { return pairs_.size(); }

    void Update(const std::vector<P>& touching, const RankFn& rank, const SendFn& send) {
        std::map<Key, Entry> next;
        std::vector<std::pair<ContactEvent, Entry>> events;
        for (const P& p : touching) {
            Key k = KeyOf(p.a, p.b);
            if (next.count(k)) continue;  // both sides reported the same pair
            Entry e{Ref<C>(p.a), Ref<C>(p.b), p};
            next.emplace(k, e);
        }
        // Walk both ordered maps together so events come in pair order.
        auto oldIt = pairs_.begin();
        auto newIt = next.begin();
        while (oldIt != pairs_.end() || newIt != next.end()) {
            if (newIt == next.end() || (oldIt != pairs_.end() && oldIt->first < newIt->first)) {
                Entry& e = oldIt->second;
                if (e.a && e.b && StillTouchable(*e.a) && StillTouchable(*e.b))
                    events.emplace_back(ContactEvent::Exit, e);
                ++oldIt;
            } else if (oldIt == pairs_.end() || newIt->first < oldIt->first) {
                events.emplace_back(ContactEvent::Enter, newIt->second);
                ++newIt;
            } else {
                // A pair that turns from trigger to solid (or back) restarts.
                if (oldIt->second.payload.trigger != newIt->second.payload.trigger) {
                    events.emplace_back(ContactEvent::Exit, oldIt->second);
                    events.emplace_back(ContactEvent::Enter, newIt->second);
                } else {
                    events.emplace_back(ContactEvent::Stay, newIt->second);
                }
                ++oldIt;
                ++newIt;
            }
        }
        pairs_.swap(next);

        for (auto& [event, e] : events) {
            if (!e.a || !e.b) continue;
            C* a = e.a.get();
            C* b = e.b.get();
            int ra = rank(*a), rb = rank(*b);
            bool aFirst = ra != rb ? ra < rb : a->GetInstanceID() < b->GetInstanceID();
            for (int side = 0; side < 2; ++side) {
                bool selfIsA = (side == 0) == aFirst;
                C* self = (selfIsA ? e.a : e.b).get();
                C* other = (selfIsA ? e.b : e.a).get();
                if (!self || !other) break;
                send(event, *self, *other, e.payload, selfIsA);
            }
        }
    }

    // Pairs touching after the last step that involve `c` (for tests and queries).
    int CountFor(const C* c) const {
        int n = 0;
        for (auto& [k, e] : pairs_)
            if (e.a.get() == c || e.b.get() == c) ++n;
        return n;
    }

private:
    using Key = std::pair<int64_t, int64_t>;
    struct Entry {
        Ref<C> a, b;
        P payload;
    };
    static Key KeyOf(const C* a, const C* b) {
        int64_t x = a->GetInstanceID(), y = b->GetInstanceID();
        return x < y ? Key{x, y} : Key{y, x};
    }
    static bool StillTouchable(const C& c) { return c.isActiveAndEnabled(); }
    std::map<Key, Entry> pairs_;
};

}  // namespace engine::physics_detail
