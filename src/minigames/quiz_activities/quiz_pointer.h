// What the quiz activities share about the board they are laid on: the pointer in the board's
// units and the confirm buttons that are drawn half transparent while they take no press.
#pragma once

#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

// The activities' distances are world units; the board shows 10.8 of them over its 1080 units
// of height.
inline constexpr float QUIZ_UNITS_PER_WORLD_UNIT = 100;

// The pointer's position in the local space of `board` (its canvas units).
engine::Vector2 Pointer_On(const engine::Transform* board);

// Enables `button` at alpha 1 or disables it at alpha 0.5.
void Set_Confirm_Enabled(engine::Button* button, bool enabled);

}  // namespace rubo
