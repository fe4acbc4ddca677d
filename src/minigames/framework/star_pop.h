// The pop of one result star, shared by every result panel: the star is shown, grows from its
// scale to twice it at 3 per second of frame time, then shrinks back and keeps its scale.
#pragma once

#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"

namespace rubo {

engine::Routine Pop_Star_Scale(engine::Ref<engine::GameObject> star);

}  // namespace rubo
