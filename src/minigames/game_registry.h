// Registration of every game's bundle scenes. The build generates the definition from the list
// of games (src/minigames/CMakeLists.txt): it calls rubo::minigames::<game>::RegisterScenes()
// of each, declared in minigames/<game>/<game>_scenes.h.
#pragma once

namespace rubo::minigames {

void RegisterGameScenes();

}  // namespace rubo::minigames
