// A titled information panel (text pages with arrows, or one input line), for the screens
// that need one.
#pragma once

#include "platform/engine/transform.h"
#include "shell/info_panel.h"

namespace rubo::scenes {

InfoPanel* BuildInfoPanel(engine::Transform* parent);

}  // namespace rubo::scenes
