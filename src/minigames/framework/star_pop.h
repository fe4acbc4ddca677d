// The stars of a result panel: the pop of one star (shown, grown from its scale to twice it at 3
// per second of frame time, shrunk back), and the sequence that pops a panel's stars in turn.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"

namespace rubo {

engine::Routine Pop_Star_Scale(engine::Ref<engine::GameObject> star);

// Once `panelOpened()` holds, pops the first `starsCount` of `stars` one after another on
// `owner`, each when the one before has ended. `isStarScaled` and `starsScaledCount` are the
// owner's own fields, kept as the panel's controller reads them; `onPop(i)` runs as star i
// starts (its sound).
engine::Routine Pop_Stars_In_Turn(engine::Behaviour& owner, std::function<bool()> panelOpened,
                                  const std::vector<engine::Ref<engine::GameObject>>& stars,
                                  int starsCount, bool& isStarScaled, uint8_t& starsScaledCount,
                                  std::function<void(size_t)> onPop = {});

}  // namespace rubo
