// The flags and capitals game's two bundle scenes: the world-map menu and the play scene.
#pragma once

namespace rubo::minigames::flags_game {

void RegisterScenes();

}  // namespace rubo::minigames::flags_game
