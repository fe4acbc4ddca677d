// The sample quiz's bundle scene.
#pragma once

#include <string>

namespace rubo::minigames::sample {

inline const std::string SAMPLE_QUIZ_SCENE_PATH =
    "Assets/Bundles/quiz_000130/Sample_Number_Quiz.unity";

// Registers the bundle scene under the path its bundle's manifest lists.
void RegisterScenes();

}  // namespace rubo::minigames::sample
