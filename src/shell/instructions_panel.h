// A pop-up line of instruction or praise that games show over their play area.
#pragma once

#include <string>

#include "platform/engine/animation/animator.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class InstructionsPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::Text> myRtlTxt;

    static inline const std::string OPEN_STATE = "InstructionPanelOpen";
    static inline const std::string CLOSE_STATE = "InstructionPanelClose";

    // Sets the line, then opens the panel at the end of the frame.
    void ShowPopUp(const std::string& instructionTxt);
    void ShowPopUp() {}
    void ShowUpDown();

private:
    engine::Routine OpenAtEndOfFrame();
};

}  // namespace rubo
