// "5-Gallery": every story, video and game of the catalog by section, opened on the home
// section, with the way back to the main menu, a camera and the album of its captures.
#pragma once

#include "platform/engine/scene.h"

namespace rubo::scenes {

void BuildGalleryScene(engine::Scene& scene);
void RegisterGalleryScenes();

}  // namespace rubo::scenes
