// The first scenes of the app: the logo, and the sign-in scene with the profile chooser.
#pragma once

#include "platform/engine/scene.h"

namespace rubo::scenes {

inline constexpr const char* kLogoScene = "Logo";
// Length of the logo animation; the sign-in scene appears at its end.
inline constexpr float kLogoSeconds = 1.2f;

void BuildLogoScene(engine::Scene& scene);
void BuildAuthScene(engine::Scene& scene);

// Registers every scene of the app in build order.
void RegisterAppScenes();

}  // namespace rubo::scenes
