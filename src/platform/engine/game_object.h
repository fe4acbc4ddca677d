// GameObject: a named node of a scene tree with a transform and components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an object under `parent`, or as a root of the scene being built / the active
    // scene when parent is null. `ui` gives it a RectTransform. Use Prefab for templates that
    // belong to no scene.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr,
                              bool ui = false);
    static GameObject* CreateUI(const std::string& name, Transform* parent = nullptr) {
        return Create(name, parent, true);
    }

    GameObject(const GameObject&) = delete;
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const;
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Calls the named message on every behaviour of this object that defines it.
    // Returns false (and logs when required) when none does.
    bool SendMessage(const std::string& name, bool requireReceiver = false);
    bool SendMessage(const std::string& name, const std::string& argument,
                     bool requireReceiver = false);

    // Scene queries over the active scene (and the scene being built). Find and the tag
    // queries see only active objects; a name containing "/" is a path from a root.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Children as owned by this object (the transform exposes the same hierarchy).
    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }

    // Visits this object and its descendants in hierarchy order.
    template <class F>
    void ForEachInTree(F&& f, bool includeInactive = true);

    // Internal: used by the engine, the scene and Instantiate.
    GameObject();
    std::shared_ptr<Component> AttachComponent(std::shared_ptr<Component> c);
    void ReplaceTransform(std::shared_ptr<Transform> t);
    void AttachComponentForClone(std::shared_ptr<Component> c);
    void SetActiveSelfForClone(bool active) { activeSelf_ = active; }
    void AdoptChildForClone(std::shared_ptr<GameObject> child);
    // Puts a freshly copied tree under `parent` (or into the active scene) without waking it.
    void PlaceForClone(const std::shared_ptr<GameObject>& self, Transform* parent);
    static std::vector<GameObject*> AllRootsForQueries();

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class Prefab;
    void RefreshActiveInHierarchy(bool parentActive);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    RectTransform* rectTransform_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

// A template tree that belongs to no scene: nothing in it runs. Instantiate copies it into
// the scene. Behaviours keep Prefab fields to hold the templates they spawn.
class Prefab {
public:
    Prefab() = default;
    static Prefab Create(const std::string& name, bool ui = false);
    GameObject* root() const { return root_.get(); }
    explicit operator bool() const { return root_ != nullptr; }

private:
    std::shared_ptr<GameObject> root_;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(std::is_copy_constructible_v<T>,
                  "components must be copy constructible (the copy is their clone)");
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    c->cloner_ = [](const Component& src) -> std::shared_ptr<Component> {
        auto copy = std::make_shared<T>(static_cast<const T&>(src));
        copy->cloner_ = src.cloner_;
        return copy;
    };
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(c);
        return c.get();
    } else {
        AttachComponent(c);
        return c.get();
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class F>
void GameObject::ForEachInTree(F&& f, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    f(this);
    // Index loop: the callback may add children.
    for (size_t i = 0; i < children_.size(); ++i) {
        auto child = children_[i];
        child->ForEachInTree(f, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<GameObject*>(this)->ForEachInTree(
        [&](GameObject* go) {
            if (!found) found = go->GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->ForEachInTree(
        [&](GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* root : AllRootsForQueries())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : AllRootsForQueries())
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

// Component helpers that need GameObject.
inline Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}
inline const std::string& Component::tag() const {
    return gameObject_->tag();
}
inline bool Component::CompareTag(const std::string& t) const {
    return gameObject_->CompareTag(t);
}
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject_->GetComponentsInChildren<T>(inc);
}

}  // namespace engine
