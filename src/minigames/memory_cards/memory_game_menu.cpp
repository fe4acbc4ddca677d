/*
 * Turns the screen to landscape and starts play: a level button first stores its level in the game
 * manager's static field, which outlives the menu, then has the menu load the play scene.
 */
#include "minigames/memory_cards/memory_game_menu.h"

#include "minigames/memory_cards/memory_game.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_manager.h"

namespace rubo {

void Memory_Game_Main_Menu_Manager::Start() {
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
}

void Memory_Game_Main_Menu_Manager::LoadMainGameScene() {
    engine::SceneManager::LoadScene(PLAY_SCENE);
}

void Memory_Game_Level_Btn::PlayLevel() {
    Memory_Game_Manager::levelIndex = static_cast<uint8_t>(levelIndex);
    if (mainMenuManager) mainMenuManager->LoadMainGameScene();
}

}  // namespace rubo
