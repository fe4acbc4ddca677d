// The first scenes of the app: the logo, and the sign-in scene with the profile chooser.
#pragma once

#include "platform/engine/scene.h"

namespace rubo::scenes {

inline constexpr const char* kLogoScene = "Logo";

void BuildLogoScene(engine::Scene& scene);
void BuildAuthScene(engine::Scene& scene);

// Registers every scene of the app in build order: the app's own, then the bundle scenes of
// every game and story, then the extra scenes reached with --scene. The front ends call it
// once before the first frame.
void RegisterAppScenes();

// Registers the bundle scenes of every game and story (they load only while their bundle is
// open).
void RegisterContentScenes();

}  // namespace rubo::scenes
