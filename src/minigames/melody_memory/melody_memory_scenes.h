// The melody game's bundle scenes: its menu (with a free-play button) and its play scene on
// the shared game template.
#pragma once

namespace rubo::minigames::melody_memory {

// Registers both scenes under the paths the game's bundle lists.
void RegisterScenes();

}  // namespace rubo::minigames::melody_memory
