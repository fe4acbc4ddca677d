// The sound game's bundle scenes: its menu and its play scene on the shared game template.
#pragma once

namespace rubo::minigames::guess_the_sound {

void RegisterScenes();

}  // namespace rubo::minigames::guess_the_sound
