// A small scene with one gallery-style game item (thumbnail, title, play, download and
// delete), the message panel, the storage manager and the bundle handler; and the two scenes
// of the sample game bundle it downloads.
#pragma once

#include <string>

#include "platform/engine/scene.h"

namespace rubo::scenes {

inline const std::string kContentRoadScene = "ContentRoad";
inline const std::string kContentRoadItem = "game_000110";
// The scene paths the sample bundle lists, first scene first.
inline const std::string kRoadSampleMenuPath =
    "Assets/Bundles/gm_An_game_000110/RoadSampleMenu.unity";
inline const std::string kRoadSampleLevelPath =
    "Assets/Bundles/gm_An_game_000110/RoadSampleLevel.unity";

void BuildContentRoadScene(engine::Scene& scene);
// The sample bundle's scenes: an Arabic line saying what they are and a back button to the
// scene that started the content.
void BuildRoadSampleScene(engine::Scene& scene);

// Adds the road scene to the build and registers the sample bundle's scenes.
void RegisterContentRoadScenes();

}  // namespace rubo::scenes
