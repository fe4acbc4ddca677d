// The sample story: one page of text from the bundle's "Texts/page1.txt" under the shared
// title, cover picture and back button.
#pragma once

#include <string>

#include "platform/engine/engine_all.h"

namespace rubo {

inline const std::string SAMPLE_STORY_SCENE_PATH = "Assets/Bundles/story_000120/Sample_Story.unity";

void Build_Sample_Story(engine::Scene& scene);
// Registers the story's bundle scene; the app's scene registration calls it once.
void RegisterSampleStoryScenes();

}  // namespace rubo
