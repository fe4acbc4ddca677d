// The bundle scenes of letter tracing: its menu and its play scene.
#pragma once

namespace rubo::minigames::letter_tracing {

void RegisterScenes();

}  // namespace rubo::minigames::letter_tracing
