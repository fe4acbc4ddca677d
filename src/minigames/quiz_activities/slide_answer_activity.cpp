/*
 * Lets an option follow the pointer, snaps it into the drop area on release and judges it on
 * confirm. The option handles press, drag and release, then hands itself to
 * Snap_Drop_Area_Behaviour. There isFilled, sliderGameSugg and the confirm button change together,
 * so an enabled button goes with a filled area.
 */
#include "minigames/quiz_activities/slide_answer_activity.h"

#include "minigames/quiz_activities/quiz_game_manager.h"
#include "minigames/quiz_activities/quiz_pointer.h"

namespace rubo {

using namespace engine;

void SldieAnswer_MasterClass::Start() {
    Set_Confirm_Enabled(confirmBtn.get(), false);
}

void SldieAnswer_MasterClass::Snap_Drop_Area_Behaviour(SlideAnswer_Game_Suggestion& option) {
    // A filled area turns away other options but accepts its own occupant again after a small
    // move.
    const bool areaTakes = !isFilled || sliderGameSugg.get() == &option;
    Vector2 area;
    if (dropAreaTransform)
        area = {dropAreaTransform->localPosition().x, dropAreaTransform->localPosition().y};
    const float reach = MIN_DISTANCE_TO_SNAP * QUIZ_UNITS_PER_WORLD_UNIT;
    // Reach is 2.5 * 100 = 250 board units, limit included. With the area at (250, 180), an option
    // dropped at (50, 180) is 200 away and snaps; one at (250, -220) is 400 away and goes home.
    // Both are local positions, so option and area need the same parent space.
    if (dropAreaTransform && areaTakes && Vector2::Distance(option.Position(), area) <= reach) {
        option.Move_To(area);
        option.isSnapped = true;
        isFilled = true;
        sliderGameSugg = &option;
        Set_Confirm_Enabled(confirmBtn.get(), true);
        return;
    }
    option.Move_To(option.initPos);
    // A rejected option that wasn't in the area must leave the current occupant and the confirm
    // button alone.
    if (sliderGameSugg.get() == &option) {
        isFilled = false;
        sliderGameSugg = nullptr;
        Set_Confirm_Enabled(confirmBtn.get(), false);
    }
}

void SldieAnswer_MasterClass::Confirm_Btn() {
    if (!gameManager || !isFilled || !sliderGameSugg) return;
    if (sliderGameSugg->isRightAnswer)
        gameManager->Next_Level();
    else
        gameManager->Lose_Level();
}

void SlideAnswer_Game_Suggestion::Start() {
    // Home is wherever the scene placed the option, so this has to be read before any drag.
    initPos = Position();
}

Vector2 SlideAnswer_Game_Suggestion::Position() const {
    const Vector3 p = transform()->localPosition();
    return {p.x, p.y};
}

void SlideAnswer_Game_Suggestion::Move_To(Vector2 position) {
    transform()->SetLocalPosition({position.x, position.y, 0});
}

void SlideAnswer_Game_Suggestion::Update() {
    if (isHolding && !isSnapped) Move_To(Pointer_On(transform()->parent()));
}

void SlideAnswer_Game_Suggestion::OnPointerDown(PointerEventData&) {
    isHolding = true;
    isSnapped = false;
    transform()->SetAsLastSibling();  // drawn over the other options while dragged
}

void SlideAnswer_Game_Suggestion::OnPointerUp(PointerEventData&) {
    if (!isHolding) return;
    isHolding = false;
    // Places the option at the release point first, since the pointer may have moved after the
    // last Update and the snap test reads this position.
    Move_To(Pointer_On(transform()->parent()));
    if (slideAnswerMasterClass) slideAnswerMasterClass->Snap_Drop_Area_Behaviour(*this);
}

void SlideAnswer_Game_Suggestion::Listen_To_Answer_Btn() {
    Play_Quiz_Sound(myAudioSource.get(), myAnswerClip);
}

}  // namespace rubo
