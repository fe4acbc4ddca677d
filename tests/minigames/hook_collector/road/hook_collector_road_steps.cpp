// A hook collector node on the road: every level of its table won from the menu by tapping
// each wanted item on the field until the hook has brought it in; Next on the last level goes
// back to the map.
#include <string>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

std::string Open_Level(const Road_Node& node, int level) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) +
           "\ntap Canvas/PlayBtn\nwait 0.5\ntap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
           "tap Canvas/LevelSelectPanel/Card/Levels/Level" +
           std::to_string(level) + "\nexpect-scene " + rubo_test::Scene_Name(node, 1) + "\n";
}

RUBO_ROAD_STEPS("hook_collector", [](const Road_Node& node) {
    const std::string play = rubo_test::Scene_Name(node, 1);
    const auto levels = rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/levels.txt"));
    std::string s = Open_Level(node, 0);
    for (const std::string& row : levels) {
        s += "expect-scene " + play + "\nwait 2\n";
        if (&row == &levels.front()) s += "screenshot hook_first_level\n";
        std::string sequence = row.substr(0, row.find('|'));
        // A thing in the way is caught instead: the wanted one is tapped again until it is in.
        for (size_t at = 0; at != std::string::npos;) {
            const size_t dash = sequence.find('-', at);
            const std::string kind =
                sequence.substr(at, dash == std::string::npos ? dash : dash - at);
            s += "tap-while-visible HookField/Field/Item_" + kind + " 3\nwait 0.5\n";
            at = dash == std::string::npos ? dash : dash + 1;
        }
        s += "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    }
    return s + "expect-scene 4_Map_Scene\n";
});

// Played again after the road: the first level lost by letting the wanted item's forty seconds
// run out; the stars won on the road stay.
RUBO_AFTER_ROAD_CASE("hook_collector", "a time out", true, [](const Road_Node& node) {
    const std::string id = node.levelId;
    return Open_Level(node, 0) +
           "wait 41\nexpect-visible Canvas/LevelCompletePanel/Card/LoseTxt\n"
           "expect-hidden Canvas/LevelCompletePanel/Card/NextBtn\nscreenshot hook_time_out\n"
           "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene " +
           rubo_test::Scene_Name(node, 0) + "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n" +
           "expect-store game_data_level" + id + "_0 3\n";
});

// The infinite mode, open once the node is finished: the run ends when the first wanted item's
// forty seconds run out, on the panel of its points.
RUBO_AFTER_ROAD_CASE("hook_collector", "an infinite run", true, [](const Road_Node& node) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) +
           "\ntap Canvas/PlayBtn\nwait 0.5\ntap Canvas/ChoiceModePanel/Card/InfiniteBtn\n"
           "expect-scene " +
           rubo_test::Scene_Name(node, 1) +
           "\nwait 2\nexpect-visible Canvas/Board/ScoreBoard\nscreenshot hook_infinite\n"
           "wait 41\nexpect-visible Canvas/ScorePanel/Card/ScoreValue\nwait 3\n"
           "screenshot hook_infinite_end\n"
           "tap Canvas/ScorePanel/Card/HomeBtn\nexpect-scene " +
           rubo_test::Scene_Name(node, 0) + "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n";
});

}  // namespace
