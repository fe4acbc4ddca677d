// A tuning node on the road: every level of its table won from the menu by setting each
// slider to the height of its point of the target curve (a tap on the slider's tick at that
// height); Next on the last level goes back to the map.
#include <string>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

// Each slider set to its target point: the point marks are named by their slider and digit.
std::string Match_The_Target(int points) {
    std::string s;
    for (int k = 0; k < points; ++k)
        for (int d = 0; d <= 4; ++d) {
            const std::string at = std::to_string(k) + "_" + std::to_string(d);
            s += "tap-when Canvas/Board/Graph/TargetPoints/Point" + at +
                 " Canvas/Board/Sliders/Slider" + std::to_string(k) + "/Ticks/Tick" +
                 std::to_string(d) + "\n";
        }
    return s;
}

std::string Open_Mode(const Road_Node& node, const std::string& button) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) +
           "\ntap Canvas/PlayBtn\nwait 0.5\ntap Canvas/ChoiceModePanel/Card/" + button + "\n";
}

RUBO_ROAD_STEPS("frequency_tuning", [](const Road_Node& node) {
    const std::string play = rubo_test::Scene_Name(node, 1);
    const auto levels = rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/levels.txt"));
    std::string s =
        Open_Mode(node, "LevelsBtn") + "wait 0.5\ntap Canvas/LevelSelectPanel/Card/Levels/Level0\n";
    for (size_t level = 0; level < levels.size(); ++level) {
        s += "expect-scene " + play + "\nwait 0.5\n";
        if (level + 1 == levels.size()) s += "screenshot " + node.levelId + "_play\n";
        s += Match_The_Target(std::stoi(levels[level].substr(0, levels[level].find('|'))));
        s += "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    }
    return s + "expect-scene 4_Map_Scene\n";
});

// Played again after the road: the infinite run, one target matched, then the time runs out.
RUBO_AFTER_ROAD_CASE("frequency_tuning", "an infinite run until its time is out", true,
                     [](const Road_Node& node) {
                         return Open_Mode(node, "InfiniteBtn") + "expect-scene " +
                                rubo_test::Scene_Name(node, 1) +
                                "\nexpect-visible Canvas/InfiniteHud\nwait 0.5\n" +
                                Match_The_Target(1) + "wait 12\n" +
                                "expect-visible Canvas/ScorePanel/Card/HomeBtn\nwait 2\n"
                                "expect-text 100\nscreenshot " +
                                node.levelId +
                                "_time_out\n"
                                "tap Canvas/ScorePanel/Card/HomeBtn\nexpect-scene " +
                                rubo_test::Scene_Name(node, 0) +
                                "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n";
                     });

}  // namespace
