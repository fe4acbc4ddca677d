// The child's main menu "1-Main_Menu" (landscape).
#pragma once

#include "platform/engine/scene.h"

namespace rubo::scenes {

void BuildMainMenuScene(engine::Scene& scene);

}  // namespace rubo::scenes
