/*
 * Gives the quiz activities the pointer in a board's local units and one way to switch confirm
 * buttons. Without a board the raw screen position comes back.
 */
#include "minigames/quiz_activities/quiz_pointer.h"

#include "platform/engine/input.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

using namespace engine;

Vector2 Pointer_On(const Transform* board) {
    const Vector2 screen = Input::mousePosition();
    if (!board) return screen;
    const Vector3 local = board->InverseTransformPoint({screen.x, screen.y, 0});
    return {local.x, local.y};
}

void Set_Confirm_Enabled(Button* button, bool enabled) {
    if (!button) return;
    button->interactable = enabled;
    // The fade touches the button's own Image; a button without one still changes its interactable
    // state.
    if (auto* image = button->GetComponent<Image>()) image->color.a = enabled ? 1.0f : 0.5f;
}

}  // namespace rubo
