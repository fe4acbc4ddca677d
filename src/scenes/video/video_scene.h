// "3-Main_Video_Scene": the video player in landscape: the picture of the stream, its title,
// pause, the progress bar, the return buttons and the finished panel with replay.
#pragma once

#include "platform/engine/scene.h"

namespace rubo::scenes {

void BuildVideoScene(engine::Scene& scene);
// Adds "3-Main_Video_Scene" to the build.
void RegisterVideoScenes();

}  // namespace rubo::scenes
