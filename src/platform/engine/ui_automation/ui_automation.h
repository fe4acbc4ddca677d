// What automation and dumps see of the user interface, the animator and pictures.
//
// InstallUiAutomation() registers DumpRegistry hooks (once; later calls do nothing):
//   - every object under a canvas gets "widget" (its most specific widget type), "visible"
//     and "screenRect" ([x, y, width, height] in screen pixels, the part that can be seen);
//   - Text widgets their "text" (an input field its displayed text), Image "sprite",
//     "color" and "fillAmount", selectables "interactable", Slider "value", Toggle "isOn",
//     Dropdown "value" and "caption", CanvasGroup "alpha", Animator an "animator" object
//     (state, parameters, the last played states);
//   - a press on a user-interface object lands at the centre of its visible rectangle;
//   - typing into an object (or a child of one) with an InputField focuses the field, sets
//     its text and ends the edit, as a child typing and pressing Return would.
//
// An object is visible when what a child sees shows it: active, not under a disabled canvas,
// a transparent canvas group or an object scaled to zero, and at least partly inside the
// screen and the masks above it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class GameObject;

void InstallUiAutomation();

namespace ui_automation {

enum class Seen { NotUi, Hidden, Shown };

// Whether a user-interface object can be seen; `visibleRect` receives the visible part of
// its rectangle (screen pixels) when it is shown.
Seen Visibility(GameObject& go, Rect* visibleRect = nullptr);

// The first object drawn above the text of `go` that hides part of it (a graphic that is seen,
// not transparent, not inside the text's own object, over more than a sliver of the part of
// the rectangle its lines take), or nullptr when the text is seen whole or `go` shows no text.
GameObject* CoveringObject(GameObject& go);

// The paths of the controls a child can tap now (shown, interactable buttons, toggles, sliders,
// drop-downs and input fields) whose rectangle on screen is under `minSide` pixels on a side.
std::vector<std::string> SmallTapTargets(float minSide);

// The hook behind `type`: false when neither the object nor an ancestor is an input field,
// or the field does not take input (not interactable).
bool TypeInto(GameObject& go, const std::string& text);

}  // namespace ui_automation

}  // namespace engine
