/*
 * Records the word list chosen in the menu in static flags, which outlive the menu scene, then
 * starts the play. It also switches the tutorial's pages.
 */
#include "minigames/heads_up/heads_up_level_manager.h"

#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/game_results.h"

namespace rubo {

void Trainee_Velmora_HeadsUp_LevelManager::Start() {
    if (!gameOverMan || gameOverMan->levelMapGameName.empty()) return;
    // The check keeps repeated visits to the menu from appending the same name twice.
    if (!Game_Results::IsGameFinished(gameOverMan->levelMapGameName))
        Game_Results::AppendFinished(gameOverMan->levelMapGameName);
}

void Trainee_Velmora_HeadsUp_LevelManager::AnimalMode() {
    Choose(true, false, false);
}

void Trainee_Velmora_HeadsUp_LevelManager::VerbsMode() {
    Choose(false, true, false);
}

void Trainee_Velmora_HeadsUp_LevelManager::CountriesMode() {
    Choose(false, false, true);
}

void Trainee_Velmora_HeadsUp_LevelManager::Choose(bool animals, bool verbs, bool countries) {
    is_Animals = animals;
    is_Verbs = verbs;
    is_Countries = countries;
    // The play is one timed run: it reports its score like an infinite run.
    Game_Over_Manager::isLevel = false;
    // Starting comes last, so the list flags and isLevel are already set when the play scene
    // begins.
    if (gameOverMan) gameOverMan->Start_Game();
}

void Trainee_Velmora_HeadsUp_LevelManager::ResetStatics() {
    is_Animals = is_Verbs = is_Countries = false;
}

void Trainee_Velmora_HeadsUp_tutorialManager::Show(int page) {
    const engine::Ref<engine::GameObject>* pages[] = {&container1, &container2, &container3};
    // Pages count from 1 and the array from 0: page 2 activates container2 and hides the others.
    // Unset containers are skipped.
    for (int i = 0; i < 3; ++i)
        if (*pages[i]) (*pages[i])->SetActive(i + 1 == page);
}

}  // namespace rubo
