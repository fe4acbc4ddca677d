/*
 * Keeps a scene's root objects in order under shared ownership, finding them by address; a
 * destroyed root stays in the list until it is removed, and only GetRootGameObjects skips it.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace engine {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        if (!r->destroyed()) out.push_back(r.get());
    return out;
}

void Scene::AddRoot(std::shared_ptr<GameObject> go, int index) {
    if (index < 0 || index > static_cast<int>(roots_.size()))
        roots_.push_back(std::move(go));
    else
        roots_.insert(roots_.begin() + index, std::move(go));
}

std::shared_ptr<GameObject> Scene::RemoveRoot(GameObject* go) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == go; });
    if (it == roots_.end()) return nullptr;
    // This copy keeps the object alive across the erase and passes a share of it to the caller.
    auto keep = *it;
    roots_.erase(it);
    return keep;
}

// Destroyed roots count here, so the index can differ from the position in GetRootGameObjects.
int Scene::RootIndex(const GameObject* go) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == go) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
