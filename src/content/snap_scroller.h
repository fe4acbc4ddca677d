// What the two snapping scrollers share: the child drags the content along one axis and, on
// release, it glides to another cell or back to the current one; code may snap or move it to
// a cell at any time. The content's direct children are the cells.
#pragma once

#include "platform/engine/event.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"

namespace rubo {

class Snap_Scroller : public engine::Behaviour,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    engine::Ref<engine::RectTransform> viewport;  // this object's rectangle when unset
    engine::Ref<engine::RectTransform> content;
    bool wrapAround = false;
    float lerpTimeMilliSeconds = 200;
    float triggerPercent = 5;
    float triggerAcceleration = 1;
    engine::Event<> onLerpComplete;
    engine::Event<int> onRelease;

    void LateUpdate() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    void SnapToIndex(int index);
    void SnapToNext() { SnapToIndex(cellIndex + 1); }
    void SnapToPrev() { SnapToIndex(cellIndex - 1); }
    void MoveToIndex(int index);
    int CurrentIndex() const;
    int LayoutElementCount() const;
    int CalculateMaxIndex() const;
    engine::Vector2 CalculateTargetPoisition(int index) const;
    void PushLayoutElement(engine::GameObject* element);
    void PopLayoutElement();
    void UnshiftLayoutElement(engine::GameObject* element);
    void ShiftLayoutElement();
    void WrapElementAround();

    int cell() const { return cellIndex; }
    bool isLerping() const { return isLerping_; }
    engine::Vector2 cellSizeNow() const { return cellSize; }

protected:
    explicit Snap_Scroller(bool vertical) : vertical_(vertical) {}

    // The cell a release leads to, once it was decided the cell changes.
    virtual int ReleaseTarget(const engine::PointerEventData& data) = 0;
    // Run after a snap or a move to `index` was asked for.
    virtual void AfterIndexRequest(int) {}
    virtual void OnStartLerping() {}
    virtual void OnGlideFrame(float) {}
    virtual void OnGlideEnd() {}
    // Lays the cells out along the axis at the cell size and sizes the content.
    virtual void ResizeContent();

    engine::RectTransform* View() const;
    float Along(engine::Vector2 v) const { return vertical_ ? v.y : v.x; }
    float CellLength() const { return vertical_ ? cellSize.y : cellSize.x; }
    // Content position of cell i is sign * length * i along the axis.
    float Sign() const { return vertical_ ? 1.0f : -1.0f; }
    // |content offset from the current cell| in cells.
    float OffsetFromCell() const;
    bool ShouldChangeIndex();
    void StartLerping();
    void Accept(int index);
    void ShiftContent(float cells);
    engine::RectTransform* Element(int i) const;

    int startingIndex_ = 0;
    int actualIndex = 0;
    int cellIndex = 0;
    engine::Vector2 cellSize;
    bool indexChangeTriggered = false;
    bool isLerping_ = false;
    float lerpStartedAt = 0;
    engine::Vector2 releasedPosition;
    engine::Vector2 targetPosition;
    engine::Ref<engine::CanvasGroup> canvasGroup;

private:
    bool vertical_;
    int wrapListener_ = 0;
};

}  // namespace rubo
