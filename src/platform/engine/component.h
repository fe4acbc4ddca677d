// Components and behaviours.
//
// A behaviour is declared as a plain class deriving from Behaviour and added with
// GameObject::AddComponent<T>(). Its copy constructor is its clone: Instantiate copies every
// component with it, and the Refs it holds are re-aimed into the copy (see object.h). Engine
// bookkeeping (started, routines, registration) is never copied.
//
// Lifecycle, driven by the engine on the main thread:
//   Awake      once, when the object is first active in a live scene (for a scene load:
//              every Awake of the load runs before any Start)
//   OnEnable   each time the behaviour becomes enabled and its object active
//   Start      once, before the behaviour's first FixedUpdate or Update
//   FixedUpdate  at the fixed step, zero or more times per frame (none at time scale 0)
//   Update, LateUpdate  once per frame while enabled and active
//   OnDisable  when it is disabled, its object deactivated, or before OnDestroy
//   OnDestroy  when destroyed (at the end of the frame of the Destroy call, or scene change)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Collision2D;
class Collider;
class Collision;
struct RoutineState;
class Routine;
class Coroutine;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o) {}
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // What the screen walk (drawing, hit-testing) and the layout pass need to know of a
    // component, answered without a type test: a combination of the UiRole bits.
    enum UiRole : uint16_t {
        kUiGraphic = 1,
        kUiCanvas = 2,
        kUiCanvasGroup = 4,
        kUiMask = 8,
        kUiRectMask = 16,
        kUiScrollRect = 32,
        kUiLayoutGroup = 64,
        kUiLayoutElement = 128,
        kUiContentSizeFitter = 256,
    };
    virtual uint16_t uiRole() const { return 0; }

    // Copies the component for Instantiate; AddComponent<T> sets it from T's copy constructor.
    std::shared_ptr<Component> CloneComponent() const { return cloner_(*this); }

protected:
    friend class GameObject;
    friend class Engine;
    // Called when the component is attached (also for copies); components that keep engine
    // registrations of their own (renderers, colliders) override these.
    virtual void OnAttached() {}
    virtual void OnDetached() {}

private:
    GameObject* gameObject_ = nullptr;
    std::function<std::shared_ptr<Component>(const Component&)> cloner_;
};

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o)
        : Component(o),
          enabled_(o.enabled_),
          messages_(o.messages_),
          messagesWithArg_(o.messagesWithArg_) {}
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contact messages from the physics module, for either object of a contact.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnCollisionStay(Collision& /*collision*/) {}
    virtual void OnCollisionExit(Collision& /*collision*/) {}
    // A pointer pressed, dragged or released on this object's collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    // Routines (C++20 coroutines returning Routine). A routine runs at once up to its first
    // wait. Returns an empty handle (and logs) when the object is inactive.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();
    int runningCoroutineCount() const;

    // Named messages: animation events and SendMessage call behaviours by method name.
    template <class T>
    void DefineMessage(const std::string& name, void (T::*method)()) {
        messages_[name] = [method](Behaviour& self) { (static_cast<T&>(self).*method)(); };
    }
    template <class T>
    void DefineMessage(const std::string& name, void (T::*method)(const std::string&)) {
        messagesWithArg_[name] = [method](Behaviour& self, const std::string& arg) {
            (static_cast<T&>(self).*method)(arg);
        };
    }
    bool HasMessage(const std::string& name) const;
    // Returns false when this behaviour defines no such message.
    bool ReceiveMessage(const std::string& name, const std::string* argument = nullptr);

    // Engine state, read by the engine and tests.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    // Bookkeeping, never copied.
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool registered_ = false;
    size_t registryIndex_ = 0;
    std::vector<std::weak_ptr<RoutineState>> routines_;
    std::unordered_map<std::string, std::function<void(Behaviour&)>> messages_;
    std::unordered_map<std::string, std::function<void(Behaviour&, const std::string&)>>
        messagesWithArg_;
};

}  // namespace engine
