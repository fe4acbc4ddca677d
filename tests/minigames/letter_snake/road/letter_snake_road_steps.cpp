// A letter-snake node on the road: every level won from the menu by tapping, once a second,
// the ring over the next letter to eat (a lost level played again); Next on the last level
// goes back to the map.
#include <string>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

// A child who loses a level (the snake ran over a wrong letter on its way) tries again; the
// ring also hides for a moment between two letters, which ends a round of taps early.
constexpr int kTries = 8;

RUBO_ROAD_STEPS("letter_snake", [](const Road_Node& node) {
    const auto levels = rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/levels.txt"));
    const std::string play = rubo_test::Scene_Name(node, 1);
    std::string s = "expect-scene " + rubo_test::Scene_Name(node, 0) +
                    "\n"
                    "tap Canvas/PlayBtn\nwait 0.5\n"
                    "tap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
                    "tap Canvas/LevelSelectPanel/Card/Levels/Level0\n";
    for (size_t level = 0; level < levels.size(); ++level) {
        s += "expect-scene " + play + "\nexpect-visible SnakeBoard/Marker\n";
        for (int i = 0; i < kTries; ++i)
            s += std::string(i ? "tap-when Canvas/LevelCompletePanel/Card/LoseTxt "
                                 "Canvas/LevelCompletePanel/Card/RetryBtn\nwait 1\n"
                               : "") +
                 "tap-while-visible SnakeBoard/Marker 1\nwait 1\n";
        s += "screenshot " + node.levelId + "_level" + std::to_string(level) +
             "\n"
             "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    }
    return s + "expect-scene 4_Map_Scene\n";
});

// Played again after the road: wrong letters use the health up.
RUBO_AFTER_ROAD_CASE("letter_snake", "wrong letters use the health up", true,
                     [](const Road_Node& node) {
                         std::string s = "expect-scene " + rubo_test::Scene_Name(node, 0) +
                                         "\ntap Canvas/PlayBtn\nwait 0.5\n"
                                         "tap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
                                         "tap Canvas/LevelSelectPanel/Card/Levels/Level2\n"
                                         "expect-scene " +
                                         rubo_test::Scene_Name(node, 1) + "\n";
                         for (int i = 0; i < 80; ++i)
                             s += "tap-if-visible SnakeBoard/Letters/Letter2\nwait 1\n";
                         return s +
                                "expect-visible Canvas/LevelCompletePanel/Card/LoseTxt\n"
                                "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene " +
                                rubo_test::Scene_Name(node, 0) +
                                "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n";
                     });

}  // namespace
