// Process-wide state of the child-facing shell that screens below it read: the sound switch.
// UIHandler (shell/ui) derives from it, so UIHandler::isSoundOn is this one flag.
#pragma once

namespace rubo {

struct UIHandlerState {
    // Whether sounds may play; stored under "Sound_Enabled".
    static inline bool isSoundOn = true;
};

}  // namespace rubo
