// Process-wide state of the child-facing shell read by several screens: the sound switch.
#pragma once

namespace rubo {

struct UIHandlerState {
    // Whether sounds may play; stored under "Sound_Enabled".
    static inline bool isSoundOn = true;
};

}  // namespace rubo
