/*
 * Restarts an animator state from its beginning on request, doing nothing when no animator is set,
 * and reloads the active scene by name.
 */
#include "ar/robot.h"

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace rubo::ar {

using namespace engine;

void RobotPlayer::WaveAnimation() {
    if (myAnim) myAnim->Play(ANIM_IDLE, -1, 0);
}

void RobotPlayer::ZigZagAnimation() {
    if (myAnim) myAnim->Play(ANIM_ZIGZAG_DANCE, -1, 0);
}

void RobotPlayer::ResetLevel() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

}  // namespace rubo::ar
