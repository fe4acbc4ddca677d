// The hook collector's bundle scenes: its menu and its play scene on the shared game template.
#pragma once

namespace rubo::minigames::hook_collector {

// Registers both scenes under the paths the game's bundle lists.
void RegisterScenes();

}  // namespace rubo::minigames::hook_collector
