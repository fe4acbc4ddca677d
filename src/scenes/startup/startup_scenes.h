// The first scenes of the app (the logo, the sign-in scene with the profile chooser) and the
// registration of every scene of the app.
#pragma once

#include "platform/engine/scene.h"

namespace rubo::scenes {

inline constexpr const char* kLogoScene = "Logo";
// Length of the logo animation; the sign-in scene appears at its end.
inline constexpr float kLogoSeconds = 0.5f;

void BuildLogoScene(engine::Scene& scene);
void BuildAuthScene(engine::Scene& scene);

// Registers every scene of the app in build order, subsystem by subsystem: the shell's and the
// accounts', the bundle scenes of every game and story, then the extra scenes reached with
// --scene. The front ends call it once before the first frame.
void RegisterAppScenes();

// The scenes of each subsystem: the shell's (logo first, main menu, settings) and the
// accounts' (sign-in and profile list).
void RegisterShellScenes();
void RegisterAccountScenes();

// Registers the bundle scenes of every game and story (they load only while their bundle is
// open).
void RegisterContentScenes();

}  // namespace rubo::scenes
