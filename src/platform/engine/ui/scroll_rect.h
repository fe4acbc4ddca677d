// A scroll area: dragging moves `content` inside `viewport` (its own rectangle when unset),
// which clips the content. Clamped movement keeps the content covering the viewport.
#pragma once

#include "platform/engine/event.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/event_system.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    uint16_t uiRole() const override { return kUiScrollRect; }
    enum class MovementType { Unrestricted, Clamped };
    ScrollRect() = default;
    ScrollRect(const ScrollRect& o)
        : Behaviour(o),
          content(o.content),
          viewport(o.viewport),
          horizontal(o.horizontal),
          vertical(o.vertical),
          movementType(o.movementType),
          inertia(o.inertia),
          decelerationRate(o.decelerationRate),
          onValueChanged(o.onValueChanged) {}

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    Event<Vector2> onValueChanged;

    RectTransform* viewRect() const;
    // 0..1 per axis: x 0 = left edge shown, y 0 = bottom edge shown.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    // View and content rectangles in the content's parent space.
    bool GetBounds(Bounds& view, Bounds& contentBounds) const;
    Vector2 ClampOffset() const;  // how far the content must move to respect the limits
    void MoveContent(Vector2 delta);
    Vector2 ScreenToParentDelta(Vector2 screenDelta) const;
    void NotifyIfMoved();

    bool dragging_ = false;
    Vector2 velocity_;
    Vector2 lastNotified_{-1, -1};
};

}  // namespace engine
