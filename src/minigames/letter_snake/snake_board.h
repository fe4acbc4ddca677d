// What lies on the letter snake's board: the letters (SnakeGame_FoodBehavior, eaten by the
// head), the obstacles, the short burst shown where something was eaten or hit, the scale
// rule of the smaller pieces, and the ring that marks the letter to eat next.
#pragma once

#include "platform/engine/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/text_mesh.h"

namespace rubo {

class SnakeGame_Game_Manager;

class SnakeGame_FoodBehavior : public engine::Behaviour {
public:
    static inline bool canGrow = false;  // the last letter eaten was right

    int32_t reference = 0;  // the letter's place in the word, 0 = first in reading order
    engine::Ref<engine::TextMesh> Mytext;
    engine::Ref<engine::Animator> myAnim;
    engine::Vector2 foodGridPosition;
    engine::Prefab expotionEffect;
    engine::Ref<SnakeGame_Game_Manager> gameMan;

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class SnakeGame_Obstacle : public engine::Behaviour {
public:
    engine::Prefab expotionEffect;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// Gives its object the smaller pieces' scale for the screen's aspect ratio.
class SnakeGame_LocalScale : public engine::Behaviour {
public:
    void Awake() override;
};

// A burst that grows and fades at its place, then waits to be removed.
class SnakeGame_Effect : public engine::Behaviour {
public:
    static constexpr float LIFETIME = 10;
    void Update() override;

private:
    float age_ = 0;
};

// Shows `ring` over the letter to eat next while a level runs.
class SnakeGame_Next_Marker : public engine::Behaviour {
public:
    engine::Ref<SnakeGame_Game_Manager> gameMan;
    engine::Ref<engine::GameObject> ring;
    void LateUpdate() override;
};

// Shows a copy of `effect` at `at`, removed after SnakeGame_Effect::LIFETIME seconds.
void Show_Effect(const engine::Prefab& effect, engine::Vector3 at);

}  // namespace rubo
