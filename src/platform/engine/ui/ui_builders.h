// Short-hands for scene builders: one call per widget, with the usual children made.
//
//   Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
//   Image* panel = ui::MakePanel(canvas, "AlertPanel", Color{0, 0, 0, 0.6f});
//   Text* msg = ui::MakeText(panel, "msgTxt", "مرحبا", 48, {0, 100}, {900, 200});
//   Button* ok = ui::MakeButton(panel, "OkBtn", "حسنا", {0, -200}, {300, 120});
//   ok->onClick.AddPersistentListener(alert, &AlertPanel::OkBtn);
//
// Positions are anchored positions from the parent's centre, sizes in canvas units of the
// canvas's reference resolution.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/selectable.h"

namespace engine::ui {

// Anything that can stand as a parent: a transform, an object or one of its components.
struct Parent {
    Transform* transform = nullptr;
    Parent(Transform* t) : transform(t) {}                                   // NOLINT
    Parent(GameObject* go) : transform(go ? go->transform() : nullptr) {}    // NOLINT
    Parent(const Component* c) : transform(c ? c->transform() : nullptr) {}  // NOLINT
};

// A root canvas scaled from `referenceResolution` to the screen.
Canvas* MakeCanvas(const std::string& name, Vector2 referenceResolution = {1920, 1080},
                   int sortingOrder = 0, float matchWidthOrHeight = 0.5f);

// A user-interface object with a RectTransform at `position` (from the parent's centre).
GameObject* MakeObject(Parent parent, const std::string& name, Vector2 position = {},
                       Vector2 size = {100, 100});

// Placement helpers.
void Place(RectTransform* rt, Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
           Vector2 sizeDelta, Vector2 pivot = {0.5f, 0.5f});
void Stretch(RectTransform* rt, float inset = 0);
// Puts a back or close button in its one place on every screen: the top corner where reading
// starts (the top right in a right-to-left canvas), 30 units in from both edges.
void PlaceBackButton(RectTransform* rt, Vector2 size = {150, 150});

Image* MakeImage(Parent parent, const std::string& name, Color color, Vector2 position = {},
                 Vector2 size = {100, 100});
Image* MakeImage(Parent parent, const std::string& name, std::shared_ptr<Sprite> sprite,
                 Vector2 position = {}, Vector2 size = {100, 100}, bool preserveAspect = true);
// A full-size coloured panel stretched over its parent.
Image* MakePanel(Parent parent, const std::string& name, Color color = Color::white());

Text* MakeText(Parent parent, const std::string& name, const std::string& text, float fontSize = 40,
               Vector2 position = {}, Vector2 size = {600, 100}, Color color = Color::black());

// A button with a background image and a "Text" child holding `label` (none when empty).
Button* MakeButton(Parent parent, const std::string& name, const std::string& label,
                   Vector2 position = {}, Vector2 size = {300, 100},
                   Color background = Color::white(), float fontSize = 40);
Button* MakeButton(Parent parent, const std::string& name, std::shared_ptr<Sprite> sprite,
                   Vector2 position = {}, Vector2 size = {150, 150});

// Background image, "Text" and "Placeholder" children.
InputField* MakeInputField(Parent parent, const std::string& name, const std::string& placeholder,
                           Vector2 position = {}, Vector2 size = {600, 100}, float fontSize = 40);

// "Background", "Fill Area/Fill" and "Handle Slide Area/Handle".
Slider* MakeSlider(Parent parent, const std::string& name, float minValue, float maxValue,
                   float value, Vector2 position = {}, Vector2 size = {500, 40});

// "Background/Checkmark" and an optional "Label".
Toggle* MakeToggle(Parent parent, const std::string& name, bool isOn, const std::string& label = {},
                   Vector2 position = {}, Vector2 size = {80, 80});

// Background image with a "Label" caption.
Dropdown* MakeDropdown(Parent parent, const std::string& name,
                       const std::vector<std::string>& options, Vector2 position = {},
                       Vector2 size = {500, 100}, float fontSize = 40);

// "Viewport" (clipping) holding "Content" anchored at the top-left; give the content a layout
// group and a ContentSizeFitter, or size it by hand.
ScrollRect* MakeScrollView(Parent parent, const std::string& name, Vector2 position, Vector2 size,
                           bool horizontal, bool vertical, Color background = Color::clear());

}  // namespace engine::ui
