/*
 * Runs a card's turn as a coroutine, one step per frame; the angle and busy flag are the caller's
 * own variables, held by reference, so both must outlive the routine.
 */
#include "minigames/framework/card_turn.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"

namespace rubo {

using namespace engine;

Routine Turn_Card_To(Transform* card, Ref<Image> image, std::shared_ptr<Sprite> sprite, float& turn,
                     bool& busy) {
    busy = true;
    auto turnTowards = [&](float target) -> bool {
        // A frame of 0.02 s gives a step of 4 degrees; the min and max keep it from passing the
        // target.
        const float step = 200 * Time::deltaTime();
        turn = turn < target ? std::min(target, turn + step) : std::max(target, turn - step);
        card->SetLocalRotation(Quaternion::Euler(0, turn, 0));
        return std::abs(turn - target) > 1;
    };
    const float target = turn + 90;
    while (turnTowards(target)) co_await NextFrame();
    if (image) image->sprite = sprite;
    while (turnTowards(0)) co_await NextFrame();
    turn = 0;
    card->SetLocalRotation(Quaternion::identity());
    busy = false;
}

}  // namespace rubo
