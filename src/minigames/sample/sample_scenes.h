// The sample game's bundle scenes: the fruit game and the number quiz share one builder.
#pragma once

#include <string>

#include "platform/engine/scene.h"

namespace rubo::minigames::sample {

inline const std::string SAMPLE_GAME_SCENE_PATH =
    "Assets/Bundles/game_000110/Sample_Fruit_Game.unity";
inline const std::string SAMPLE_QUIZ_SCENE_PATH =
    "Assets/Bundles/quiz_000130/Sample_Number_Quiz.unity";

// The game scene: the content frame, the question, three picture buttons, the score.
void Build_Sample_Pick_Game(engine::Scene& scene);

// Registers the bundle scenes under the paths the bundles' manifests list.
void RegisterScenes();

}  // namespace rubo::minigames::sample
