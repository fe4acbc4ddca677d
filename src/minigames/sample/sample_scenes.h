// The sample quiz's bundle scene.
#pragma once

#include <string>

#include "platform/engine/scene.h"

namespace rubo::minigames::sample {

inline const std::string SAMPLE_QUIZ_SCENE_PATH =
    "Assets/Bundles/quiz_000130/Sample_Number_Quiz.unity";

// The quiz scene: the content frame, the question, three picture buttons, the score.
void Build_Sample_Pick_Game(engine::Scene& scene);

// Registers the bundle scene under the path its bundle's manifest lists.
void RegisterScenes();

}  // namespace rubo::minigames::sample
