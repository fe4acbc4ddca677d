/*
 * Sets the instruction text, then plays the open state at the end of the frame; closing plays its
 * state at once.
 */
#include "shell/instructions_panel.h"

namespace rubo {

void InstructionsPanel::ShowPopUp(const std::string& instructionTxt) {
    if (myRtlTxt) myRtlTxt->text = instructionTxt;
    StartCoroutine(OpenAtEndOfFrame());
}

engine::Routine InstructionsPanel::OpenAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    // Checked after the wait, since the animator can be gone by then.
    if (myAnim) myAnim->Play(OPEN_STATE);
}

void InstructionsPanel::ShowUpDown() {
    if (myAnim) myAnim->Play(CLOSE_STATE);
}

}  // namespace rubo
