/*
 * Relays an animation event by name: the constructor registers AutoLogin as a message, and
 * AutoLogin sends SWITCH_MESSAGE to the controller's game object, so this class needs no concrete
 * controller type.
 */
#include "shell/canvas_animator_handler.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace rubo {

CanvasAnimatorHandler::CanvasAnimatorHandler() {
    DefineMessage("AutoLogin", &CanvasAnimatorHandler::AutoLogin);
}

void CanvasAnimatorHandler::AutoLogin() {
    if (!authentificationHandler) {
        engine::Debug::LogWarning("intro animation ended without a sign-in controller");
        return;
    }
    authentificationHandler->gameObject()->SendMessage(SWITCH_MESSAGE, true);
}

}  // namespace rubo
