#include "minigames/memorize_my_shape/memorize_my_shape_main_menu_manager.h"

#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/game_results.h"

namespace rubo {

void Memorize_My_Shape_Main_Menu_Manager::Awake() {
    if (!gameOverMan || gameOverMan->levelMapGameName.empty()) return;
    // A game without levels rates 3, so that its node on the map shows its stars.
    if (!Game_Results::IsGameFinished(gameOverMan->levelMapGameName))
        Game_Results::SetLevelAsFinished(gameOverMan->levelMapGameName, -1);
}

}  // namespace rubo
