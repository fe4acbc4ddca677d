#include "platform/engine/scene_manager.h"
#include "scenes/content_road/content_road_scene.h"
#include "scenes/startup/startup_scenes.h"
#include "shell/constants.h"

namespace rubo::scenes {

void RegisterAppScenes() {
    using engine::SceneManager;
    SceneManager::AddToBuild({kLogoScene, "Assets/Scenes/Logo.unity", BuildLogoScene});
    SceneManager::AddToBuild(
        {Constants::SCENE_AUTH, "Assets/Scenes/0-Auth 3.0.unity", BuildAuthScene});
    RegisterContentRoadScenes();
}

}  // namespace rubo::scenes
