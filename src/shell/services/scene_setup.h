// What every scene of the app begins with, app scenes and bundle scenes alike: the
// orientation setter as its first behaviour, the interface sounds (clicks, spoken
// instructions), the analytics trigger that reports the scene's load, and the main camera.
#pragma once

#include "platform/engine/application.h"
#include "platform/engine/camera.h"

namespace rubo {

class UI_Sounds;

struct Scene_Basics {
    engine::Camera* camera = nullptr;
    UI_Sounds* sounds = nullptr;
};

// Creates those four in the scene being built; the camera clears to `background`.
Scene_Basics Begin_Scene(engine::ScreenOrientation orientation, engine::Color background);

}  // namespace rubo
