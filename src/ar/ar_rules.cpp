#include "ar/ar_rules.h"

#include <algorithm>
#include <cmath>

namespace rubo::ar {

using kits::ar::Status;

FarmReaction FarmReactionTo(Status previousStatus, Status newStatus) {
    if (kits::ar::IsFound(newStatus)) return {true, false};
    return {false, previousStatus == Status::TRACKED && newStatus == Status::NO_POSE};
}

int DrawIndexOtherThan(int count, int avoid, const std::function<int()>& draw) {
    if (count <= 0) return -1;
    int index = draw();
    if (count == 1 || avoid < 0 || avoid >= count) return index;
    // Bounded so a broken generator cannot hang the frame; the last resort is the next one.
    for (int tries = 0; index == avoid && tries < 64; ++tries) index = draw();
    return index == avoid ? (avoid + 1) % count : index;
}

float TurnStep(float current, float target, float maxStep) {
    // Euler angles read back with rounding: a heading met within a hundredth of a degree (or
    // met as 360 for 0) is reached.
    constexpr float kReached = 0.01f;
    const float gap = std::fabs(target - current);
    if (gap < kReached || std::fabs(gap - 360.0f) < kReached) return 0;
    if (target < current) return -std::min(maxStep, current - target);
    if (target > current) return std::min(maxStep, target - current);
    return 0;
}

bool PlanetAxeSpins(bool isPlanetAxeRelatedToRealAxe, bool isPreviewingPlanet) {
    return isPlanetAxeRelatedToRealAxe != isPreviewingPlanet;
}

}  // namespace rubo::ar
