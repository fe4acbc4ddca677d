/*
 * Fills the engine's build list with the app's scenes, one registration function per subsystem.
 * RegisterAppScenes is the entry point and calls the others in sequence; the order of those calls,
 * and of the AddToBuild calls inside them, decides the build order. Scene contents are not created
 * here: an entry only carries a name, an asset path and a builder function.
 */
#include "demos/demo_scene.h"
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/game_registry.h"
#include "platform/engine/scene_manager.h"
#include "scenes/ar/ar_scenes.h"
#include "scenes/content_road/content_road_scene.h"
#include "scenes/gallery/gallery_scene.h"
#include "scenes/main_menu/main_menu_scene.h"
#include "scenes/map/map_scene.h"
#include "scenes/profile/profile_menu_scene.h"
#include "scenes/settings/settings_scene.h"
#include "scenes/startup/startup_scenes.h"
#include "scenes/video/video_scene.h"
#include "shell/constants.h"
#include "stories/story_scene.h"

namespace rubo::scenes {

void RegisterContentScenes() {
    minigames::RegisterGameScenes();
    Add_Result_Manager_Return_Paths();
    RegisterStoryScenes();
    RegisterArContentScenes();
}

void RegisterShellScenes() {
    using engine::SceneManager;
    // The logo comes first in the build order: the front ends start on scene 0.
    SceneManager::AddToBuild({kLogoScene, "Assets/Scenes/Logo.unity", BuildLogoScene});
    // The builder goes in as a function pointer and is not called at this point.
    SceneManager::AddToBuild(
        {Constants::SCENE_MAIN_MENU, "Assets/Scenes/1-Main_Menu.unity", BuildMainMenuScene});
    SceneManager::AddToBuild(
        {Constants::SCENE_SETTINGS, "Assets/Scenes/6-Settings.unity", BuildSettingsScene});
}

void RegisterAccountScenes() {
    engine::SceneManager::AddToBuild(
        {Constants::SCENE_AUTH, "Assets/Scenes/0-Auth 3.0.unity", BuildAuthScene});
}

void RegisterAppScenes() {
    // Has to stay first: an AddToBuild call ahead of it would take index 0 away from the logo.
    RegisterShellScenes();
    RegisterAccountScenes();
    RegisterMapScenes();
    RegisterProfileScenes();
    RegisterVideoScenes();
    RegisterContentScenes();
    RegisterContentRoadScenes();
    RegisterArScenes();
    RegisterGalleryScenes();
    demos::RegisterDemoScenes();
}

}  // namespace rubo::scenes
