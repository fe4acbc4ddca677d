// The parents' screen "6-Settings" (portrait), reached through the parental gate.
#pragma once

#include "platform/engine/scene.h"

namespace rubo::scenes {

void BuildSettingsScene(engine::Scene& scene);

}  // namespace rubo::scenes
