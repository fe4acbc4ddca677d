// The sample quiz's bundle scene.
#pragma once

#include <string>

#include "platform/engine/scene.h"

namespace rubo::minigames::sample {

// The quiz scene: the content frame, the question, three picture buttons, the score.
void Build_Sample_Pick_Game(engine::Scene& scene);

// Registers the builder of the scene of every bundle whose manifest names the game "sample".
void RegisterScenes();

}  // namespace rubo::minigames::sample
