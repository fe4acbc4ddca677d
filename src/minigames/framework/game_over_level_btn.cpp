/*
 * Turns a level's stored state into the look of its button, and a press into the start of that
 * level. Awake sets isLevelReached from Game_Results, and Start_Level relies on that flag without
 * reading the results again. The chosen level travels to the play scene in the manager's static
 * fields.
 */
#include "minigames/framework/game_over_level_btn.h"

#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/game_results.h"
#include "platform/engine/game_object.h"
#include "platform/engine/settings_store.h"

namespace rubo {

void Game_Over_Level_Btn::Awake() {
    Reached_Level_Stars_Counting_Behaviour();
}

void Game_Over_Level_Btn::Reached_Level_Stars_Counting_Behaviour() {
    if (!gameOverMan) gameOverMan = engine::GameObject::FindObjectOfType<Game_Over_Manager>(true);
    const std::string game = gameOverMan ? gameOverMan->levelMapGameName : std::string();
    switch (Game_Results::LevelState(game, myLevelIndex)) {
        case Game_Results::LevelLock::Finished: {
            const int s = engine::PlayerPrefs::GetInt(Game_Results::StarsKey(game, myLevelIndex));
            // With 2 stored stars and three objects, indexes 0 and 1 are shown and 2 is hidden; a
            // stored 0 hides them all.
            for (size_t i = 0; i < stars.size(); ++i)
                if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < s);
            isFinishedLevel = true;
            isLevelReached = true;
            break;
        }
        case Game_Results::LevelLock::Locked:
            if (myImg && lockedSprite) myImg->sprite = lockedSprite;
            if (starsPanel) starsPanel->SetActive(false);
            if (levelNumberTxt) levelNumberTxt->SetActive(false);
            isLevelReached = false;
            break;
        case Game_Results::LevelLock::Open:
            if (starsPanel) starsPanel->SetActive(false);
            isLevelReached = true;
            break;
    }
}

void Game_Over_Level_Btn::Start_Level() {
    if (!gameOverMan) return;
    if (!isLevelReached) {
        gameOverMan->Open_Info_Panel(Game_Over_Manager::LOCKED_LEVEL_MSG);
        return;
    }
    // Start_Game takes no level argument, so the index is stored before it is asked to load.
    Game_Over_Manager::levelIndex = myLevelIndex;
    gameOverMan->Start_Game();
    Game_Over_Manager::isLevel = true;
}

}  // namespace rubo
