// One thing on the hook collector's field: an item of a kind (its name is the kind's number) or
// a rock ("Rock"). It grows from nothing to its own size, catchable once it has nearly grown.
// A short-lived effect (fireworks, a breaking rock, an explosion) grows and fades where the hook
// was.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/rendering/sprite_renderer.h"

namespace rubo {

class Game_000110_Collectable : public engine::Behaviour {
public:
    static inline const std::string ROCK_NAME = "Rock";

    std::string myName;
    float weight = 1;
    engine::Ref<engine::SpriteRenderer> mySpriteRendrer;
    engine::Ref<engine::Collider2D> myCollider;
    engine::Vector2 initScale{1, 1};

    bool isRock() const { return myName == ROCK_NAME; }
    // Still growing (not catchable yet).
    bool isAppearing() const { return appearing_; }

    void Awake() override;
    void Update() override;

private:
    bool appearing_ = true;
};

class Game_000110_Effect : public engine::Behaviour {
public:
    static constexpr float LIFETIME = 3;
    void Update() override;

private:
    float age_ = 0;
};

}  // namespace rubo
