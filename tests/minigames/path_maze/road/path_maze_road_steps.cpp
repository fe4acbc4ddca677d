// A path maze node on the road: every level of its table won from the menu with three stars,
// the path's cells touched from the rocket to the planet; Next on the last level goes back to
// the map. After the road, a level is won again with a wrong cell on the way (two stars).
#include <sstream>
#include <string>
#include <vector>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

// The paths of the bundle's level table, each as the names of its cells.
std::vector<std::vector<std::string>> Paths(const Road_Node& node) {
    std::vector<std::vector<std::string>> paths;
    for (const std::string& row :
         rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/levels.txt"))) {
        std::istringstream cells(row.substr(row.rfind('|') + 1));
        std::vector<std::string> path;
        for (std::string cell; cells >> cell;) {
            cell[cell.find(',')] = '_';
            path.push_back("Canvas/Board/Maze/Cells/Cell_" + cell);
        }
        paths.push_back(path);
    }
    return paths;
}

std::string Start(const Road_Node& node, int level) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) +
           "\ntap Canvas/PlayBtn\nwait 0.5\ntap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
           "tap Canvas/LevelSelectPanel/Card/Levels/Level" +
           std::to_string(level) + "\n";
}

// The cells between the two ends, in order (the ends are visited from the start).
std::string Walk(const std::vector<std::string>& path) {
    std::string s;
    for (size_t i = 1; i + 1 < path.size(); ++i) s += "tap " + path[i] + "\n";
    return s;
}

RUBO_ROAD_STEPS("path_maze", [](const Road_Node& node) {
    std::string s = Start(node, 0);
    int level = 0;
    for (const auto& path : Paths(node))
        s += "expect-scene " + rubo_test::Scene_Name(node, 1) + "\nwait 0.5\nscreenshot " +
             node.levelId + "_level" + std::to_string(level++) +
             "\nexpect-tap-targets\nexpect-contrast\n" + Walk(path) +
             "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    return s + "expect-scene 4_Map_Scene\nexpect-store " + node.levelId + "stars 3\n";
});

// Level 0's row above the path is off it: one wrong cell, then the path, wins two stars and
// keeps the three stored before.
RUBO_AFTER_ROAD_CASE("path_maze", "a wrong cell on the way", true, [](const Road_Node& node) {
    const auto path = Paths(node).front();
    return Start(node, 0) + "expect-scene " + rubo_test::Scene_Name(node, 1) +
           "\nwait 0.5\ntap Canvas/Board/Maze/Cells/Cell_0_0\n" + Walk(path) +
           "expect-visible Canvas/LevelCompletePanel/Card/Star1\n"
           "wait 2.5\nexpect-visible Canvas/LevelCompletePanel/Card/Star1\n"
           "expect-hidden Canvas/LevelCompletePanel/Card/Star2\n"
           "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene " +
           rubo_test::Scene_Name(node, 0) + "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n" +
           "expect-store game_data_level" + node.levelId + "_0 3\n";
});

}  // namespace
