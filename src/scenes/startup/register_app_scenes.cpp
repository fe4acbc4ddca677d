#include "platform/engine/scene_manager.h"
#include "scenes/content_road/content_road_scene.h"
#include "scenes/demos/physics_demo_scene.h"
#include "scenes/main_menu/main_menu_scene.h"
#include "scenes/settings/settings_scene.h"
#include "scenes/startup/startup_scenes.h"
#include "shell/constants.h"
#include "stories/sample/sample_story.h"

namespace rubo::scenes {

void RegisterAppScenes() {
    using engine::SceneManager;
    SceneManager::AddToBuild({kLogoScene, "Assets/Scenes/Logo.unity", BuildLogoScene});
    SceneManager::AddToBuild(
        {Constants::SCENE_AUTH, "Assets/Scenes/0-Auth 3.0.unity", BuildAuthScene});
    SceneManager::AddToBuild(
        {Constants::SCENE_MAIN_MENU, "Assets/Scenes/1-Main_Menu.unity", BuildMainMenuScene});
    SceneManager::AddToBuild(
        {Constants::SCENE_SETTINGS, "Assets/Scenes/6-Settings.unity", BuildSettingsScene});
    // Scenes of content bundles (they load only while their bundle is open).
    RegisterSampleContentScenes();
    // Demonstration scenes stay after the app's own; start them with --scene.
    SceneManager::AddToBuild(
        {kPhysicsDemoScene, "Assets/Scenes/PhysicsDemo.unity", BuildPhysicsDemoScene});
    RegisterContentRoadScenes();
}

}  // namespace rubo::scenes
