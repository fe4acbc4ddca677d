/*
 * Turns pointer events into tints, clicks, on/off switches and slider values. Selectable stores
 * only whether it is pressed or hovered and derives the visible state on demand, so its handlers
 * change a flag and then reapply the tint. Button, Toggle and Slider check IsInteractable before
 * acting on a pointer. The notifying setters of Toggle and Slider update value and visuals before
 * calling listeners, and LateUpdate brings the visuals back in line every frame.
 */
#include "platform/engine/ui/selectable.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"

namespace engine {

// ---- Selectable ----

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && ui_detail::GroupsAllowInteraction(gameObject());
}

Selectable::State Selectable::currentState() const {
    // The order of the tests is the priority: disabled hides a press, and a press hides a hover.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTransition();
}

void Selectable::OnDisable() {
    // Without this, a press or hover from before would show again on re-enabling.
    pressed_ = hovered_ = false;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    switch (currentState()) {
        case State::Normal:
            g->SetTint(colors.normalColor);
            break;
        case State::Highlighted:
            g->SetTint(colors.highlightedColor);
            break;
        case State::Pressed:
            g->SetTint(colors.pressedColor);
            break;
        case State::Disabled:
            g->SetTint(colors.disabledColor);
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press that starts while interaction is blocked is not remembered, so the control does not
    // look pressed if it is unblocked under a held pointer. Hovering is recorded either way.
    pressed_ = IsInteractable();
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTransition();
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

namespace {
std::function<void(Button&)>& ClickFeedback() {
    // One callback shared by all buttons. As a local static it is built on first use, so static
    // initialisers elsewhere may set it.
    static std::function<void(Button&)> feedback;
    return feedback;
}
}  // namespace

void Button::SetClickFeedback(std::function<void(Button&)> feedback) {
    ClickFeedback() = std::move(feedback);
}

void Button::Press() {
    if (!IsInteractable()) return;
    // Runs ahead of onClick, so the feedback sees the button before a click listener can change
    // it.
    if (auto& feedback = ClickFeedback()) feedback(*this);
    onClick.Invoke();
}

// ---- Toggle ----

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (Graphic* g = graphic.get()) g->SetEnabled(on);
}

void Toggle::SetIsOn(bool on) {
    // Stops a listener that sets the same value again from looping.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    // isOn_ decides: a graphic switched elsewhere, or assigned after the value was set, is
    // corrected here.
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn_) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

// ---- Slider ----

float Slider::Clean(float v) const {
    // The limits may be given in either order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN never equals the stored value, so letting it through would make SetValue notify on every
    // call. Infinities of both signs also become the lower limit.
    if (!std::isfinite(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float cleaned = Clean(v);
    // Compares the cleaned value: at a maximum of 10, SetValue(15) on a value of 10 notifies
    // nobody.
    if (cleaned == value_) return;
    value_ = cleaned;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float t) {
    // Also works with swapped limits: from 10 to 0, t = 0.25 gives 10 - 2.5 = 7.5.
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Keeps a value set before the limits changed inside them.
    if (Clean(value_) != value_) SetValue(value_);
    // Repeated without a value change because the limits, the direction or the assigned rectangles
    // may have changed.
    UpdateVisuals();
}

bool Slider::Horizontal() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
}

bool Slider::Reversed() const {
    if (!Horizontal()) return direction == Direction::TopToBottom;
    // Two flips cancel out: a RightToLeft slider in a right-to-left canvas fills from the left.
    // Vertical sliders ignore the canvas direction.
    return (direction == Direction::RightToLeft) != IsRightToLeft(gameObject());
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    const bool horizontal = Horizontal();
    const bool reversed = Reversed();
    int axis = horizontal ? 0 : 1;
    auto setAxis = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn = fill->anchorMin, mx = fill->anchorMax;
        // Anchors are fractions of the parent, so the fill follows a resize by itself. A t of 0.3
        // spans 0 to 0.3, or 0.7 to 1 when reversed.
        setAxis(mn, reversed ? 1 - t : 0);
        setAxis(mx, reversed ? 1 : t);
        fill->anchorMin = mn;
        fill->anchorMax = mx;
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed ? 1 - t : t;
        Vector2 mn = handle->anchorMin, mx = handle->anchorMax;
        // Both anchors share one point, so the handle moves along the axis without being
        // stretched.
        setAxis(mn, at);
        setAxis(mx, at);
        handle->anchorMin = mn;
        handle->anchorMax = mx;
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    RectTransform* area = gameObject()->rectTransform();
    // The handle's anchors are fractions of its parent, so the pointer is measured against that
    // same rectangle; without a handle the slider's own is used.
    if (RectTransform* h = handleRect.get())
        if (auto* p = dynamic_cast<RectTransform*>(h->parent())) area = p;
    if (!area) return;
    Vector3 local = area->InverseTransformPoint({screen.x, screen.y, 0});
    Rect r = area->rect();
    const bool horizontal = Horizontal();
    const bool reversed = Reversed();
    // r.x is the left edge in local space: with r.x = -100, width 200 and local.x = -50, t is 50 /
    // 200 = 0.25. An area without extent gives 0 instead of dividing by zero.
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The value jumps to the pointer on the press itself, before any drag.
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked on each event, so a slider that gets blocked in the middle of a drag stops
    // following.
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine
