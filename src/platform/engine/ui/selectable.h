// Interactive widgets with a colour transition: Selectable, Button, Toggle, Slider.
#pragma once

#include <functional>

#include "platform/engine/event.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    Selectable() = default;
    Selectable(const Selectable& o)
        : Behaviour(o),
          interactable(o.interactable),
          targetGraphic(o.targetGraphic),
          colors(o.colors) {}

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // taken from the object's own graphic when left empty
    ColorBlock colors;

    // Interactable, active, and not inside a non-interactable canvas group.
    bool IsInteractable() const;
    State currentState() const;

    void Awake() override;
    void LateUpdate() override { ApplyTransition(); }
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void ApplyTransition();

protected:
    bool pressed_ = false;
    bool hovered_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Clicks as a tap would, when interactable.
    void Press();

    // Heard before the listeners of every click (the app's click sound); empty for none.
    static void SetClickFeedback(std::function<void(Button&)> feedback);
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& o)
        : Selectable(o), graphic(o.graphic), onValueChanged(o.onValueChanged), isOn_(o.isOn_) {}

    Ref<Graphic> graphic;  // the check mark, shown while on
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void LateUpdate() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    bool isOn_ = true;
};

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Slider() = default;
    Slider(const Slider& o)
        : Selectable(o),
          minValue(o.minValue),
          maxValue(o.maxValue),
          wholeNumbers(o.wholeNumbers),
          direction(o.direction),
          fillRect(o.fillRect),
          handleRect(o.handleRect),
          onValueChanged(o.onValueChanged),
          value_(o.value_) {}

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to min..max (rounded with wholeNumbers); listeners hear only real changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void LateUpdate() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    float Clean(float v) const;
    bool Horizontal() const;
    // Whether the value grows towards the left or the bottom (a horizontal direction is
    // mirrored in a right-to-left canvas).
    bool Reversed() const;
    void SetFromPointer(Vector2 screen);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine
