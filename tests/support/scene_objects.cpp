#include "support/scene_objects.h"

#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"

namespace rubo_test {

engine::GameObject* Obj(const std::string& path) {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (root->destroyed() || root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (engine::Transform* t = root->transform()->Find(path.substr(slash + 1)))
            return t->gameObject();
    }
    return nullptr;
}

void AddStubScenes(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        engine::SceneManager::AddToBuild(
            {name, "Assets/Scenes/" + name + ".unity",
             [name](engine::Scene&) { engine::GameObject::Create(name + " stub"); }});
}

}  // namespace rubo_test
