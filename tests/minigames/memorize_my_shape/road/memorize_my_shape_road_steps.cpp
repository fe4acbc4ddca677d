// A shapes memory node on the road: opening its menu finishes it; its back button returns to
// the map.
#include <string>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

RUBO_ROAD_STEPS("memorize_my_shape", [](const Road_Node& node) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) + "\nexpect-store " + node.levelId +
           "stars 3\ntap Canvas/QuitBtn\n"
           "expect-scene 4_Map_Scene\n";
});

// Played again after the road: one right pick, then the same shape again ends the run; the end
// display marks it wrong twice and the score panel shows the one pick.
RUBO_AFTER_ROAD_CASE("memorize_my_shape", "a repeated pick", true, [](const Road_Node& node) {
    const std::string menu = rubo_test::Scene_Name(node, 0);
    return "expect-scene " + menu + "\ntap Canvas/PlayBtn\nexpect-scene " +
           rubo_test::Scene_Name(node, 1) +
           "\nwait 1\nscreenshot shapes-how-to-play\ntap Canvas/HowToPlayPanel/Card/CloseBtn\nwait "
           "0.5\n"
           "expect-tap-targets\nexpect-contrast\nexpect-sharp\nscreenshot shapes-first-turn\n"
           "tap Canvas/Board/Grid/Shape0\nwait 4\n"
           // The second turn: three new shapes, then the one picked.
           "tap Canvas/Board/Grid/Shape3\nwait 1.5\n"
           "expect-visible Canvas/Board/Final/Shape0/Wrong\n"
           "expect-visible Canvas/Board/Final/Shape1/Wrong\n"
           "screenshot shapes-repeated\nwait 5\n"
           "expect-visible Canvas/ScorePanel/Card/HomeBtn\nwait 3\n"
           "expect-store BestScore_" +
           node.levelId +
           " 100\nscreenshot shapes-score\ntap Canvas/ScorePanel/Card/HomeBtn\nexpect-scene " +
           menu + "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n";
});

}  // namespace
