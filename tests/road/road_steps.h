// How the road run finishes each map node. Every content item brings its own steps from its
// tests folder (tests/<folder>/road/*.cpp, compiled into the road run): a function that, given
// the node, returns the automation lines that finish it. The run composes them in path order.
//
// Contract of a step function: it starts right after the run tapped the node's button on the
// level map (the item's first scene is loading, or the video player for a video node) and ends
// back on the map with the node finished ("expect-scene 4_Map_Scene" as its last line). It
// wins the item through its own screens as a child would (taps, drags, by object path or
// visible text), never by writing the store. Reward panels on the map are the run's business.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rubo_test {

struct Road_Node {
    std::string levelId;      // "000110"
    std::string category;     // "game_", "story_", "quiz_", "video_", "character_"
    std::string catalogName;  // "game_000110"
    std::string nodePath;     // the node's object path on the map
    nlohmann::json item;      // its catalog item file (empty for nodes without one)
};

using Road_Steps = std::function<std::string(const Road_Node&)>;

// Registers the steps of the items of one kind: a game's folder name (the item's "game"
// field), or a category ("story_", "video_", "character_") for items finished alike.
bool Register_Road_Steps(const std::string& kind, Road_Steps steps);
// The steps registered for `kind`, or nothing.
const Road_Steps* Find_Road_Steps(const std::string& kind);

// A case played on a node after the whole road was walked, from a copy of the device and cloud
// as the road left them (each case starts from that state, never from another case's): its
// steps start right after the node's button was tapped on the map, like a node's steps, and
// end on the map. A loss (`keepsThePath`) must leave the finished-levels list as it was; other
// cases (a win with fewer stars, an infinite run) check what they need in their own steps.
struct After_Road_Case {
    std::string what;
    bool keepsThePath = true;
    Road_Steps steps;
};
// Registers a case for the first node of `kind` on the path.
bool Register_After_Road_Case(const std::string& kind, After_Road_Case replay);
// The cases registered for `kind`, in registration order.
std::vector<After_Road_Case> After_Road_Cases(const std::string& kind);

// The name of the item's scene number `index` ("000110_1_MainMenu" for
// "Assets/Bundles/game_000110/000110_1_MainMenu.unity"); "" when it has none.
std::string Scene_Name(const Road_Node& node, size_t index);
// The item's bundle text `entry` ("Levels/levels.txt"); "" when it has none.
std::string Item_Text(const Road_Node& node, const std::string& entry);
// After a level won with three stars in a game of one result panel (tracing, memory cards): the
// panel's quit to the game's menu `menuScene`, and the menu's back button to the map.
std::string Three_Stars_Then_Back_To_The_Map(const std::string& menuScene);
// After a first level won again with one star in a game of inner levels (the shadow cube, the
// drawing choice): one star shown, the panel's quit to the map, the three stars the road stored
// for that level and the game kept.
std::string One_Star_Then_Three_Kept(const Road_Node& node);
// The lines of a level table without its blank and "#" lines.
std::vector<std::string> Table_Rows(const std::string& table);

}  // namespace rubo_test

#define RUBO_ROAD_STEPS_CONCAT2(a, b) a##b
#define RUBO_ROAD_STEPS_CONCAT(a, b) RUBO_ROAD_STEPS_CONCAT2(a, b)
// RUBO_ROAD_STEPS("balloon_pop", [](const rubo_test::Road_Node& node) { return ...; });
#define RUBO_ROAD_STEPS(kind, ...)                                             \
    static const bool RUBO_ROAD_STEPS_CONCAT(roadStepsRegistered_, __LINE__) = \
        ::rubo_test::Register_Road_Steps(kind, __VA_ARGS__)
// RUBO_AFTER_ROAD_CASE("balloon_pop", "three wrong pictures", true, [](const Road_Node& n) {...});
#define RUBO_AFTER_ROAD_CASE(kind, what, keepsThePath, ...)                        \
    static const bool RUBO_ROAD_STEPS_CONCAT(afterRoadCaseRegistered_, __LINE__) = \
        ::rubo_test::Register_After_Road_Case(kind, {what, keepsThePath, __VA_ARGS__})
