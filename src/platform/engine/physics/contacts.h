// Pieces shared by the 2D and 3D worlds: the contact bookkeeping that turns the touching
// collider pairs of each physics step into enter / stay / exit messages, and the small
// helpers both worlds keep their components with (registry, layer matrix, shape keys).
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

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

namespace engine::physics_detail {

enum class ContactEvent { Enter, Stay, Exit };

// Behaviours that receive the messages of a collider: those on its object, then those on
// its rigidbody's object when the collider sits on a child of the body. Raw pointers are
// safe for the rest of the frame: the engine frees destroyed objects only at its end.
inline std::vector<Behaviour*> Receivers(GameObject* colliderObject, GameObject* bodyObject) {
    std::vector<Behaviour*> out;
    auto add = [&](GameObject* go) {
        if (!go || go->destroyed()) return;
        for (auto& c : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
    };
    add(colliderObject);
    if (bodyObject != colliderObject) add(bodyObject);
    return out;
}

// Receivers looked up once per object for all the messages of one step.
class ReceiverCache {
public:
    void Clear() { cache_.clear(); }
    const std::vector<Behaviour*>& For(GameObject* colliderObject, GameObject* bodyObject) {
        auto [it, fresh] = cache_.try_emplace(colliderObject);
        if (fresh) it->second = Receivers(colliderObject, bodyObject);
        return it->second;
    }

private:
    std::unordered_map<GameObject*, std::vector<Behaviour*>> cache_;
};

// Calls `fn` on every live, enabled receiver; a throwing handler is logged and the others
// still run.
template <class F>
void Deliver(const std::vector<Behaviour*>& receivers, const char* what, F&& fn) {
    for (Behaviour* b : receivers) {
        if (b->destroyed() || !b->isActiveAndEnabled()) continue;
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
void Deliver(const std::vector<Behaviour*>& receivers, ContactEvent event, const Handlers<Arg>& h,
             Arg& arg) {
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

// Appends what fixes the pose of `from` relative to its ancestor `to` (a body): the local
// poses between them and the scale of `to`. Relative poses computed from world values drift
// by rounding as the body turns; these stay put, so shapes are rebuilt only on real change.
inline void AppendChainKey(std::vector<float>& key, const Transform* from, const Transform* to) {
    for (const Transform* t = from; t && t != to; t = t->parent()) {
        Vector3 p = t->localPosition(), s = t->localScale();
        Quaternion q = t->localRotation();
        key.insert(key.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z});
    }
    if (to) {
        Vector3 s = to->lossyScale();
        key.insert(key.end(), {s.x, s.y, s.z});
    }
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

    void Update(std::vector<P>& touching, const RankFn& rank, const SendFn& send) {
        std::vector<std::pair<Key, size_t>> now;
        now.reserve(touching.size());
        for (size_t i = 0; i < touching.size(); ++i)
            now.emplace_back(KeyOf(touching[i].a, touching[i].b), i);
        std::sort(now.begin(), now.end());
        // Both sides may report the same pair; the first report stands.
        now.erase(std::unique(now.begin(), now.end(),
                              [](auto& x, auto& y) { return x.first == y.first; }),
                  now.end());

        std::vector<Stored> prev;
        prev.swap(pairs_);
        pairs_.reserve(now.size());
        std::vector<Event> events;
        events.reserve(now.size() + prev.size());
        // Walk both sorted lists together so events come in pair order.
        auto o = prev.begin();
        auto n = now.begin();
        while (o != prev.end() || n != now.end()) {
            if (n == now.end() || (o != prev.end() && o->key < n->first)) {
                C* a = o->a.get();
                C* b = o->b.get();
                if (a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled())
                    events.push_back({ContactEvent::Exit, a, b, &o->payload});
                ++o;
                continue;
            }
            P& p = touching[n->second];
            bool continuing = o != prev.end() && o->key == n->first;
            if (continuing) {
                pairs_.push_back({n->first, std::move(o->a), std::move(o->b), std::move(p)});
                // A pair that turns from trigger to solid (or back) restarts.
                if (o->payload.trigger != pairs_.back().payload.trigger) {
                    events.push_back({ContactEvent::Exit, o->payload.a, o->payload.b, &o->payload});
                    events.push_back({ContactEvent::Enter, nullptr, nullptr, nullptr});
                } else {
                    events.push_back({ContactEvent::Stay, nullptr, nullptr, nullptr});
                }
                ++o;
            } else {
                pairs_.push_back({n->first, Ref<C>(p.a), Ref<C>(p.b), std::move(p)});
                events.push_back({ContactEvent::Enter, nullptr, nullptr, nullptr});
            }
            // Events of current pairs read the stored copy (reserved: it does not move).
            Stored& s = pairs_.back();
            events.back() = {events.back().event, s.payload.a, s.payload.b, &s.payload};
            ++n;
        }

        for (const Event& e : events) {
            if (e.a->destroyed() || e.b->destroyed()) continue;
            int ra = rank(*e.a), rb = rank(*e.b);
            bool aFirst = ra != rb ? ra < rb : e.a->GetInstanceID() < e.b->GetInstanceID();
            for (int side = 0; side < 2; ++side) {
                bool selfIsA = (side == 0) == aFirst;
                C* self = selfIsA ? e.a : e.b;
                C* other = selfIsA ? e.b : e.a;
                if (self->destroyed() || other->destroyed()) break;
                send(e.event, *self, *other, *e.payload, selfIsA);
            }
        }
    }

    // Pairs touching after the last step that involve `c` (for tests and queries).
    int CountFor(const C* c) const {
        int n = 0;
        for (auto& s : pairs_)
            if (s.a.get() == c || s.b.get() == c) ++n;
        return n;
    }

private:
    using Key = std::pair<int64_t, int64_t>;
    struct Stored {
        Key key;
        Ref<C> a, b;
        P payload;
    };
    struct Event {
        ContactEvent event;
        C* a;
        C* b;
        const P* payload;
    };
    static Key KeyOf(const C* a, const C* b) {
        int64_t x = a->GetInstanceID(), y = b->GetInstanceID();
        return x < y ? Key{x, y} : Key{y, x};
    }
    std::vector<Stored> pairs_;
};

}  // namespace engine::physics_detail
