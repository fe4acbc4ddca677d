// The match activity: items in two columns; the child draws a line from an item to one of the
// other column, and the pair is judged by the table of right answers. Match_MasterClass judges
// a question of a quiz; QuizMasterClass (quiz_matching_scene.h) a matching scene of its own.
// Both take their items' lines through Match_Board, so that one pairing rule serves both.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class ActivityMatch;
class Quiz_Game_Manager;

// The tag of the items of the left column.
inline const std::string MATCH_LEFT_TAG = "Part1";

class Match_Board : public engine::Behaviour {
public:
    engine::Vector3 mousePos;  // the pointer on the board, z = 0
    engine::Ref<ActivityMatch> selectedOne;
    // Entry i holds in y the row of the right item that belongs to left item i.
    std::vector<engine::Vector2> rightAnswers;
    int16_t pointCount = 0;  // right pairs drawn

    void Update() override;
    // A line drawn from `selected` ends on `reached`: both become matched.
    void SetNewLinePos(ActivityMatch& reached, ActivityMatch& selected);
    // Counts the pair of `reached` and `selected` when the table says it is right.
    virtual void CheckTheSolution(ActivityMatch& reached, ActivityMatch& selected);
    bool AllPairsRight() const { return pointCount == static_cast<int16_t>(rightAnswers.size()); }
};

class Match_MasterClass : public Match_Board {
public:
    engine::Ref<Quiz_Game_Manager> gameManager;
    // Every pair right wins, anything else loses.
    void confirm();
};

class ActivityMatch : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    static constexpr float MIN_DIST_TO_DETECT_COLLISION = 1;  // world units

    engine::Ref<Match_Board> masterClass;
    std::shared_ptr<engine::Sprite> pointToDrag;  // the picture of the dragged line end
    engine::Ref<engine::Image> myLine;            // drawn between linePoints
    engine::Vector2 linePoints[2];
    engine::Ref<engine::GameObject> tempPoint;
    bool isPressed = false;
    bool isMatched = false;

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    bool IsLeft() const { return CompareTag(MATCH_LEFT_TAG); }
    engine::Vector2 Position() const;
    void Set_Line(engine::Vector2 from, engine::Vector2 to);
    void Drop_Temp_Point();
};

}  // namespace rubo
