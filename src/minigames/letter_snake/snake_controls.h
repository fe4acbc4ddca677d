// How the child steers the letter snake, and the snake itself. SnakeGame_SwipeManager turns
// the pointer into one-frame swipe flags (the arrow keys and W A S D swipe too, and a tap
// that is no swipe gives the place the child tapped). SnakeGame_PlayerBehavior is the head:
// it moves the body one grid step per physics step, turns by quarter turns on a swipe or
// toward a tapped place, wraps at the board's edges, grows on a right letter and reports hits.
#pragma once

#include <vector>

#include "minigames/letter_snake/letter_snake_rules.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class SnakeGame_Game_Manager;

class SnakeGame_SwipeManager : public engine::Behaviour {
public:
    static constexpr float SWIPE_PIXELS = 100;
    // Each true for one frame.
    static inline bool tap = false, swipeLeft = false, swipeRight = false, swipeUp = false,
                       swipeDown = false;
    // A press released without a swipe, and where (screen pixels).
    static inline bool tapReleased = false;
    static inline engine::Vector2 tapPosition;

    bool isDraging = false;
    engine::Vector2 startTouch, swipeDelta;

    void Update() override;
    static Snake_Swipe Current();
    static void ResetStatics();

private:
    bool swiped_ = false;
};

class SnakeGame_PlayerBehavior : public engine::Behaviour {
public:
    // Process-wide: the screen's aspect ratio and the tutorial's pause.
    static inline float x = 16.0f / 9.0f;
    static inline bool isPaused = false;

    Snake_Steering steering;
    std::vector<engine::Ref<engine::GameObject>> _segment;  // head first
    int32_t snakeLenth = SnakeGame_Rules::START_LENGTH;
    int32_t numOfSegment = 0;
    engine::Prefab segmentPrefab;
    engine::Ref<engine::GameObject> segmentContainer;
    engine::Prefab expotionEffect;
    engine::Ref<engine::Button> tutorialButton, exitButton;
    engine::Ref<SnakeGame_Game_Manager> gameMan;
    // A tapped place the head is turning toward, while `hasTarget`.
    bool hasTarget = false;
    engine::Vector2 target;

    static float Compute_X();
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void PauseGame() { isPaused = true; }
    void PlayGame() { isPaused = false; }
    // One grid step: every part takes the place of the one before it, the head steps on.
    void Move();
    void Grow();
    engine::Vector2 HeadPosition() const;

private:
    bool CanSteer() const;
    Snake_Swipe TowardTarget();
    void Face();
};

}  // namespace rubo
