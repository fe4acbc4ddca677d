// A melody node on the road: every level of its table won with three stars from the menu, by
// listening to each part of the melody and playing it back on the tiles; Next on the last
// level goes back to the map.
#include <string>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

const char* const kYourTurn = "Canvas/Messages/YourTurn";

std::string Open_Mode(const Road_Node& node, const std::string& button) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) +
           "\ntap Canvas/PlayBtn\nwait 0.5\ntap Canvas/ChoiceModePanel/Card/" + button + "\n";
}

RUBO_ROAD_STEPS("melody_memory", [](const Road_Node& node) {
    const std::string play = rubo_test::Scene_Name(node, 1);
    const auto levels = rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/levels.txt"));
    std::string s =
        Open_Mode(node, "LevelsBtn") + "wait 0.5\ntap Canvas/LevelSelectPanel/Card/Levels/Level0\n";
    for (size_t level = 0; level < levels.size(); ++level) {
        const std::string& row = levels[level];
        const std::string melody = row.substr(0, row.find('|'));
        const size_t step = std::stoul(row.substr(row.find('|') + 1));
        s += "expect-scene " + play + "\n";
        for (size_t part = step; part <= melody.size(); part += step) {
            s += "expect-visible " + std::string(kYourTurn) + "\n";
            if (level == 0 && part == melody.size()) s += "screenshot " + node.levelId + "_play\n";
            for (size_t i = 0; i < part; ++i)
                s += std::string("tap Canvas/Board/Tiles/Tile") + melody[i] + "\n";
        }
        s += "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n";
        if (level == 0) s += "screenshot " + node.levelId + "_level0\n";
        s += "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    }
    return s + "expect-scene 4_Map_Scene\n";
});

// Played again after the road: the infinite run, tile 1 tapped while it is the child's turn
// until the third wrong note ends it.
RUBO_AFTER_ROAD_CASE(
    "melody_memory", "an infinite run to its third wrong note", true, [](const Road_Node& node) {
        std::string s = Open_Mode(node, "InfiniteBtn") + "expect-scene " +
                        rubo_test::Scene_Name(node, 1) +
                        "\nexpect-visible Canvas/ScoreBox\n"
                        "expect-visible " +
                        kYourTurn + "\n";
        // The child's turn lasts from "your turn" through the notes that were right.
        for (int i = 0; i < 80; ++i)
            for (const char* turn : {kYourTurn, "Canvas/Messages/Right"})
                s += "tap-when " + std::string(turn) + " Canvas/Board/Tiles/Tile1\nwait 0.75\n";
        return s + "expect-visible Canvas/ScorePanel/Card/HomeBtn\nscreenshot " + node.levelId +
               "_run_over\nwait 2\n"
               "tap Canvas/ScorePanel/Card/HomeBtn\nexpect-scene " +
               rubo_test::Scene_Name(node, 0) + "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n";
    });

}  // namespace
