/*
 * Opens the painter's levels once per menu object, then stores a finished result if there is none
 * yet.
 */
#include "minigames/painter/painter_main_menu.h"

#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/game_results.h"
#include "minigames/painter/painter_rules.h"

namespace rubo {

void Painter_MainMenu::OnEnable() {
    // A missing manager or game name leaves enabledOnce_ unset, so a later enabling tries again.
    if (enabledOnce_ || !gameOverMan || gameOverMan->levelMapGameName.empty()) return;
    enabledOnce_ = true;
    const std::string& game = gameOverMan->levelMapGameName;
    Painter_Rules::Open_Every_Level(game);
    if (!Game_Results::IsGameFinished(game)) Game_Results::SetLevelAsFinished(game, 2);
}

}  // namespace rubo
