/*
 * Checks a static request flag each frame; the flag is cleared before the scroll is looked up, so
 * one request snaps once.
 */
#include "shell/ui/main_menu_trigger.h"

#include "content/scroll_snap_new.h"
#include "shell/ui/ui_handler.h"

namespace rubo {

void MainMenu_Trigger::OnAttached() {
    shell_detail::EnsureStaticsReset();
}

void MainMenu_Trigger::Update() {
    if (!isGamesAreaTriggered) return;
    isGamesAreaTriggered = false;
    if (scrollSnap) scrollSnap->SnapToIndex(GAMES_AREA_INDEX);
}

}  // namespace rubo
