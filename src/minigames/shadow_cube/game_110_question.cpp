/*
 * Decides at scene start whether a question button is open, and passes its press to the game
 * manager. The lock is worked out once, in Start, from the key the manager stores on a win, so a
 * win unlocks the next button only when the scene is built again.
 */
#include "minigames/shadow_cube/game_110_question.h"

#include "minigames/framework/game_results.h"
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/shadow_cube/game_110_game_manager.h"
#include "minigames/shadow_cube/shadow_cube_rules.h"
#include "platform/engine/settings_store.h"

namespace rubo {

using namespace engine;

void Game_110_Question::Start() {
    if (!gameMan) return;
    const bool previousSolved =
        questionIndex > 0 && PlayerPrefs::HasKey(gameMan->Solved_Key(questionIndex - 1));
    locked_ = !Game_110_Rules::Is_Question_Open(questionIndex, previousSolved);
    if (locked_) {
        if (myImg) myImg->color = Color::black();
        if (myBtn) myBtn->interactable = false;
        if (starsPanel) starsPanel->SetActive(false);
        return;
    }
    const std::string name =
        gameMan->gameOverManager ? gameMan->gameOverManager->levelMapGameName : std::string();
    const std::string key = Game_Results::StarsKey(name, questionIndex);
    const int shown = PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key, 0) : 0;
    // Stars fill from the first: a stored 2 lights stars 0 and 1 and hides the third.
    for (size_t s = 0; s < stars.size(); ++s)
        if (stars[s]) stars[s]->SetActive(static_cast<int>(s) < shown);
}

void Game_110_Question::Generate_Question() {
    if (locked_ || !gameMan || gameMan->Is_Question_Open()) return;
    gameMan->Generate_Question(questionIndex);
    if (starsPanel) starsPanel->SetActive(false);
    if (questionIndex == 0 && gameMan->gameOverManager) gameMan->gameOverManager->HowToPlayBtn();
}

}  // namespace rubo
