/*
 * Handles the menu's taps: the back button loads the stored scene or the default return scene, and
 * a letter button stores its index and opens the play scene.
 */
#include "minigames/letter_tracing/draw_letter_game_menu.h"

#include "minigames/framework/content_frame.h"
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/letter_tracing/draw_letter_game.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_manager.h"

namespace rubo {

void Draw_Letter_Game_Menu_Manager::Start() {
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
}

void Draw_Letter_Game_Menu_Manager::BackToGameSelectBtn() {
    engine::SceneManager::LoadScene(gameSelectScenePath.empty() ? Content_Return_Scene()
                                                                : gameSelectScenePath);
}

void Draw_Letter_Game_Leve_Btn::PlayLevel() {
    // Stored before the load, because the same play scene serves each letter; the cast keeps only
    // the low 8 bits.
    Draw_Letter_Game_Game_Manager::levelIndex = static_cast<uint8_t>(levelIndex);
    engine::SceneManager::LoadScene(Draw_Letter_Game_Over_Manager::PLAY_SCENE);
}

}  // namespace rubo
