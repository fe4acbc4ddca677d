// The cube's input: a press and its release on the cube's collider. A release near its press
// is a tap that chooses the face turned to the child; a swipe turns the cube a quarter about
// its up axis. Presses count only while a question is open and the cube is not turning.
#pragma once

#include <string>

#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"

namespace rubo {

class Game_110_Game_Manager;

class Game_110_Cube_Rotator : public engine::Behaviour {
public:
    static inline const std::string WRONG_STATE = "cubeWrongAnimation";

    engine::Ref<Game_110_Game_Manager> gameMan;
    float rotSpeedValue = 100;  // degrees per second
    bool canRotate = true;
    float pressedXPos = 0;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr rotateAudioClip;
    engine::Ref<engine::Animator> myAnim;

    void OnMouseDown() override;
    void OnMouseUp() override;
    // The same at world x positions (what the pointer events do with the pointer's x).
    void Press_At(float worldX);
    void Release_At(float worldX);
    void Rotate_Left();
    void Rotate_Right();
    void Rotate(bool isRotatingRight);
    // The cube's turn about its up axis, in degrees (0 at the start, a multiple of 90 at rest).
    float Angle() const { return angle_; }

private:
    bool Takes_Input() const;
    float Pointer_World_X() const;
    engine::Routine Turn(float target, float sign);
    bool pressed_ = false;
    float angle_ = 0;
};

}  // namespace rubo
