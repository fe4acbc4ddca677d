// The painter's bundle scenes: its menu and its board on the shared game template.
#pragma once

namespace rubo::minigames::painter {

// Registers both scenes under the paths the game's bundle lists.
void RegisterScenes();

}  // namespace rubo::minigames::painter
