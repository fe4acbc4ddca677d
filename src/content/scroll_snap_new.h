// A horizontal pager of sections: the child drags the content sideways and, on release, it
// glides to the next or previous section (or back to the current one); code may snap it to
// a section index at any time.
//
// The content's direct children are the sections, side by side, each as large as the
// viewport; section i is shown with the content at x = -cell width * i.
#pragma once

#include "platform/engine/event.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/event_system.h"

namespace rubo {

class ScrollSnap_New : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    engine::Ref<engine::RectTransform> viewport;  // this object's rectangle when unset
    engine::Ref<engine::RectTransform> content;
    int startingIndex = 0;
    float lerpTimeMilliSeconds = 200;
    float triggerPercent = 5;
    float triggerAcceleration = 1;
    engine::Event<> onLerpComplete;
    engine::Event<int> onRelease;

    void Awake() override;
    void LateUpdate() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // Glides to section `index` (clamped to the sections there are).
    void SnapToIndex(int index);
    void SnapToNext() { SnapToIndex(cellIndex + 1); }
    void SnapToPrev() { SnapToIndex(cellIndex - 1); }
    // Shows section `index` at once; an index outside the sections keeps the current one.
    void MoveToIndex(int index);
    int CurrentIndex() const;
    int LayoutElementCount() const;
    int CalculateMaxIndex() const;
    float CalculateTargetPoisition(int index) const { return -cellSize.x * index; }
    bool isLerping() const { return isLerping_; }

private:
    void SetLayoutElementsChilderenSize();
    void StartLerping();
    bool ShouldChangeIndex();
    engine::RectTransform* View() const;
    float OffsetFromCell() const;

    int actualIndex = 0;
    int cellIndex = 0;
    engine::Vector2 cellSize;
    bool indexChangeTriggered = false;
    bool isLerping_ = false;
    float lerpStartedAt = 0;
    engine::Vector2 releasedPosition;
    engine::Vector2 targetPosition;
};

}  // namespace rubo
