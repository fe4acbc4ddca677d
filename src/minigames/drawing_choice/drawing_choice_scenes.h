#pragma once

namespace rubo::minigames::drawing_choice {

// The menu and the play scene of every open bundle naming the game.
void RegisterScenes();

}  // namespace rubo::minigames::drawing_choice
