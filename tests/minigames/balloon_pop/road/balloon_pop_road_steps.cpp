// A balloon node on the road: every level of its table won from the menu by popping each
// balloon and touching nothing else; Next on the last level goes back to the map.
#include <string>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

RUBO_ROAD_STEPS("balloon_pop", [](const Road_Node& node) {
    const std::string play = rubo_test::Scene_Name(node, 1);
    const auto levels = rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/levels.txt"));
    std::string s = "expect-scene " + rubo_test::Scene_Name(node, 0) +
                    "\n"
                    "tap Canvas/PlayBtn\nwait 0.5\n"
                    "tap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
                    "tap Canvas/LevelSelectPanel/Card/Levels/Level0\n";
    for (const std::string& row : levels) {
        const int balloons = std::stoi(row.substr(0, row.find('|')));
        s += "expect-scene " + play + "\nwait 0.5\n";
        for (int i = 0; i < balloons; ++i)
            s += "tap Canvas/Board/Balloon" + std::to_string(i) + "\n";
        s += "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    }
    return s + "expect-scene 4_Map_Scene\n";
});

// Played again after the road: three wrong pictures lose the first level and keep its stars.
RUBO_AFTER_ROAD_CASE("balloon_pop", "three wrong pictures", true, [](const Road_Node& node) {
    const std::string id = node.levelId;
    return "expect-scene " + rubo_test::Scene_Name(node, 0) +
           "\ntap Canvas/PlayBtn\nwait 0.5\ntap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
           "expect-contrast\nexpect-tap-targets\nscreenshot balloon_levels\n"
           "tap Canvas/LevelSelectPanel/Card/Levels/Level1\nexpect-scene " +
           rubo_test::Scene_Name(node, 1) +
           "\nwait 0.5\ntap Canvas/Board/Other0\ntap Canvas/Board/Other1\ntap Canvas/Board/Other2\n"
           "expect-visible Canvas/LevelCompletePanel/Card/LoseTxt\n"
           "expect-hidden Canvas/LevelCompletePanel/Card/NextBtn\n"
           "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene " +
           rubo_test::Scene_Name(node, 0) + "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n" +
           "expect-store game_data_level" + id + "_1 3\nexpect-store " + id + "stars 3\n";
});

}  // namespace
