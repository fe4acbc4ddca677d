// The rules of the AR scenes that need no scene: how the farm reacts to a status change,
// which animal or food comes next, how an animal's turn steps, when a planet spins.
#pragma once

#include <functional>

#include "platform/kits/ar/trackable.h"

namespace rubo::ar {

struct FarmReaction {
    bool found = false;    // show the content and change the animal
    bool logLost = false;  // write the "lost" line
};
// Found on detected, tracked or extended tracked; anything else hides the content, and only
// tracked to no pose is logged as lost.
FarmReaction FarmReactionTo(kits::ar::Status previousStatus, kits::ar::Status newStatus);

// An index in [0, count) from `draw` (which returns a random index in that range), drawn
// again while it equals `avoid` when there is another to take. -1 when count is 0.
int DrawIndexOtherThan(int count, int avoid, const std::function<int()>& draw);

// The signed step of a turn toward heading `target` (degrees 0 to 359) from `current` (the Y
// Euler angle, 0 to 360), at most `maxStep` degrees: negative while the target is below,
// positive while above, landing on the target rather than passing it. 0 once there.
float TurnStep(float current, float target, float maxStep);

// Whether a planet's axis spins this frame.
bool PlanetAxeSpins(bool isPlanetAxeRelatedToRealAxe, bool isPreviewingPlanet);

}  // namespace rubo::ar
