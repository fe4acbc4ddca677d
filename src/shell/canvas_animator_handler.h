// Receives the end event of the sign-in intro animation and hands it to the sign-in
// controller, which then moves on when the connection succeeded.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace rubo {

class CanvasAnimatorHandler : public engine::Behaviour {
public:
    CanvasAnimatorHandler();

    // The sign-in controller; it receives the named message below.
    engine::Ref<engine::Behaviour> authentificationHandler;
    static inline const std::string SWITCH_MESSAGE = "SwitchSceneIfConnectionSuccessful";

    void AutoLogin();
};

}  // namespace rubo
