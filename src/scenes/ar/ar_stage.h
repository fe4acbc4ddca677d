// What every AR scene shares: the AR camera looking down at the table (the kit's camera view
// behind it), a light, the scene's menu (`MainMenuManager`) with its information and help
// panels and back button, and the controls of the scene's target: the hint that asks for the
// printed picture while it is out of view, and the button that puts the picture in view.
#pragma once

#include <string>

#include "ar/main_ar_scene_manager.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/kits/ar/trackable.h"
#include "shell/main_menu_manager.h"

namespace rubo::scenes {

// Shows the place hint while the target is out of view and names the toggle button after
// what it will do; the button puts the picture in view (tracked) or takes it away.
class Ar_Target_Controls : public engine::Behaviour {
public:
    std::string targetName;
    engine::Ref<engine::GameObject> placeHint;
    engine::Ref<engine::GameObject> toggleButton;
    engine::Ref<engine::Text> toggleLabel;

    void LateUpdate() override;
    void Toggle();
};

struct ArStage {
    engine::Camera* camera = nullptr;
    MainMenuManager* menu = nullptr;
    ar::MainArSceneManager* manager = nullptr;
    engine::Canvas* canvas = nullptr;
};

// `placeHint` is spoken and shown while the target named `targetName` is out of view.
ArStage BuildArStage(const std::string& title, const std::string& targetName,
                     const std::string& placeHint);

// The target object: a TrackableBehaviour named `name` with the printable picture `picture`.
kits::ar::TrackableBehaviour* MakeTarget(const std::string& objectName, const std::string& name,
                                         const std::string& picture, float printedSize);

}  // namespace rubo::scenes
