/*
 * Builds, activates, searches and tears down trees of scene objects. Ownership runs downwards
 * through shared pointers, while parent_, scene_, transform_ and gameObject_ are plain back
 * pointers that this code must keep in step. Creation gives an object its transform, then its
 * place in the tree, then its activity flags, and only then may the engine activate it. Clones
 * take another path: components and children are linked silently, and PlaceForClone runs the
 * attach hooks afterwards.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace engine {

GameObject::GameObject() = default;

GameObject::~GameObject() {
    // Children and components go with their owner; nothing else refers to them strongly.
    for (auto& c : components_) c->gameObject_ = nullptr;
    // A component or child still held elsewhere through a shared pointer would outlive this
    // object, so its back pointer is cleared rather than left dangling.
    for (auto& ch : children_) ch->parent_ = nullptr;
}

GameObject* GameObject::Create(const std::string& name, Transform* parent, bool ui) {
    auto go = std::make_shared<GameObject>();
    go->SetName(name);
    if (ui)
        go->AddComponent<RectTransform>();
    else
        go->AddComponent<Transform>();
    GameObject* raw = go.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->parent_ = p;
        raw->scene_ = p->scene_;
        p->children_.push_back(go);
        raw->RefreshActiveInHierarchy(p->activeInHierarchy_);
    } else {
        Scene* scene = SceneManager::sceneBeingBuilt();
        if (!scene) scene = &SceneManager::GetActiveScene();
        raw->scene_ = scene;
        scene->AddRoot(go);
        raw->RefreshActiveInHierarchy(true);
    }
    // The flags are settled by now, so an object created under an inactive parent is not activated
    // here.
    if (raw->activeInHierarchy_) Engine::Get().ActivateTree(raw);
    return raw;
}

RectTransform* GameObject::rectTransform() const {
    return rectTransform_;
}

std::shared_ptr<Component> GameObject::AttachComponent(std::shared_ptr<Component> c) {
    c->gameObject_ = this;
    components_.push_back(c);
    c->OnAttached();
    Engine::Get().OnComponentAttached(c.get());
    return c;
}

void GameObject::ReplaceTransform(std::shared_ptr<Transform> t) {
    t->gameObject_ = this;
    if (transform_) {
        // Keep the pose when a plain transform becomes a rect transform.
        t->SetLocalRotation(transform_->localRotation());
        t->SetLocalScale(transform_->localScale());
        for (auto& c : components_)
            if (c.get() == transform_) {
                // Marked before the slot is overwritten, because the assignment may free the old
                // transform; transform_ must not be read again until it is reassigned below.
                c->MarkDestroyed();
                c = t;
                break;
            }
    } else {
        components_.insert(components_.begin(), t);
    }
    transform_ = t.get();
    rectTransform_ = dynamic_cast<RectTransform*>(transform_);  // asked every frame: kept
    // Runs last so that the hook finds transform_ and rectTransform_ already updated.
    t->OnAttached();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool before = activeInHierarchy_;
    RefreshActiveInHierarchy(parentActive);
    // Switching a child under an inactive parent changes activeSelf_ but not its effective state,
    // so the engine is not called. Otherwise it is called once, after the flags of the whole
    // subtree are updated.
    if (before != activeInHierarchy_) Engine::Get().OnActiveChanged(this);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& ch : children_) ch->RefreshActiveInHierarchy(activeInHierarchy_);
}

bool GameObject::SendMessage(const std::string& name, bool requireReceiver) {
    bool any = false;
    // Loops over a copy because a handler may add or remove components, which would invalidate the
    // iteration. The copy also keeps the components alive, and destroyed() skips one that an
    // earlier handler destroyed.
    for (auto& c : std::vector<std::shared_ptr<Component>>(components_))
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->destroyed())
            any |= b->ReceiveMessage(name);
    if (!any && requireReceiver)
        Debug::LogError("SendMessage " + name + " has no receiver on " + this->name());
    return any;
}

bool GameObject::SendMessage(const std::string& name, const std::string& argument,
                             bool requireReceiver) {
    bool any = false;
    for (auto& c : std::vector<std::shared_ptr<Component>>(components_))
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->destroyed())
            any |= b->ReceiveMessage(name, &argument);
    if (!any && requireReceiver)
        Debug::LogError("SendMessage " + name + " has no receiver on " + this->name());
    return any;
}

std::vector<GameObject*> GameObject::AllRootsForQueries() {
    std::vector<GameObject*> out;
    if (Scene* b = SceneManager::sceneBeingBuilt())
        for (GameObject* g : b->GetRootGameObjects()) out.push_back(g);
    for (GameObject* g : SceneManager::GetActiveScene().GetRootGameObjects()) out.push_back(g);
    return out;
}

// "/Canvas/Panel/Button" loses its leading slash, matches a root named Canvas and looks up
// "Panel/Button" below it. "/Canvas" has no slash left after that, so it is searched as a plain
// name at any depth.
GameObject* GameObject::Find(const std::string& nameOrPath) {
    std::string path = nameOrPath;
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    auto slash = path.find('/');
    for (GameObject* root : AllRootsForQueries()) {
        if (!root->activeInHierarchy()) continue;
        if (slash != std::string::npos) {
            if (root->name() != path.substr(0, slash)) continue;
            Transform* t = root->transform()->Find(path.substr(slash + 1));
            // The flag folds in the ancestors, so an inactive object midway along the path rejects
            // the match too. Another root may share the name, hence the continue.
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            continue;
        }
        GameObject* found = nullptr;
        root->ForEachInTree(
            [&](GameObject* g) {
                // The walk cannot be stopped early; testing found keeps the first match, parents
                // before children.
                if (!found && g->name() == path) found = g;
            },
            false);
        if (found) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* root : AllRootsForQueries())
        root->ForEachInTree(
            [&](GameObject* g) {
                if (g->tag() == tag) out.push_back(g);
            },
            false);
    return out;
}

// The tree gets no scene and the engine is not called, which keeps it inert. Copies of a Prefab
// share this one tree.
Prefab Prefab::Create(const std::string& name, bool ui) {
    Prefab p;
    p.root_ = std::make_shared<GameObject>();
    p.root_->SetName(name);
    if (ui)
        p.root_->AddComponent<RectTransform>();
    else
        p.root_->AddComponent<Transform>();
    return p;
}

}  // namespace engine

namespace engine {

// Unlike AttachComponent, this runs no hook and does not notify the engine, since the copied tree
// has no scene yet. PlaceForClone calls OnAttached later.
void GameObject::AttachComponentForClone(std::shared_ptr<Component> c) {
    c->gameObject_ = this;
    components_.push_back(std::move(c));
}

void GameObject::AdoptChildForClone(std::shared_ptr<GameObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void GameObject::PlaceForClone(const std::shared_ptr<GameObject>& self, Transform* parent) {
    Scene* scene = nullptr;
    if (parent) {
        GameObject* p = parent->gameObject();
        parent_ = p;
        p->children_.push_back(self);
        scene = p->scene_;
    } else {
        scene = SceneManager::sceneBeingBuilt();
        if (!scene) scene = &SceneManager::GetActiveScene();
        scene->AddRoot(self);
    }
    // Inactive objects are visited too. An object's scene is set before its own components' hooks
    // run, and parents come before children.
    ForEachInTree([&](GameObject* g) {
        g->scene_ = scene;
        for (auto& c : g->components_) c->OnAttached();
    });
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

}  // namespace engine
