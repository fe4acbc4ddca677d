/*
 * Decides whether the play scene opens with a guided question, and tells it so through two
 * process-wide flags. A stored number that reads as 1 when absent marks the first visit; it is
 * saved as 0 before the question starts, so the guide starts by itself only once.
 */
#include "minigames/guess_the_sound/guess_the_sound_menu.h"

#include "minigames/framework/game_over_manager.h"
#include "platform/engine/settings_store.h"

namespace rubo {

void game_trainee_guessthesounds_MenuManager::Start() {
    if (!gameOverMan) return;
    // The first visit is stored under the game's level id itself.
    const std::string& key = gameOverMan->levelMapGameName;
    if (key.empty() || engine::PlayerPrefs::GetInt(key, 1) != 1) return;
    engine::PlayerPrefs::SetInt(key, 0);
    engine::PlayerPrefs::Save();
    StartTutorial(true);
}

void game_trainee_guessthesounds_MenuManager::Tutorial_Btn() {
    StartTutorial(false);
}

void game_trainee_guessthesounds_MenuManager::StartTutorial(bool mayContinue) {
    canContinue = mayContinue;
    isTutorial = true;
    Game_Over_Manager::levelIndex = 0;
    if (gameOverMan) gameOverMan->Start_Game();
    // Set after Start_Game, so level mode holds whatever that call left here.
    Game_Over_Manager::isLevel = true;
}

void game_trainee_guessthesounds_MenuManager::ResetStatics() {
    isTutorial = false;
    canContinue = false;
}

}  // namespace rubo
