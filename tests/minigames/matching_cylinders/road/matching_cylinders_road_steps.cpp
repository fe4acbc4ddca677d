// A matching cylinders node on the road: every level of its table won from the menu, each pair
// made as a child does it: the upper cylinder stopped, then the lower one the moment its button
// glows (its nearest half completes the upper one's); Next on the last level goes back to the
// map.
#include <string>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

const std::string kStopUpper = "tap Canvas/Board/UpperStopBtn\n";

// A pair that matches, and one that does not (the lower stopped while its button is dark).
const std::string kRightPair = kStopUpper +
                               "expect-visible Canvas/Board/MatchGlow\n"
                               "tap Canvas/Board/MatchGlow\nwait 2\n";
const std::string kWrongPair =
    "tap-if-visible Canvas/Board/UpperStopBtn\n"
    "expect-hidden Canvas/Board/MatchGlow\n"
    "tap-if-visible Canvas/Board/LowerStopBtn\nwait 3\n";

std::string Open_Menu_Mode(const Road_Node& node, const std::string& mode) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) +
           "\ntap Canvas/PlayBtn\nwait 0.5\ntap Canvas/ChoiceModePanel/Card/" + mode +
           "\nwait 0.5\n";
}

std::string Back_To_The_Map(const Road_Node& node, const std::string& panel) {
    return "tap Canvas/" + panel + "/Card/HomeBtn\nexpect-scene " + rubo_test::Scene_Name(node, 0) +
           "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n";
}

RUBO_ROAD_STEPS("matching_cylinders", [](const Road_Node& node) {
    const std::string play = rubo_test::Scene_Name(node, 1);
    const auto levels = rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/levels.txt"));
    std::string s =
        Open_Menu_Mode(node, "LevelsBtn") + "tap Canvas/LevelSelectPanel/Card/Levels/Level0\n";
    for (const std::string& row : levels) {
        s += "expect-scene " + play + "\nwait 1\n";
        if (&row == &levels.front()) s += "screenshot cylinders_first_level\n";
        const int pairs = std::stoi(row.substr(0, row.find('|')));
        for (int i = 0; i < pairs; ++i) s += kRightPair;
        s += "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    }
    return s + "expect-scene 4_Map_Scene\n";
});

// Played again after the road: the first level won after a wrong pair, with two stars; the
// three stars won on the road stay.
RUBO_AFTER_ROAD_CASE("matching_cylinders", "a win with fewer stars", true,
                     [](const Road_Node& node) {
                         return Open_Menu_Mode(node, "LevelsBtn") +
                                "tap Canvas/LevelSelectPanel/Card/Levels/Level0\nexpect-scene " +
                                rubo_test::Scene_Name(node, 1) + "\nwait 1\n" + kWrongPair +
                                kRightPair + kRightPair +
                                "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
                                "screenshot cylinders_two_stars\n" +
                                Back_To_The_Map(node, "LevelCompletePanel") +
                                "expect-store game_data_level" + node.levelId + "_0 3\n";
                     });

// The infinite mode, open once the node is finished: the fourth wrong pair ends the run.
RUBO_AFTER_ROAD_CASE("matching_cylinders", "a fourth wrong pair", true, [](const Road_Node& node) {
    std::string s = Open_Menu_Mode(node, "InfiniteBtn") + "expect-scene " +
                    rubo_test::Scene_Name(node, 1) +
                    "\nwait 1\nexpect-visible Canvas/Board/ScoreBoard\n";
    for (int i = 0; i < 4; ++i) s += kWrongPair;
    return s +
           "expect-visible Canvas/ScorePanel/Card/ScoreValue\nwait 3\n"
           "screenshot cylinders_infinite_end\n" +
           Back_To_The_Map(node, "ScorePanel");
});

}  // namespace
