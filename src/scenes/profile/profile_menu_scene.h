// The profile menu scene, "2-Profile-Menu".
#pragma once

#include "platform/engine/scene.h"

namespace rubo::scenes {

void BuildProfileMenuScene(engine::Scene& scene);
void RegisterProfileScenes();

}  // namespace rubo::scenes
