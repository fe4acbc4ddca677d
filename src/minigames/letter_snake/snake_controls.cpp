/*
 * Turns touches and keys into the snake's movement. The swipe manager's Update rewrites shared
 * per-frame flags that the head's Update reads, so it has to run first in the frame. A swipe or a
 * tapped place becomes a quarter turn, which takes a step at once, while the steady steps come
 * from FixedUpdate. Both kinds of step go through Move, which pulls the body along, and what the
 * head then touches is passed to the game manager or lengthens the snake.
 */
#include "minigames/letter_snake/snake_controls.h"

#include <cmath>

#include "minigames/framework/game_over_manager.h"
#include "minigames/letter_snake/snake_board.h"
#include "minigames/letter_snake/snake_game_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/time.h"

namespace rubo {

using namespace engine;

void SnakeGame_SwipeManager::Update() {
    // Each flag lasts a single frame, so one swipe is not applied again on the next.
    tap = swipeLeft = swipeRight = swipeUp = swipeDown = tapReleased = false;
    if (Input::GetMouseButtonDown(0)) {
        tap = true;
        isDraging = true;
        swiped_ = false;
        startTouch = Input::mousePosition();
    } else if (Input::GetMouseButtonUp(0)) {
        if (isDraging && !swiped_) {
            tapReleased = true;
            tapPosition = Input::mousePosition();
        }
        isDraging = false;
    }
    if (isDraging && Input::GetMouseButton(0)) {
        swipeDelta = Input::mousePosition() - startTouch;
        if (swipeDelta.magnitude() > SWIPE_PIXELS) {
            // The longer axis decides, and an exact tie counts as vertical: equal travel right and
            // down reads as down.
            if (std::abs(swipeDelta.x) > std::abs(swipeDelta.y))
                (swipeDelta.x < 0 ? swipeLeft : swipeRight) = true;
            else
                (swipeDelta.y < 0 ? swipeDown : swipeUp) = true;
            // Ends the drag while the finger is still down, so a press gives at most one swipe;
            // swiped_ then keeps its release from counting as a tap.
            isDraging = false;
            swiped_ = true;
        }
    }
    // The desktop's keys swipe as well.
    swipeLeft |= Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::A);
    swipeRight |= Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::D);
    swipeUp |= Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::W);
    swipeDown |= Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::S);
}

// When several flags are set in one frame, the first in this order wins.
Snake_Swipe SnakeGame_SwipeManager::Current() {
    if (swipeLeft) return Snake_Swipe::Left;
    if (swipeRight) return Snake_Swipe::Right;
    if (swipeUp) return Snake_Swipe::Up;
    if (swipeDown) return Snake_Swipe::Down;
    return Snake_Swipe::None;
}

void SnakeGame_SwipeManager::ResetStatics() {
    tap = swipeLeft = swipeRight = swipeUp = swipeDown = tapReleased = false;
}

// Also stores the ratio in the shared x, which Update, Grow and SnakeGame_LocalScale read later;
// the lower bound of 1 avoids dividing by a zero height.
float SnakeGame_PlayerBehavior::Compute_X() {
    x = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    return x;
}

void SnakeGame_PlayerBehavior::Start() {
    // A pause left over from an earlier visit would hold the snake still for good.
    isPaused = false;
    if (tutorialButton)
        tutorialButton->onClick.AddPersistentListener(this, &SnakeGame_PlayerBehavior::PauseGame);
    if (exitButton)
        exitButton->onClick.AddPersistentListener(this, &SnakeGame_PlayerBehavior::PlayGame);
    numOfSegment = 0;
    const Snake_Board board{Compute_X()};
    const float s = board.HeadScale();
    transform()->SetLocalScale({s, s, 1});
    steering = Snake_Steering{};
    transform()->SetPosition({0, 0, 0});
    Face();
    _segment.clear();
    // The head is entry 0, so the first body part follows it in Move like any other.
    _segment.emplace_back(gameObject());
    // The body starts behind the head, so that the first step touches nothing.
    const float size = board.SegmentWorldSize();
    for (int i = 1; i < snakeLenth; ++i) {
        GameObject* part =
            Instantiate(segmentPrefab, segmentContainer ? segmentContainer->transform() : nullptr);
        // The head starts out facing right, so the parts trail to the left: the first at x -2, the
        // second at x -4.
        part->transform()->SetPosition({-SnakeGame_Rules::GRID * static_cast<float>(i), 0, 0});
        part->transform()->SetLocalScale({size, size, 1});
        _segment.emplace_back(part);
    }
}

// One gate for both Update and FixedUpdate: while it is closed the snake neither steers nor steps.
bool SnakeGame_PlayerBehavior::CanSteer() const {
    return SnakeGame_Game_Manager::isWin && !isPaused && !Game_Over_Manager::isOver &&
           Time::timeScale() > 0;
}

void SnakeGame_PlayerBehavior::FixedUpdate() {
    if (CanSteer()) Move();
}

void SnakeGame_PlayerBehavior::Move() {
    // Goes from the tail forward so that each part takes the place its neighbour is about to
    // leave; the other way round, the whole body would land on the head. The list must hold at
    // least the head, as size() - 1 wraps around on an empty one.
    for (size_t i = _segment.size() - 1; i >= 1; --i)
        if (_segment[i] && _segment[i - 1])
            _segment[i]->transform()->SetPosition(_segment[i - 1]->transform()->position());
    const Vector2 next = SnakeGame_Rules::Step(HeadPosition(), steering.direction);
    transform()->SetPosition({next.x, next.y, 0});
}

Vector2 SnakeGame_PlayerBehavior::HeadPosition() const {
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

void SnakeGame_PlayerBehavior::Face() {
    const float angle = std::atan2(steering.direction.y, steering.direction.x) * Mathf::Rad2Deg;
    transform()->SetLocalRotation(Quaternion::Euler(0, 0, angle));
}

// Turns only once the head is level with the target on the axis it is moving along. The tolerance
// of 1 is half a grid step: moving right with the target at x 5, the head passes on at x 2 and
// turns at x 4. The target is dropped when both axes match.
Snake_Swipe SnakeGame_PlayerBehavior::TowardTarget() {
    if (!hasTarget) return Snake_Swipe::None;
    const Vector2 d = target - HeadPosition();
    const bool alignedX = std::abs(d.x) <= 1, alignedY = std::abs(d.y) <= 1;
    if (alignedX && alignedY) {
        hasTarget = false;
        return Snake_Swipe::None;
    }
    if (steering.canGoUpAndDwon && alignedX) return d.y > 0 ? Snake_Swipe::Up : Snake_Swipe::Down;
    if (steering.canGoRightAndLeft && alignedY)
        return d.x > 0 ? Snake_Swipe::Right : Snake_Swipe::Left;
    return Snake_Swipe::None;
}

void SnakeGame_PlayerBehavior::Update() {
    if (!CanSteer()) return;
    if (SnakeGame_SwipeManager::tapReleased)
        if (Camera* cam = Camera::main()) {
            const Vector2 at = SnakeGame_SwipeManager::tapPosition;
            // The camera stands at z -10, so a depth of 10 lands on the board's plane at z 0.
            const Vector3 world = cam->ScreenToWorldPoint({at.x, at.y, 10});
            target = {world.x, world.y};
            hasTarget = true;
        }
    Snake_Swipe swipe = SnakeGame_SwipeManager::Current();
    if (swipe != Snake_Swipe::None)
        hasTarget = false;  // the child's own swipe wins over a tapped place
    else
        swipe = TowardTarget();
    if (steering.Turn(swipe)) {
        Move();
        Face();
    }
    const Snake_Board board{x};
    // Wrapping here rather than in Move covers the steps of FixedUpdate as well as the one a turn
    // makes.
    const Vector2 head = board.Wrap(HeadPosition());
    transform()->SetPosition({head.x, head.y, 0});
}

void SnakeGame_PlayerBehavior::Grow() {
    if (numOfSegment >= SnakeGame_Rules::MAX_ADDED_SEGMENTS || _segment.empty()) return;
    GameObject* part =
        Instantiate(segmentPrefab, segmentContainer ? segmentContainer->transform() : nullptr);
    const float size = Snake_Board{x}.SegmentWorldSize();
    part->transform()->SetLocalScale({size, size, 1});
    // The new part starts on top of the tail and stays there during the next Move while the old
    // tail advances, which opens the gap.
    part->transform()->SetPosition(_segment.back() ? _segment.back()->transform()->position()
                                                   : transform()->position());
    _segment.emplace_back(part);
    ++numOfSegment;
}

// Handles the head's side of a touch only; the letter calls Eat and the obstacle shows its burst
// from their own handlers.
void SnakeGame_PlayerBehavior::OnTriggerEnter2D(Collider2D& other) {
    GameObject* go = other.gameObject();
    if (go->CompareTag("Latter")) {
        if (SnakeGame_FoodBehavior::canGrow) Grow();
    } else if (go->CompareTag("Segment")) {
        if (gameMan) gameMan->Snake_Hit();
    } else if (go->CompareTag("Obstacles")) {
        if (gameMan) gameMan->Obstacle_Hit(go);
    }
}

}  // namespace rubo
