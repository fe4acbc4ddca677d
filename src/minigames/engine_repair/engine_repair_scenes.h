// The engine repair's bundle scenes: its menu and its play scene on the shared game template.
#pragma once

namespace rubo::minigames::engine_repair {

// Registers both scenes under the paths the game's bundle lists.
void RegisterScenes();

}  // namespace rubo::minigames::engine_repair
