// The robot on its picture target: it waves or dances a zigzag on request; the scene can be
// started again.
#pragma once

#include <string>

#include "platform/engine/animation/animator.h"

namespace rubo::ar {

class RobotPlayer : public engine::Behaviour {
public:
    static inline const std::string ANIM_IDLE = "Idle";
    static inline const std::string ANIM_ZIGZAG_DANCE = "ZigZag Dance";

    engine::Ref<engine::Animator> myAnim;

    void WaveAnimation();
    void ZigZagAnimation();
    void ResetLevel();
};

}  // namespace rubo::ar
