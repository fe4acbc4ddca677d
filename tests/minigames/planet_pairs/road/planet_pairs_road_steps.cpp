// A planet pairs node on the road: its three levels won from the menu with three stars, each
// pair's two cards turned one after the other once the cards have turned face down; Next on the
// last level goes back to the map. After the road, a level is won with wrong attempts.
#include <sstream>
#include <string>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

// The pairs of each level's set.
std::vector<int> Pairs(const Road_Node& node) {
    std::vector<int> pairs;
    for (const std::string& row :
         rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/levels.txt"))) {
        std::istringstream names(row);
        int n = 0;
        for (std::string name; names >> name;) ++n;
        pairs.push_back(n / 2);
    }
    return pairs;
}

std::string Card(int pair, char half) {
    return "tap Canvas/Board/Cards/Card_" + std::to_string(pair) + "_" + std::string(1, half) +
           "\nwait 0.7\n";
}

std::string Start(const Road_Node& node, int level) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) +
           "\ntap Canvas/PlayBtn\nwait 0.5\ntap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
           "tap Canvas/LevelSelectPanel/Card/Levels/Level" +
           std::to_string(level) + "\nexpect-scene " + rubo_test::Scene_Name(node, 1) + "\n";
}

// Every pair found in order, after the cards were shown for `shown` seconds.
std::string FindAll(int pairs, int shown) {
    std::string s = "wait " + std::to_string(shown) + ".5\n";  // the cards shown, then turned
    for (int p = 0; p < pairs; ++p) s += Card(p, 'a') + Card(p, 'b') + "wait 1\n";
    return s;
}

RUBO_ROAD_STEPS("planet_pairs", [](const Road_Node& node) {
    const auto pairs = Pairs(node);
    std::string s = Start(node, 0);
    for (size_t level = 0; level < pairs.size(); ++level) {
        if (level) s += "expect-scene " + rubo_test::Scene_Name(node, 1) + "\n";
        s += "wait 1\nscreenshot " + node.levelId + "_level" + std::to_string(level) +
             "_shown\nexpect-tap-targets\nexpect-contrast\n";
        s += FindAll(pairs[level], 2 + static_cast<int>(level)) + "screenshot " + node.levelId +
             "_level" + std::to_string(level) +
             "\nexpect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    }
    return s + "expect-scene 4_Map_Scene\nexpect-store " + node.levelId + "stars 3\n";
});

// Level 0's two pairs with three wrong attempts first (more than the pairs): two stars, and
// the three stored before are kept.
RUBO_AFTER_ROAD_CASE("planet_pairs", "wrong attempts before the pairs", true,
                     [](const Road_Node& node) {
                         std::string s = Start(node, 0) + "wait 3.5\n";
                         for (int i = 0; i < 3; ++i)
                             // judged, then both turned back before the next attempt
                             s += Card(0, 'a') + Card(1, 'a') + "wait 2.5\n";
                         return s + FindAll(Pairs(node).front(), 1) +
                                "expect-visible Canvas/LevelCompletePanel/Card/Star1\nwait 2.5\n"
                                "expect-hidden Canvas/LevelCompletePanel/Card/Star2\n"
                                "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene " +
                                rubo_test::Scene_Name(node, 0) +
                                "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\nexpect-store "
                                "game_data_level" +
                                node.levelId + "_0 3\n";
                     });

}  // namespace
