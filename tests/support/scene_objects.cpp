/*
 * Helps tests inspect and leave scenes: it finds objects by path, compares a back button with a
 * freshly placed one and registers stub scenes as destinations.
 */
#include "support/scene_objects.h"

#include <cmath>

#include "platform/engine/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo_test {

engine::GameObject* Obj(const std::string& path) {
    // "Canvas/Panel/OkBtn" splits into the root "Canvas" and the rest, "Panel/OkBtn"; without a
    // slash the whole path is the root's name.
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (root->destroyed() || root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        // When this root lacks the child, the search goes on, since another root may share its
        // name.
        if (engine::Transform* t = root->transform()->Find(path.substr(slash + 1)))
            return t->gameObject();
    }
    return nullptr;
}

bool AtTheBackButtonPlace(engine::GameObject* button) {
    if (!button || !button->transform()->parent()) return false;
    engine::RectTransform* rt = button->rectTransform();
    // The probe shares the button's parent and size, so both are laid out under the same
    // conditions.
    engine::GameObject* probe =
        engine::ui::MakeObject(button->transform()->parent(), "BackPlaceProbe", {}, {});
    engine::ui::PlaceBackButton(probe->rectTransform(), rt->sizeDelta);
    const engine::Rect want = probe->rectTransform()->WorldRect();
    const engine::Rect got = rt->WorldRect();
    // Both rectangles are already copied, so the probe can go at once and leave the scene as it
    // was.
    engine::DestroyImmediate(probe);
    return std::fabs(want.x - got.x) < 0.5f && std::fabs(want.y - got.y) < 0.5f &&
           std::fabs(want.width - got.width) < 0.5f && std::fabs(want.height - got.height) < 0.5f;
}

void AddStubScenes(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        engine::SceneManager::AddToBuild(
            {name, "Assets/Scenes/" + name + ".unity",
             [name](engine::Scene&) { engine::GameObject::Create(name + " stub"); }});
}

}  // namespace rubo_test
