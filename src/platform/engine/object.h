// Base of everything that lives in a scene, and Ref<T>, the handle through which code holds
// on to scene objects.
//
// Objects are owned by the scene tree (a game object by its parent or its scene, a component
// by its game object). Code never keeps raw pointers across frames: it keeps a Ref<T>, which
// reads as empty once the object has been destroyed (the engine destroys at the end of the
// frame). Dereferencing an empty Ref is a programming error and throws std::logic_error.
//
// Refs are also how Instantiate keeps references inside a copied tree pointing into the copy:
// every Ref that is copied while a clone is in progress is recorded, and once the whole tree
// has been copied each recorded Ref whose target lies in the original tree is re-aimed at the
// corresponding copy. Behaviours therefore need no clone code of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() : instanceId_(NextId()) {}
    Object(const Object& other)
        : std::enable_shared_from_this<Object>(), name_(other.name_), instanceId_(NextId()) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int64_t GetInstanceID() const { return instanceId_; }
    // True once the engine has destroyed the object (the Ref reads as empty from then on).
    bool destroyed() const { return destroyed_; }

protected:
    friend class Engine;
    friend class GameObject;
    void MarkDestroyed() { destroyed_ = true; }

private:
    static int64_t NextId();
    std::string name_;
    int64_t instanceId_;
    bool destroyed_ = false;
};

class RefBase;

// Collects the Refs copied while one Instantiate runs (see the header comment).
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Map(const Object* original, std::shared_ptr<Object> copy);
    // Re-aims every recorded Ref whose target was copied.
    void RemapAll();

    static CloneContext* current();

private:
    friend class RefBase;
    std::unordered_set<RefBase*> refs_;
    std::unordered_map<const Object*, std::weak_ptr<Object>> map_;
    CloneContext* previous_;
};

class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& o) : target_(o.target_) { Track(); }
    RefBase(RefBase&& o) noexcept : target_(std::move(o.target_)) { Track(); }
    RefBase& operator=(const RefBase& o) {
        target_ = o.target_;
        Track();
        return *this;
    }
    RefBase& operator=(RefBase&& o) noexcept {
        target_ = std::move(o.target_);
        Track();
        return *this;
    }
    ~RefBase() { Untrack(); }

    // The live target, or nullptr when empty or destroyed.
    Object* object() const {
        Object* p = raw_();
        return p && !p->destroyed() ? p : nullptr;
    }
    explicit operator bool() const { return object() != nullptr; }
    void reset() { target_.reset(); }

    friend bool operator==(const RefBase& a, const RefBase& b) { return a.object() == b.object(); }

protected:
    explicit RefBase(std::weak_ptr<Object> t) : target_(std::move(t)) { Track(); }
    Object* raw_() const {
        // The owner keeps the object alive while it is in the tree; expired means released.
        if (target_.expired()) return nullptr;
        return target_.lock().get();
    }
    std::weak_ptr<Object> target_;

private:
    friend class CloneContext;
    void Track();
    void Untrack();
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                                   // NOLINT
    Ref(T* p) : RefBase(p ? WeakOf(p) : std::weak_ptr<Object>()) {}          // NOLINT
    Ref(const std::shared_ptr<T>& p) : RefBase(std::weak_ptr<Object>(p)) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& o) : RefBase(static_cast<const RefBase&>(o)) {}  // NOLINT

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    operator T*() const { return get(); }  // NOLINT: lets a Ref stand where a pointer is asked

    // Ref<Derived> from a Ref<Base> when the target is of that type; empty otherwise.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    static std::weak_ptr<Object> WeakOf(T* p) {
        return std::weak_ptr<Object>(static_cast<Object*>(p)->shared_from_this());
    }
    T* Checked() const {
        T* p = get();
        if (!p) throw std::logic_error("access to an empty or destroyed object reference");
        return p;
    }
};

}  // namespace engine
