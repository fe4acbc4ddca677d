/*
 * Accepts the first card tapped, spins it and reports a win after a delay. The cards share the
 * master's `isChoiceSelected`, so later taps do nothing.
 */
#include "minigames/quiz_activities/like_dislike_activity.h"

#include "minigames/framework/per_game_result_managers.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace rubo {

using namespace engine;

Routine Like_Dislike_MasterClass::Report_After_The_Spin() {
    co_await WaitForSeconds(SECONDS_TO_RESULT);
    if (quizGOMan) quizGOMan->WinLoseLevelManager(true, 3);
}

void Like_Dislike_Suggestion::Select_Me() {
    if (!masterClass || masterClass->isChoiceSelected) return;
    isSelected = true;
    masterClass->isChoiceSelected = true;
    masterClass->StartCoroutine(masterClass->Report_After_The_Spin());
}

void Like_Dislike_Suggestion::Update() {
    if (!isSelected) return;
    // Scaled by the frame time to keep the speed independent of the frame rate: 0.02 seconds turn
    // the card 8 degrees.
    spin_ += Like_Dislike_MasterClass::SPIN_DEGREES_PER_SECOND * Time::deltaTime();
    while (spin_ >= 360) spin_ -= 360;
    transform()->SetLocalEulerAngles({0, spin_, 0});
}

}  // namespace rubo
