// A planet of the planet pairs, dim until its pair reaches it ("Planet_Reveal"); and the
// generator of the stars drifting behind the board, each group a 2D physics body.
#pragma once

#include "platform/engine/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rubo {

class Game_000370_Planet : public engine::Behaviour {
public:
    static inline const std::string PLANET_REVEAL = "Planet_Reveal";
    engine::Ref<engine::Animator> myAnim;
    bool isRevealed = false;

    void Reveal();
};

class Game_000370_Stars_Generator : public engine::Behaviour {
public:
    engine::Prefab stars;  // a group of stars with its 2D physics body
    float every = 10;      // seconds between two groups
    float lifetime = 50;   // seconds a group lives
    float speed = 1;       // world units a second, to the left

    void Start() override;

private:
    engine::Routine Generate();
};

}  // namespace rubo
