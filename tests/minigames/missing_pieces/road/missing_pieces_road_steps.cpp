// A picture-puzzle node on the road: every level of its table won with three stars from the
// menu by dragging the patch that holds the missing pieces onto the picture. The holes are
// named by the set that is missing ("Hole_6-12-17-") and each patch by the set it holds
// ("Patch_6-12-17-"), so the patch that fits is the one named like the holes.
#include <string>
#include <vector>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

const int kInner[] = {6, 7, 8, 11, 12, 13, 16, 17, 18};

// Every ascending set of `count` inner pieces, written as the game writes it.
void Sets(int count, size_t from, const std::string& prefix, std::vector<std::string>& out) {
    if (count == 0) {
        out.push_back(prefix);
        return;
    }
    for (size_t i = from; i + static_cast<size_t>(count) <= std::size(kInner); ++i)
        Sets(count - 1, i + 1, prefix + std::to_string(kInner[i]) + "-", out);
}

std::string Press_When(const std::string& holes, const std::string& patch) {
    return "press-when Canvas/Board/Picture/Hole_" + holes + " Canvas/Board/Patches/Patch_" +
           patch + "\n";
}
const char* const kDropOnThePicture = "release Canvas/Board/PictureFrame\nwait 0.3\n";

std::string Drop_The_Right_Patch(int count) {
    std::vector<std::string> sets;
    Sets(count, 0, "", sets);
    std::string s;
    for (const std::string& set : sets) s += Press_When(set, set);
    return s + kDropOnThePicture;
}

std::string Open_Level(const Road_Node& node, int level) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) +
           "\ntap Canvas/PlayBtn\nwait 0.5\ntap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
           "tap Canvas/LevelSelectPanel/Card/Levels/Level" +
           std::to_string(level) + "\n";
}

RUBO_ROAD_STEPS("missing_pieces", [](const Road_Node& node) {
    const auto levels = rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/levels.txt"));
    std::string s = Open_Level(node, 0);
    for (size_t level = 0; level < levels.size(); ++level) {
        s += "expect-scene " + rubo_test::Scene_Name(node, 1) + "\nwait 0.5\n";
        if (level == 0 || level == 2)
            s += "screenshot " + node.levelId + "_level" + std::to_string(level) + "\n";
        s += Drop_The_Right_Patch(std::stoi(levels[level])) +
             "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    }
    return s + "expect-scene 4_Map_Scene\n";
});

// Played again after the road: the first level's two wrong patches dropped on the picture
// before the right one, a win with one star that keeps the three stored before.
RUBO_AFTER_ROAD_CASE("missing_pieces", "two wrong patches, then the right one", true,
                     [](const Road_Node& node) {
                         std::string s = Open_Level(node, 0) + "expect-scene " +
                                         rubo_test::Scene_Name(node, 1) + "\nwait 0.5\n";
                         for (int hole : kInner)
                             for (int other : kInner)
                                 if (other != hole)
                                     s += Press_When(std::to_string(hole) + "-",
                                                     std::to_string(other) + "-") +
                                          kDropOnThePicture;
                         return s + Drop_The_Right_Patch(1) +
                                "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\n"
                                "wait 2.5\nexpect-visible Canvas/LevelCompletePanel/Card/Star0\n"
                                "expect-hidden Canvas/LevelCompletePanel/Card/Star1\nscreenshot " +
                                node.levelId +
                                "_one_star\n"
                                "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene " +
                                rubo_test::Scene_Name(node, 0) +
                                "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\nexpect-store "
                                "game_data_level" +
                                node.levelId + "_0 3\n";
                     });

}  // namespace
