/*
 * Turns presses on the cube into taps and quarter turns. A press notes its world x if input is
 * being taken, and Game_110_Rules sorts its release into a tap, which asks the manager to judge
 * the answer, or a swipe, which starts a turning coroutine and moves the manager's face index on.
 * canRotate is false from the start of a turn to its end, so presses in between do not count.
 */
#include "minigames/shadow_cube/game_110_cube_rotator.h"

#include <algorithm>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/shadow_cube/game_110_game_manager.h"
#include "minigames/shadow_cube/shadow_cube_rules.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace rubo {

using namespace engine;

bool Game_110_Cube_Rotator::Takes_Input() const {
    return canRotate && gameMan && gameMan->Is_Question_Open();
}

float Game_110_Cube_Rotator::Pointer_World_X() const {
    Camera* cam = Camera::main();
    if (!cam) return 0;
    const Vector2 pointer = Input::mousePosition();
    const Transform* eye = cam->transform();
    // ScreenToWorldPoint needs the distance along the view axis: under a perspective camera the
    // same pixel lies at another x at another depth, so the cube's own depth is used.
    const float depth = Vector3::Dot(transform()->position() - eye->position(), eye->forward());
    return cam->ScreenToWorldPoint({pointer.x, pointer.y, depth}).x;
}

void Game_110_Cube_Rotator::OnMouseDown() {
    Press_At(Pointer_World_X());
}

void Game_110_Cube_Rotator::OnMouseUp() {
    Release_At(Pointer_World_X());
}

void Game_110_Cube_Rotator::Press_At(float worldX) {
    pressed_ = Takes_Input();
    if (pressed_) pressedXPos = worldX;
}

void Game_110_Cube_Rotator::Release_At(float worldX) {
    // A release counts only after a press that counted.
    if (!pressed_ || !Takes_Input()) return;
    pressed_ = false;
    Play_Game_Effect(myAudioSource, rotateAudioClip, Game_110_Game_Over_Manager::sfxOn);
    switch (Game_110_Rules::Release_Of(pressedXPos, worldX)) {
        case Game_110_Rules::Release::Tap:
            gameMan->Check_The_Answer();
            break;
        case Game_110_Rules::Release::TurnLeft:
            Rotate(false);
            Rotate_Left();
            break;
        case Game_110_Rules::Release::TurnRight:
            Rotate(true);
            Rotate_Right();
            break;
    }
}

void Game_110_Cube_Rotator::Rotate_Left() {
    gameMan->faceIndexShowen = Game_110_Rules::Face_After_Turn(
        gameMan->faceIndexShowen, static_cast<int>(gameMan->cubeSidesImgs.size()), false);
}

void Game_110_Cube_Rotator::Rotate_Right() {
    gameMan->faceIndexShowen = Game_110_Rules::Face_After_Turn(
        gameMan->faceIndexShowen, static_cast<int>(gameMan->cubeSidesImgs.size()), true);
}

void Game_110_Cube_Rotator::Rotate(bool isRotatingRight) {
    canRotate = false;
    const float sign = isRotatingRight ? 1.0f : -1.0f;
    if (gameMan) gameMan->Show_Faces(true);
    StartCoroutine(Turn(angle_ + sign * 90, sign));
}

Routine Game_110_Cube_Rotator::Turn(float target, float sign) {
    float total = 0;
    while (total < 90) {
        // The last step is cut to what is left: at 89 degrees a step of 1.6 becomes 1. At 100
        // degrees per second a quarter takes 0.9 seconds.
        const float step = std::min(rotSpeedValue * Time::deltaTime(), 90 - total);
        transform()->Rotate({0, sign * step, 0}, true);
        total += step;
        if (total < 90) co_await NextFrame();
    }
    // Set from the exact target, so that rounding in the summed steps cannot build up over many
    // turns.
    angle_ = target;
    transform()->SetLocalRotation(Quaternion::Euler(0, angle_, 0));
    canRotate = true;
    if (gameMan) gameMan->Show_Faces(false);
}

}  // namespace rubo
