/*
 * Scrolls a content rectangle under a view by drag, glide or a requested position, and reports
 * where it ends up. Drags and glides go through MoveContent, which applies a step and then
 * corrects it by ClampOffset, while SetNormalizedPosition writes the position directly. Bounds are
 * measured anew for each use. OnDrag builds up velocity_, which LateUpdate spends once the drag is
 * over, and NotifyIfMoved filters out repeated positions for all of them.
 */
#include "platform/engine/ui/scroll_rect.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject() ? gameObject()->rectTransform() : nullptr;
}

bool ScrollRect::GetBounds(Bounds& view, Bounds& contentBounds) const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return false;
    // anchoredPosition moves the content in its parent's space, so distances measured there can be
    // added to it unchanged.
    Transform* space = c->parent();
    auto toSpace = [&](const RectTransform* rt, Bounds& b) {
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        // The box starts inside out so that the first corner replaces both ends. Taking all four
        // corners also covers a rotated rectangle.
        b.min = {1e30f, 1e30f};
        b.max = {-1e30f, -1e30f};
        for (auto& w : corners) {
            Vector3 p = space ? space->InverseTransformPoint(w) : w;
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
    };
    toSpace(v, view);
    toSpace(c, contentBounds);
    return true;
}

Vector2 ScrollRect::ClampOffset() const {
    Bounds view, cb;
    if (movementType == MovementType::Unrestricted || !GetBounds(view, cb)) return {};
    Vector2 pivot = content->pivot;
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        auto get = [axis](Vector2 v) { return axis == 0 ? v.x : v.y; };
        float vmin = get(view.min), vmax = get(view.max);
        float cmin = get(cb.min), cmax = get(cb.max);
        // Content smaller than the view is treated as view-sized around its pivot, so it
        // rests at the start of the view instead of floating anywhere inside it.
        float viewSize = vmax - vmin, contentSize = cmax - cmin;
        // For a view from 0 to 100 and content from 30 to 90 with pivot 1, the missing 40 goes
        // below, giving -10 to 90. The offset is then 10 and the upper edges meet.
        if (contentSize < viewSize) {
            float extra = viewSize - contentSize;
            float p = get(pivot);
            cmin -= extra * p;
            cmax += extra * (1 - p);
        }
        float o = 0;
        // The content is now at least as long as the view, so closing a gap at one end cannot open
        // one at the other.
        if (cmin > vmin)
            o = vmin - cmin;
        else if (cmax < vmax)
            o = vmax - cmax;
        (axis == 0 ? offset.x : offset.y) = o;
    }
    return offset;
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    c->anchoredPosition += delta;
    // Measured after the step, so the correction covers an overshoot as well as content that has
    // changed size.
    Vector2 fix = ClampOffset();
    // A locked axis gets no correction either and stays where it was put.
    if (!horizontal) fix.x = 0;
    if (!vertical) fix.y = 0;
    c->anchoredPosition += fix;
    // Stop gliding against a limit.
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
}

Vector2 ScrollRect::ScreenToParentDelta(Vector2 screenDelta) const {
    Transform* space = content ? content->parent() : nullptr;
    if (!space) return screenDelta;
    // The direction keeps its length in world units, so the scale is divided out separately: under
    // a parent scaled by 2, a drag of 30 moves the content by 15.
    Vector3 local = space->InverseTransformDirection({screenDelta.x, screenDelta.y, 0});
    Vector3 s = space->lossyScale();
    return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0};
}

namespace {
// Along one axis: the view's start, the content's start and how far the content can travel.
struct AxisSpan {
    float viewMin, contentMin, range;
};
// A template because Bounds is private to ScrollRect and cannot be named here, only deduced.
template <class B>
AxisSpan Span(const B& view, const B& cb, int axis) {
    auto get = [axis](Vector2 v) { return axis == 0 ? v.x : v.y; };
    return {get(view.min), get(cb.min),
            (get(cb.max) - get(cb.min)) - (get(view.max) - get(view.min))};
}
}  // namespace

Vector2 ScrollRect::normalizedPosition() const {
    Bounds view, cb;
    if (!GetBounds(view, cb)) return {};
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        // Content 300 long in a view of 100 has a range of 200; starting 50 before the view, it is
        // at 50 / 200 = 0.25. Content that fits reports 0.
        AxisSpan s = Span(view, cb, axis);
        (axis == 0 ? out.x : out.y) = s.range > 0 ? (s.viewMin - s.contentMin) / s.range : 0;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Bounds view, cb;
    RectTransform* c = content.get();
    if (!GetBounds(view, cb)) return;
    // The horizontal and vertical switches are not consulted here; they restrict MoveContent only.
    for (int axis = 0; axis < 2; ++axis) {
        AxisSpan s = Span(view, cb, axis);
        if (s.range <= 0) continue;
        float target = Mathf::Clamp01(axis == 0 ? p.x : p.y);
        (axis == 0 ? c->anchoredPosition.x : c->anchoredPosition.y) +=
            s.viewMin - target * s.range - s.contentMin;
    }
    // A glide left running would carry the content away from the requested position.
    velocity_ = {};
    NotifyIfMoved();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    // The other axis is read and written back, so the glide stops on both.
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::NotifyIfMoved() {
    Vector2 p = normalizedPosition();
    if (p == lastNotified_) return;
    // Stored before the listeners run, so one that sets the same position again does not cause
    // endless calls.
    lastNotified_ = p;
    onValueChanged.Invoke(p);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    if (!dragging_ && inertia && velocity_.sqrMagnitude() > 1e-4f && dt > 0) {
        // The power makes the decay independent of frame rate: two frames of half a second slow
        // the content as much as one of a full second.
        velocity_ *= std::pow(decelerationRate, dt);
        if (velocity_.magnitude() < 1) velocity_ = {};
        MoveContent(velocity_ * dt);
    } else if (!dragging_) {
        MoveContent({});  // content resized by layout may need pulling back
    }
    NotifyIfMoved();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& data) {
    // OnDisable clears the flag, so the remainder of an interrupted drag is ignored.
    if (!dragging_) return;
    Vector2 delta = ScreenToParentDelta(data.delta);
    Vector2 before = content ? content->anchoredPosition : Vector2{};
    MoveContent(delta);
    float dt = Time::unscaledDeltaTime();
    if (content && dt > 0) {
        // Uses the distance left after clamping, not the pointer's, so pulling against a limit
        // builds up no speed.
        Vector2 moved = (content->anchoredPosition - before) / dt;
        // Smoothed so that one uneven frame does not decide the fling.
        velocity_ = Vector2::Lerp(velocity_, moved, 0.5f);
    }
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

}  // namespace engine
