/*
 * Lets the player pull a line from an item to one in the other column, and counts the right pairs.
 * Match_Board publishes the pointer's position, and a pressed item registers itself as
 * `selectedOne`. The other items compare the pointer with their own place in Update, and the one
 * reached passes both to SetNewLinePos. That call fixes the line and has the pair judged, right or
 * wrong; confirm later decides by the count.
 */
#include "minigames/quiz_activities/match_activity.h"

#include <cmath>

#include "minigames/quiz_activities/quiz_game_manager.h"
#include "minigames/quiz_activities/quiz_pointer.h"
#include "minigames/quiz_activities/quiz_rules.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo {

using namespace engine;

namespace {
constexpr float kLineWidth = 14;
}

void Match_Board::Update() {
    const Vector2 p = Pointer_On(transform());
    mousePos = {p.x, p.y, 0};
}

void Match_Board::SetNewLinePos(ActivityMatch& reached, ActivityMatch& selected) {
    reached.isMatched = true;
    selected.Set_Line(selected.Position(), reached.Position());
    // With this cleared, the release that follows returns early from OnPointerUp and leaves the
    // finished line in place.
    selected.isPressed = false;
    selected.Drop_Temp_Point();
    selected.isMatched = true;
    selectedOne = nullptr;
    CheckTheSolution(reached, selected);
}

void Match_Board::CheckTheSolution(ActivityMatch& reached, ActivityMatch& selected) {
    if (Quiz_Rules::Is_Right_Pair(rightAnswers, reached.gameObject()->name(), reached.IsLeft(),
                                  selected.gameObject()->name()))
        ++pointCount;
}

void Match_MasterClass::confirm() {
    if (!gameManager) return;
    if (AllPairsRight())
        gameManager->Next_Level();
    else
        gameManager->Lose_Level();
}

Vector2 ActivityMatch::Position() const {
    const Vector3 p = transform()->localPosition();
    return {p.x, p.y};
}

void ActivityMatch::Start() {
    Set_Line(Position(), Position());
}

void ActivityMatch::Set_Line(Vector2 from, Vector2 to) {
    linePoints[0] = from;
    linePoints[1] = to;
    if (!myLine) return;
    const Vector2 d = to - from;
    auto* rt = myLine->rectTransform();
    // The line is an image centred between its ends, stretched and turned: from (0, 0) to (30, 40)
    // it lies at (15, 20), 50 long, at about 53 degrees. Equal ends give it no size, which hides
    // it.
    rt->SetLocalPosition({(from.x + to.x) / 2, (from.y + to.y) / 2, 0});
    rt->sizeDelta = {d.magnitude(), d.magnitude() > 0 ? kLineWidth : 0};
    rt->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
}

void ActivityMatch::Drop_Temp_Point() {
    if (tempPoint) Destroy(tempPoint.get());
    tempPoint = nullptr;
}

void ActivityMatch::OnPointerDown(PointerEventData&) {
    if (isMatched || !masterClass) return;
    Drop_Temp_Point();
    Image* point = ui::MakeImage(transform()->parent(), gameObject()->name() + "_Point",
                                 pointToDrag, Position(), {60, 60});
    point->raycastTarget = false;
    tempPoint = point->gameObject();
    masterClass->selectedOne = this;
    isPressed = true;
    Set_Line(Position(), Position());
}

void ActivityMatch::OnPointerUp(PointerEventData&) {
    if (!isPressed) return;
    isPressed = false;
    if (!isMatched) Set_Line(Position(), Position());
    // Clears the selection only if it is still this item, so a release cannot cancel another
    // item's press.
    if (masterClass && masterClass->selectedOne.get() == this) masterClass->selectedOne = nullptr;
    Drop_Temp_Point();
}

void ActivityMatch::Update() {
    if (!masterClass) return;
    const Vector2 pointer{masterClass->mousePos.x, masterClass->mousePos.y};
    if (isPressed) {
        if (tempPoint) tempPoint->transform()->SetLocalPosition({pointer.x, pointer.y, 0});
        Set_Line(Position(), pointer);
        return;
    }
    ActivityMatch* selected = masterClass->selectedOne.get();
    // A line is taken only by a free item of the other column, so an item belongs to one pair at
    // most.
    if (!selected || selected == this || isMatched || selected->IsLeft() == IsLeft()) return;
    const float reach = MIN_DIST_TO_DETECT_COLLISION * QUIZ_UNITS_PER_WORLD_UNIT;
    if (Vector2::Distance(pointer, Position()) <= reach)
        masterClass->SetNewLinePos(*this, *selected);
}

}  // namespace rubo
