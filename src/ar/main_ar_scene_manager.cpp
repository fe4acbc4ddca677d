/*
 * Opens build scenes by index for the menu and the back key, and starts at most one load per
 * instance.
 */
#include "ar/main_ar_scene_manager.h"

#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "shell/main_menu_manager.h"
#include "shell/scene_flow.h"

namespace rubo::ar {

using namespace engine;

void MainArSceneManager::Start() {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
}

void MainArSceneManager::Update() {
    if (backSceneIndex >= 0 && Input::GetKeyDown(KeyCode::Escape)) LoadScene(backSceneIndex);
}

void MainArSceneManager::LoadScene(int indexNumber) {
    // The index is checked before leaving_ is set, so a wrong index leaves the manager able to
    // open another scene.
    const SceneDefinition* scene = SceneManager::DefinitionAt(indexNumber);
    if (!scene) {
        Debug::LogError("no build scene at index " + std::to_string(indexNumber));
        return;
    }
    if (leaving_) return;  // a second tap while leaving changes nothing
    leaving_ = true;
    // The trip back is not recorded, otherwise the scene returned to would name this one as its
    // own way back.
    if (recordsWayBack && indexNumber != backSceneIndex)
        MainMenuManager::mainMenuPortritScenePath = SceneManager::GetActiveScene().name();
    StartCoroutine(HeldActivationLoad(scene->name));
}

}  // namespace rubo::ar
