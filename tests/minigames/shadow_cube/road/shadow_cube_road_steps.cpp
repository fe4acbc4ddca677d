// A shadow cube node on the road: from the menu through the start scene to the row of
// questions; each question opened in order and its silhouette found by turning the cube
// (swipes to the left) and tapping it when the face turned to the child shows the question's
// silhouette; "next" on the last question goes back to the map.
#include <string>
#include <vector>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

// What a child sees on each screen: sharp pictures, readable texts, controls large enough.
const std::string kAudit = "expect-sharp\nexpect-contrast\nexpect-tap-targets\n";

const std::string kCube = "CubeHolder/Cube";
// A swipe to the left across the cube, which stands at the middle of the 1280 x 720 screen.
const std::string kSwipeLeft = "drag 700 360 570 360 0.25\nwait 1.2\n";

std::vector<std::string> Questions(const Road_Node& node) {
    return rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/questions.txt"));
}

std::string To_The_Questions(const Road_Node& node) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) + "\nwait 0.5\nscreenshot " +
           node.levelId + "_menu\n" + kAudit + "tap Canvas/Levels/PlayBtn\n" + "expect-scene " +
           rubo_test::Scene_Name(node, 1) + "\nwait 0.5\nscreenshot " + node.levelId + "_intro\n" +
           kAudit + "tap Canvas/StartBtn\n" + "expect-scene " + rubo_test::Scene_Name(node, 2) +
           "\nwait 0.5\n";
}

std::string Open_Question(size_t index) {
    std::string s = "tap Canvas/Questions/Question" + std::to_string(index) + "\n";
    if (index == 0) s += "tap Canvas/HowToPlayPanel/Card/CloseBtn\n";
    return s + "wait 2.5\n";
}

// Around the cube's four faces, tapping it whenever the face turned to the child shows one of
// `silhouettes`.
std::string Tap_Faces_Showing(const std::vector<std::string>& silhouettes) {
    std::string s;
    for (int face = 0; face < 4; ++face) {
        for (const std::string& name : silhouettes)
            s += "tap-when " + kCube + "/Shadow_" + name + " " + kCube + "\nwait 0.6\n";
        if (face < 3) s += kSwipeLeft;
    }
    return s;
}

RUBO_ROAD_STEPS("shadow_cube", [](const Road_Node& node) {
    const auto questions = Questions(node);
    if (questions.empty()) return std::string("# the item has no questions\n");
    const std::string shot = "screenshot " + node.levelId + "_";
    std::string s = To_The_Questions(node) + shot + "row\n" + kAudit;
    for (size_t i = 0; i < questions.size(); ++i) {
        if (i > 0) s += "expect-scene " + rubo_test::Scene_Name(node, 2) + "\nwait 0.5\n";
        s += Open_Question(i) + (i == 0 ? shot + "cube\n" + kAudit : "") +
             Tap_Faces_Showing({questions[i]}) +
             "expect-visible Canvas/GameOverPanel/Container/Star2\nwait 0.5\n" +
             (i == 0 ? shot + "won\n" + kAudit : "") +
             "tap Canvas/GameOverPanel/Container/NextBtn\n";
    }
    return s + "expect-scene 4_Map_Scene\n";
});

// Played again after the road: every wrong face of the first question tapped before the right
// one, a one-star win that keeps the three stars stored.
RUBO_AFTER_ROAD_CASE("shadow_cube", "a one-star win", true, [](const Road_Node& node) {
    const auto questions = Questions(node);
    if (questions.empty()) return std::string("# the item has no questions\n");
    const std::vector<std::string> others(questions.begin() + 1, questions.end());
    return To_The_Questions(node) + Open_Question(0) + Tap_Faces_Showing(others) + kSwipeLeft +
           Tap_Faces_Showing({questions[0]}) + rubo_test::One_Star_Then_Three_Kept(node);
});

}  // namespace
