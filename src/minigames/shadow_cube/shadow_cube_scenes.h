#pragma once

namespace rubo::minigames::shadow_cube {

// The menu, the start scene and the play scene of every open bundle naming the game.
void RegisterScenes();

}  // namespace rubo::minigames::shadow_cube
