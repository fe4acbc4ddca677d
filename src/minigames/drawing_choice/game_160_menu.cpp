/*
 * Switches the menu between its opening view and the level grid, and sets up each level button
 * from stored progress. A button reads PlayerPrefs once, in Start, to decide its lock and stars; a
 * tap on an open one stores its level in the manager's static index and loads the play scene.
 */
#include "minigames/drawing_choice/game_160_menu.h"

#include "minigames/drawing_choice/drawing_choice_rules.h"
#include "minigames/drawing_choice/game_160_game_manager.h"
#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_results.h"
#include "minigames/framework/per_game_result_managers.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"

namespace rubo {

using namespace engine;

void Game_160_UIManager::Start() {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
}

void Game_160_UIManager::Start_Game_Btn() {
    for (auto& thing : thingsToBeDisabled)
        if (thing) thing->SetActive(false);
    if (levelContainer) levelContainer->SetActive(true);
    if (backBtn) backBtn->SetActive(true);
}

void Game_160_UIManager::BackBtn() {
    for (auto& thing : thingsToBeDisabled)
        if (thing) thing->SetActive(true);
    if (levelContainer) levelContainer->SetActive(false);
    if (backBtn) backBtn->SetActive(false);
}

void Game_160_UIManager::Leave_Btn() {
    SceneManager::LoadScene(Content_Return_Scene());
}

void Game_160_LevelBtn::Start() {
    const std::string name = gameOverMan ? gameOverMan->levelMapGameName : std::string();
    auto solved = [&](int level) {
        return PlayerPrefs::HasKey(name + "_" + std::to_string(level));
    };
    // A solved level skips the lock test, so it stays open whatever the level before it. The
    // levelIndex > 0 test keeps level 0 from looking up a key for level -1.
    if (!solved(levelIndex)) {
        locked_ =
            !Game_160_Rules::Is_Level_Open(levelIndex, levelIndex > 0 && solved(levelIndex - 1));
        if (locked_) {
            if (starsPanel) starsPanel->SetActive(false);
            if (myBtn) myBtn->interactable = false;
            if (myImg) myImg->color = disabledColor;
        }
        return;
    }
    const std::string key = Game_Results::StarsKey(name, levelIndex);
    if (!PlayerPrefs::HasKey(key)) return;
    const int shown = PlayerPrefs::GetInt(key, 0);
    // With 2 stars stored, entries 0 and 1 are shown and entry 2 is hidden.
    for (size_t s = 0; s < filledStars.size(); ++s)
        if (filledStars[s]) filledStars[s]->SetActive(static_cast<int>(s) < shown);
}

void Game_160_LevelBtn::Start_Level() {
    if (locked_) return;
    // Must be set before the load, because the play scene picks its voice and painting by this
    // index.
    Game_160_Game_Manager::currentLevelIndex = levelIndex;
    SceneManager::LoadScene(PLAY_SCENE);
}

}  // namespace rubo
