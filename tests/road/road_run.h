// The road run: the whole path of the level map walked from a fresh device, as a child
// would, each node finished by the steps its item brings (road_steps.h), in path order.
#pragma once

#include <string>
#include <vector>

#include "road/road_steps.h"

namespace rubo_test {

// The map's nodes in path order, each with its catalog item from the repository.
std::vector<Road_Node> Road_Nodes();

// The kind whose steps finish a node: its game for a game ("game" of its item), else its
// category.
std::string Road_Kind(const Road_Node& node);

struct Road_Script {
    std::string script;
    std::string error;  // a node whose item brings no steps
};

// From the sign-in page of a fresh device: a parent signs up with `email`, registers the
// child, passes the main menu's tutorial and opens the map; then every node is opened from the
// map and finished, its reward panels dismissed, and its finished mark checked; then the end
// of the path is pressed, its message read, and its button taken to the main menu.
Road_Script Compose_Road(const std::vector<Road_Node>& nodes, const std::string& email,
                         const std::string& password);

// The first panel each level that brings rewards shows on the map (the rest follow as they are
// dismissed).
std::string First_Reward_Panel(const std::string& levelId);

}  // namespace rubo_test
