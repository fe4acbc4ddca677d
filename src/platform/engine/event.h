// Event<Args...>: the listener list of widgets and behaviours (a button's click, a slider's
// change). Two kinds of listener:
//  - persistent: a behaviour and one of its methods, set up by scene builders. Copied with the
//    owning component, and re-aimed into the copy by Instantiate (the target is a Ref).
//  - runtime: any function added by code, with an id for RemoveListener. Not copied.
// Invoke calls persistent listeners first, then runtime ones, in the order added; a target
// destroyed meanwhile is skipped.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {

template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event& o) : persistent_(o.persistent_) {}
    Event& operator=(const Event& o) {
        persistent_ = o.persistent_;
        runtime_.clear();
        return *this;
    }

    using ListenerId = int;

    ListenerId AddListener(std::function<void(Args...)> fn) {
        int id = nextId_++;
        runtime_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(runtime_, [&](const Runtime& r) { return r.id == id; });
    }
    // Removes runtime listeners (persistent ones belong to the scene, as in the editor).
    void RemoveAllListeners() { runtime_.clear(); }

    template <class T>
    void AddPersistentListener(T* target, void (T::*method)(Args...)) {
        persistent_.push_back(
            {Ref<Object>(static_cast<Object*>(target)),
             [method](Object* o, Args... a) { (static_cast<T*>(o)->*method)(a...); }});
    }
    // A persistent listener with a bound argument, such as OnClick -> Open_Level(3).
    template <class T, class A>
    void AddPersistentListener(T* target, void (T::*method)(A), std::decay_t<A> argument) {
        persistent_.push_back(
            {Ref<Object>(static_cast<Object*>(target)),
             [method, argument](Object* o, Args...) { (static_cast<T*>(o)->*method)(argument); }});
    }
    void RemoveAllPersistentListeners() { persistent_.clear(); }

    int listenerCount() const { return static_cast<int>(persistent_.size() + runtime_.size()); }
    int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }

    void Invoke(Args... args) {
        auto persistent = persistent_;
        for (auto& p : persistent)
            if (Object* o = p.target.object()) p.call(o, args...);
        auto runtime = runtime_;
        for (auto& r : runtime) r.fn(args...);
    }

private:
    struct Persistent {
        Ref<Object> target;
        std::function<void(Object*, Args...)> call;
    };
    struct Runtime {
        int id;
        std::function<void(Args...)> fn;
    };
    std::vector<Persistent> persistent_;
    std::vector<Runtime> runtime_;
    int nextId_ = 1;
};

using UnityEvent = Event<>;

}  // namespace engine
