// What every app scene begins with: the orientation setter as its first behaviour, the
// interface sounds (clicks, spoken instructions), the analytics trigger that reports the
// scene's load, and the main camera.
#pragma once

#include "platform/engine/application.h"
#include "platform/engine/camera.h"

namespace rubo::scenes {

engine::Camera* BeginScene(engine::ScreenOrientation orientation, engine::Color background);

}  // namespace rubo::scenes
