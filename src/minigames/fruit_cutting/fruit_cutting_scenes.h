// The fruit-cutting game's bundle scenes: for each of its three variants (addition,
// subtraction, multiplication) a menu whose items are fruits to slice and a play scene of
// thrown numbered fruits, both on the shared game template.
#pragma once

#include <string>

#include "minigames/fruit_cutting/fruit_cutting_rules.h"

namespace rubo::minigames::fruit_cutting {

// Registers the builders of the menu and play scenes; each bundle names its variant.
void RegisterScenes();

}  // namespace rubo::minigames::fruit_cutting
