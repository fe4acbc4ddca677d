// The fruit-cutting game's bundle scenes: for each of its three variants (addition,
// subtraction, multiplication) a menu whose items are fruits to slice and a play scene of
// thrown numbered fruits, both on the shared game template.
#pragma once

#include <string>

#include "minigames/fruit_cutting/fruit_cutting_rules.h"

namespace rubo::minigames::fruit_cutting {

// The level id (game name) of each variant.
inline const std::string ADDITION_GAME_NAME = "000150";
inline const std::string MINUS_GAME_NAME = "000250";
inline const std::string MULTIPLY_GAME_NAME = "000350";

// Registers the menu and play scenes of the three variants under their bundles' paths.
void RegisterScenes();

}  // namespace rubo::minigames::fruit_cutting
