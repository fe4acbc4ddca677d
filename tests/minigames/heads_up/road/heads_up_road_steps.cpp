// A heads-up node on the road: the menu's first opening finishes the node; a play of the
// animals list by scripted tilts (the phone raised, one word guessed, one passed) runs its
// clock to the score panel, and the menu's back button returns to the map.
#include <string>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

// From the menu, the list `list` played with the tilts `tilts` until the score panel shows.
std::string Play(const Road_Node& node, const std::string& list, const std::string& tilts) {
    const std::string id = node.levelId;
    return "expect-scene " + rubo_test::Scene_Name(node, 0) + "\nwait 0.5\nscreenshot " + id +
           "_menu\nexpect-contrast\nexpect-tap-targets\ntap Canvas/" + list + "\nexpect-scene " +
           rubo_test::Scene_Name(node, 1) +
           "\nwait 0.5\nexpect-visible Canvas/Board/StartPanel\nscreenshot " + id +
           "_start\ntilt 0 -1 0\nwait 4.6\nexpect-visible Canvas/Board/Word\nscreenshot " + id +
           "_word\nexpect-contrast\n" + tilts +
           "wait 61\nexpect-visible Canvas/ScorePanel/Card/HomeBtn\nwait 3\nscreenshot " + id +
           "_score\nexpect-contrast\n";
}

// Back to the menu, the phone laid down, and back to the map.
std::string Leave(const Road_Node& node) {
    return "tilt 0 0 -1\ntap Canvas/ScorePanel/Card/HomeBtn\nexpect-scene " +
           rubo_test::Scene_Name(node, 0) + "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n";
}

const std::string kGuessed =
    "tilt 0 0 1\nwait 0.3\nexpect-text صحيح\nscreenshot heads_up_guessed\ntilt 0 -1 0\nwait 0.3\n";
const std::string kPassed = "tilt 0 0 -1\nwait 0.3\nexpect-text يمر\ntilt 0 -1 0\nwait 0.3\n";

RUBO_ROAD_STEPS("heads_up", [](const Road_Node& node) {
    return Play(node, "AnimalsBtn", kGuessed + kPassed) +
           "expect-text 1/2\nexpect-store BestScore_" + node.levelId + " 80\n" + Leave(node);
});

// After the road: two guessed and one passed beat the road's best score of 80.
RUBO_AFTER_ROAD_CASE("heads_up", "a new best score", true, [](const Road_Node& node) {
    return Play(node, "VerbsBtn", kGuessed + kPassed + kGuessed) +
           "expect-text 2/3\nexpect-store BestScore_" + node.levelId + " 170\n" + Leave(node);
});

// After the road: only passed words score 0, and the best score stays.
RUBO_AFTER_ROAD_CASE("heads_up", "a score of 0", true, [](const Road_Node& node) {
    return Play(node, "CountriesBtn", kPassed + kPassed) +
           "expect-text 0/2\nexpect-store BestScore_" + node.levelId + " 80\n" + Leave(node);
});

}  // namespace
