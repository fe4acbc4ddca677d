// The story scene of a story bundle: the cover and the illustrated pages read from the open
// bundle, the reader's buttons, the options menu, the page-jump menu and the loading panel.
//
// A story bundle holds: "Texts/title.txt", "Sprites/cover.png", and for each page n from 1
// "Texts/page<n>.txt" (the page text), "Sprites/page<n>.png" (its picture),
// "Sounds/page<n>.ogg" (its narration) and "Timings/page<n>.txt" (its timing file). Pages run
// from 1 up to the first n without a text.
#pragma once

#include <string>

#include "platform/engine/scene.h"

namespace rubo {

// The scene path a story bundle lists for the story of level `levelId`.
std::string Story_Scene_Path(const std::string& levelId);
// Builds the reader for the open bundle that lists the scene; `levelId` is what done records.
void Build_Story_Scene(engine::Scene& scene, const std::string& levelId);
// Registers the story scene of every story node of the level map.
void RegisterStoryScenes();

}  // namespace rubo
