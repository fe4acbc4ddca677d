// "4_Map_Scene": the level map in landscape, a path of chunks from right to left built from
// the node table of the content sources, with its controller, the content starter for the
// nodes, the message panel and the top bar (back, stars, sound).
#pragma once

#include "platform/engine/scene.h"

namespace rubo::scenes {

void BuildMapScene(engine::Scene& scene);
// Adds "4_Map_Scene" to the build.
void RegisterMapScenes();

}  // namespace rubo::scenes
