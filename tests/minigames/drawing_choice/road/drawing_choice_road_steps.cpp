// A drawing choice node on the road: every level of its table from the menu's grid, each won
// by waiting for the cards to be drawn and picking the card whose drawing is the painting's
// subject; "next" on the last level leaves for the main menu, whose map button leads back.
#include <string>
#include <vector>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

// What a child sees on each screen: sharp pictures, readable texts, controls large enough.
const std::string kAudit = "expect-sharp\nexpect-contrast\nexpect-tap-targets\n";

constexpr int kCards = 3;

std::vector<std::string> Subjects(const Road_Node& node) {
    std::vector<std::string> names;
    for (const std::string& row :
         rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/levels.txt")))
        names.push_back(row.substr(0, row.find('|')));
    return names;
}

std::string Open_Level(const Road_Node& node, size_t level) {
    std::string s = "expect-scene " + rubo_test::Scene_Name(node, 0) +
                    "\ntap Canvas/StartBtn\ntap Canvas/Levels/Level" + std::to_string(level) +
                    "\nexpect-scene " + rubo_test::Scene_Name(node, 1) + "\nwait 0.5\n";
    if (level == 0) s += "tap Canvas/HowToPlayPanel/Card/CloseBtn\n";
    // The cards are drawn one after another.
    return s + "wait 5\n";
}

// Taps every card that shows the drawing of one of `subjects`.
std::string Pick(const std::vector<std::string>& subjects) {
    std::string s;
    for (int k = 0; k < kCards; ++k)
        for (const std::string& name : subjects)
            s += "tap-when Canvas/Board/Cards/Card" + std::to_string(k) + "/drawing_" + name +
                 " Canvas/Board/Cards/Card" + std::to_string(k) + "\nwait 0.6\n";
    return s;
}

RUBO_ROAD_STEPS("drawing_choice", [](const Road_Node& node) {
    const auto subjects = Subjects(node);
    if (subjects.empty()) return std::string("# the item has no levels\n");
    std::string s = "expect-scene " + rubo_test::Scene_Name(node, 0) + "\nwait 0.5\nscreenshot " +
                    node.levelId + "_menu\n" + kAudit + "tap Canvas/StartBtn\nwait 0.5\n" +
                    "screenshot " + node.levelId + "_grid\n" + kAudit +
                    "tap Canvas/LevelsBackBtn\n" + Open_Level(node, 0) + "screenshot " +
                    node.levelId + "_cards\n" + kAudit;
    for (size_t level = 0; level < subjects.size(); ++level) {
        if (level > 0) s += "expect-scene " + rubo_test::Scene_Name(node, 1) + "\nwait 5\n";
        s += Pick({subjects[level]}) +
             "expect-visible Canvas/GameOverPanel/Container/Star2\nwait 0.5\n";
        if (level == 0) s += "screenshot " + node.levelId + "_won\n" + kAudit;
        s += "tap Canvas/GameOverPanel/Container/NextBtn\n";
    }
    return s + "expect-scene 1-Main_Menu\nwait 2\ntap Canvas/Footer/Tab_Home\nwait 1\n" +
           "tap Canvas/Sections/Content/Home/MapBtn\n" + "expect-scene 4_Map_Scene\n";
});

// Played again after the road: both wrong cards of the first level picked before the right
// one, a one-star win that keeps the three stars stored.
RUBO_AFTER_ROAD_CASE("drawing_choice", "a one-star win", true, [](const Road_Node& node) {
    const auto subjects = Subjects(node);
    if (subjects.empty()) return std::string("# the item has no levels\n");
    const std::vector<std::string> others(subjects.begin() + 1, subjects.end());
    return Open_Level(node, 0) + Pick(others) + Pick({subjects[0]}) +
           rubo_test::One_Star_Then_Three_Kept(node);
});

}  // namespace
