/*
 * Plain vector arithmetic and one check on counts, with no state kept between calls.
 */
#include "minigames/elements/connect_dots_rules.h"

#include <cmath>

namespace rubo::Connect_Dots_Rules {

using engine::Vector2;

bool Layers_Can_Be_Drawn(const std::array<int, 3>& dotsPerLayer) {
    if (dotsPerLayer[0] <= 0) return false;
    bool emptySeen = false;
    for (int count : dotsPerLayer) {
        if (count < 0 || (count > 0 && emptySeen)) return false;
        emptySeen = emptySeen || count == 0;
    }
    return true;
}

float Pen_Rotation(Vector2 pen, Vector2 target) {
    const Vector2 v = (pen - target).normalized();
    return std::atan2(v.y, v.x) * 57.29578f - 90;
}

Vector2 Pen_Velocity(Vector2 pen, Vector2 up, Vector2 finger) {
    // The finger's place in the pen's frame: its component along the up axis.
    const float r = Vector2::Dot(finger - pen, up);
    // The up axis points away from the target, so a finger ahead of the pen gives a negative r: at
    // r = -1 the result is up * -4, which heads toward the target.
    if (r >= 0 || r <= -MAX_LEAD) return {};
    return up * (r * SPEED_PER_LEAD);
}

}  // namespace rubo::Connect_Dots_Rules
