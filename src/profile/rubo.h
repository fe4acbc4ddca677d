// The mascot: his body with two picture layers on top, the worn upper-body accessory (hats,
// glasses, scarves) and lower-body accessory (shirts, shoes), chosen from the child record.
// Any scene's chooser raises `isSkinChanged`; the mascot of the current scene redresses on its
// next frame and plays "NewClothes". He talks while the scene's voice speaks a line.
#pragma once

#include "platform/engine/animation/animator.h"
#include "platform/engine/component.h"
#include "profile/sprite_resolver.h"

namespace rubo {

class Rubo : public engine::Behaviour {
public:
    engine::Ref<SpriteResolver> upperAccessory, downAccessory;
    engine::Ref<engine::Animator> myAnim;
    static inline bool isSkinChanged = false;

    void OnAttached() override;
    void Awake() override { ChangeMySkin(); }
    void Update() override;

    void ChangeMySkin();
    void Talk() { isTalking_ = true; }
    void Shut_Up() { isTalking_ = false; }
    bool isTalking() const { return isTalking_; }

private:
    bool isTalking_ = false;
    bool wasSpeaking_ = false;
};

}  // namespace rubo
