// A scene of falling, bouncing and tappable bodies, drawn with the app's pictures.
#pragma once

#include "platform/engine/scene.h"

namespace rubo::demos {

inline constexpr const char* kPhysicsDemoScene = "PhysicsDemo";
void BuildPhysicsDemoScene(engine::Scene& scene);

}  // namespace rubo::demos
