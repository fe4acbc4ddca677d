// The rules of the connect-the-dots drawing that need no scene: which layer data can be drawn,
// how the pen head turns toward its target dot, and how it follows the finger.
#pragma once

#include <array>

#include "platform/engine/math.h"

namespace rubo::Connect_Dots_Rules {

// The finger leads the pen by less than this (world units) for the pen to follow.
inline constexpr float MAX_LEAD = 3;
// The pen's speed per unit of lead.
inline constexpr float SPEED_PER_LEAD = 4;

// Layer 0 holds a dot, and no empty layer comes before a layer with dots.
bool Layers_Can_Be_Drawn(const std::array<int, 3>& dotsPerLayer);

// The pen's rotation about z (degrees) that turns its local up axis away from the target dot
// (its down axis toward it).
float Pen_Rotation(engine::Vector2 pen, engine::Vector2 target);

// The pen's velocity for a finger at `finger`: along the pen's up axis `up` (unit length),
// toward the target, faster the further ahead the finger is; zero when the finger is behind
// the pen or leads it by MAX_LEAD or more.
engine::Vector2 Pen_Velocity(engine::Vector2 pen, engine::Vector2 up, engine::Vector2 finger);

}  // namespace rubo::Connect_Dots_Rules
