// The turn of a picture card that shows another picture (the memory games' cards): about its
// vertical axis at 200 degrees a second to a quarter turn (within a degree), the picture
// swapped, then back to no turn, which is set exactly at the end.
#pragma once

#include <memory>

#include "platform/engine/coroutine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

// `turn` keeps the card's angle between frames; `busy` is true while it turns (a card ignores
// taps then). Both belong to the card behaviour that runs the routine.
engine::Routine Turn_Card_To(engine::Transform* card, engine::Ref<engine::Image> image,
                             std::shared_ptr<engine::Sprite> sprite, float& turn, bool& busy);

}  // namespace rubo
