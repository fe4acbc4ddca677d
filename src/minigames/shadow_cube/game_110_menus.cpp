/*
 * Handles the buttons that lead from the menu to the start scene and on to the play scene, and
 * hands quit and pause to the result manager.
 */
#include "minigames/shadow_cube/game_110_menus.h"

#include "minigames/framework/per_game_result_managers.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_manager.h"
#include "shell/constants.h"

namespace rubo {

using namespace engine;

void Game_110_Menu_Manager::Start() {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
}

void Game_110_Menu_Manager::StartGame() {
    SceneManager::LoadScene(INTRO_SCENE);
}

void Game_110_Menu_Manager::BackToGameSelectBtn() {
    SceneManager::LoadScene(Constants::SCENE_MAIN_MENU);
}

void Game_110_UI_Manager::Update() {
    // musicOn belongs to the class, not to one scene's manager, so it is compared each frame and
    // the player switched only when the two differ.
    if (musicPlayer && musicPlayer->enabled() != Game_110_Game_Over_Manager::musicOn)
        musicPlayer->SetEnabled(Game_110_Game_Over_Manager::musicOn);
}

void Game_110_UI_Manager::StartBtn() {
    SceneManager::LoadScene(PLAY_SCENE);
}

void Game_110_UI_Manager::QuitBtn() {
    if (gameOverManager) gameOverManager->Quit();
}

void Game_110_UI_Manager::OptionsBtn() {
    if (gameOverManager) gameOverManager->PauseBtn();
}

}  // namespace rubo
