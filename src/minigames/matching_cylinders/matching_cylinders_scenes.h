// The matching cylinders' bundle scenes: its menu and its play scene on the shared game
// template.
#pragma once

namespace rubo::minigames::matching_cylinders {

// Registers both scenes under the paths the game's bundle lists.
void RegisterScenes();

}  // namespace rubo::minigames::matching_cylinders
