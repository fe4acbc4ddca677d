/*
 * Moves a row or column of equal cells so that it comes to rest on one of them. A drag shifts the
 * content directly; its release, like a snap request, settles cellIndex first and then starts a
 * glide that LateUpdate advances each frame until the target is reached. The position of the
 * content follows from cellIndex, so code that adds, removes or reorders children has to adjust
 * the index and the offset together. While wrapping, cellIndex is the slot among the children and
 * actualIndex the running count, which may leave the child range.
 */
#include "content/snap_scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"

namespace rubo {

using engine::RectTransform;
using engine::Vector2;

RectTransform* Snap_Scroller::View() const {
    return viewport ? viewport.get() : gameObject()->rectTransform();
}

RectTransform* Snap_Scroller::Element(int i) const {
    if (!content || i < 0 || i >= content->childCount()) return nullptr;
    return content->GetChild(i)->gameObject()->rectTransform();
}

int Snap_Scroller::LayoutElementCount() const {
    return content ? content->childCount() : 0;
}

// The last index that still fills the view: 4 cells of 800 in a view of 1700 give 4 - 2 = 2. The
// result is negative when the view has room for more cells than exist, so callers must allow for
// that.
int Snap_Scroller::CalculateMaxIndex() const {
    const float length = CellLength();
    if (length <= 0) return 0;
    const float view = vertical_ ? View()->rect().height : View()->rect().width;
    return LayoutElementCount() - static_cast<int>(std::floor(view / length));
}

int Snap_Scroller::CurrentIndex() const {
    const int count = LayoutElementCount();
    if (count == 0) return 0;
    // The remainder of a negative number is negative in C++, hence the second step: -1 with 4
    // cells gives -1, then 3.
    return ((actualIndex % count) + count) % count;
}

Vector2 Snap_Scroller::CalculateTargetPoisition(int index) const {
    if (vertical_) return {0, cellSize.y * static_cast<float>(index)};
    const float y = content ? content->anchoredPosition.y : 0;
    return {-cellSize.x * static_cast<float>(index), y};
}

// Cells sit by sibling order, so this must run after any change of the children. Vertical cells go
// down from the top edge: with height 800, cell 2 lies at -1600 and content at +1600 brings it to
// the top. The content's own offset is left alone.
void Snap_Scroller::ResizeContent() {
    if (!content) return;
    const float count = static_cast<float>(LayoutElementCount());
    if (vertical_) {
        content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
        content->sizeDelta = {cellSize.x, cellSize.y * count};
    } else {
        content->anchorMin = content->anchorMax = content->pivot = {0, 0.5f};
        content->sizeDelta = {cellSize.x * count, cellSize.y};
    }
    for (int i = 0; i < LayoutElementCount(); ++i) {
        RectTransform* rt = Element(i);
        if (!rt) continue;
        const float at = static_cast<float>(i);
        if (vertical_) {
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
            rt->anchoredPosition = {0, -cellSize.y * at};
        } else {
            rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0.5f};
            rt->anchoredPosition = {cellSize.x * at, 0};
        }
        rt->sizeDelta = cellSize;
    }
}

// A glide caught by the finger stops where it is; the release starts a new one from there.
void Snap_Scroller::OnBeginDrag(engine::PointerEventData&) {
    isLerping_ = false;
}

void Snap_Scroller::OnDrag(engine::PointerEventData& data) {
    if (!content) return;
    const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    // Dividing by the canvas scale turns the pointer's movement into content units, so the content
    // keeps up with the finger.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const float moved = Along(data.delta);
    if (vertical_)
        content->anchoredPosition.y += moved / scale;
    else
        content->anchoredPosition.x += moved / scale;
    const float dt = engine::Time::unscaledDeltaTime();
    // Speed is in unscaled pointer units per millisecond: 20 in a 16 ms frame is 1.25, above the
    // default trigger of 1. A zero frame time gives infinity or NaN, which isfinite rejects. One
    // fast frame is enough, as the flag stays set until the release.
    const float speed = std::fabs(moved / (dt * 1000));
    if (std::isfinite(speed) && speed > triggerAcceleration) indexChangeTriggered = true;
}

float Snap_Scroller::OffsetFromCell() const {
    const float length = CellLength();
    if (length <= 0 || !content) return 0;
    return std::fabs((Along(content->anchoredPosition) - Sign() * length * cellIndex) / length);
}

// A flick counts once and is used up here. Otherwise distance decides: at cell 2 of length 800, an
// offset of 1650 is 50 / 800 = 6.25 percent away, over the default 5.
bool Snap_Scroller::ShouldChangeIndex() {
    if (indexChangeTriggered) {
        indexChangeTriggered = false;
        return true;
    }
    return OffsetFromCell() * 100 > triggerPercent;
}

void Snap_Scroller::OnEndDrag(engine::PointerEventData& data) {
    if (!content) return;
    if (ShouldChangeIndex())
        SnapToIndex(ReleaseTarget(data));
    else
        StartLerping();
}

// Both indices move by the same step, so an earlier wrap's difference between them survives.
void Snap_Scroller::Accept(int index) {
    actualIndex += index - cellIndex;
    cellIndex = index;
}

// With wrapping active the index is taken unclamped, and a listener moves a child to the other end
// once the glide is over. It is added once even if several snaps come before that end.
void Snap_Scroller::SnapToIndex(int index) {
    if (!content) return;
    const int maxIndex = CalculateMaxIndex();
    if (maxIndex > 0 && wrapAround) {
        Accept(index);
        if (!wrapListener_)
            wrapListener_ = onLerpComplete.AddListener([this] { WrapElementAround(); });
    } else {
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow.
        Accept(std::clamp(index, 0, std::max(0, maxIndex)));
    }
    onRelease.Invoke(cellIndex);
    StartLerping();
    AfterIndexRequest(cellIndex);
}

// An index out of range is not clamped but ignored: the content is put back on the current cell,
// and both notifications still run with that cell.
void Snap_Scroller::MoveToIndex(int index) {
    if (!content) return;
    const bool accepted = index >= 0 && index <= CalculateMaxIndex();
    if (accepted) Accept(index);
    onRelease.Invoke(cellIndex);
    isLerping_ = false;
    content->anchoredPosition = CalculateTargetPoisition(cellIndex);
    AfterIndexRequest(cellIndex);
}

void Snap_Scroller::StartLerping() {
    releasedPosition = content->anchoredPosition;
    targetPosition = CalculateTargetPoisition(cellIndex);
    // Unscaled time lets the glide run on while game time is slowed or stopped.
    lerpStartedAt = engine::Time::unscaledTime();
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
    isLerping_ = true;
    OnStartLerping();
}

void Snap_Scroller::LateUpdate() {
    if (!isLerping_ || !content) return;
    // After 50 of 200 ms t is 0.25. The floor of 1 ms prevents a division by zero.
    const float t = std::clamp((engine::Time::unscaledTime() - lerpStartedAt) * 1000 /
                                   std::max(lerpTimeMilliSeconds, 1.0f),
                               0.0f, 1.0f);
    float& along = vertical_ ? content->anchoredPosition.y : content->anchoredPosition.x;
    const float target = Along(targetPosition);
    along = engine::Mathf::Lerp(Along(releasedPosition), target, t);
    OnGlideFrame(t);
    // A glide with no distance to cover also ends here, in its first frame. The state is reset
    // before the callbacks, so they see the glide as finished.
    if (std::fabs(along - target) < 0.001f) {
        along = target;
        isLerping_ = false;
        if (canvasGroup) canvasGroup->blocksRaycasts = true;
        OnGlideEnd();
        onLerpComplete.Invoke();
        if (wrapListener_) {
            // Removed only after Invoke, since the wrap has to run once for this glide.
            onLerpComplete.RemoveListener(wrapListener_);
            wrapListener_ = 0;
        }
    }
}

void Snap_Scroller::ShiftContent(float cells) {
    float& along = vertical_ ? content->anchoredPosition.y : content->anchoredPosition.x;
    along += Sign() * CellLength() * cells;
}

// Moving a child from one end to the other shifts the slots of the rest by one; index and offset
// follow, so the picture stays still. With 4 cells at slot 0, the last child goes to the front and
// the shown one becomes slot 1. actualIndex stays, so CurrentIndex still gives 0.
void Snap_Scroller::WrapElementAround() {
    const int count = LayoutElementCount();
    if (count == 0) return;
    if (cellIndex <= 0) {
        content->GetChild(count - 1)->SetAsFirstSibling();
        cellIndex += 1;
        ShiftContent(1);
    } else if (cellIndex >= CalculateMaxIndex()) {
        content->GetChild(0)->SetAsLastSibling();
        cellIndex -= 1;
        ShiftContent(-1);
    }
    ResizeContent();
}

void Snap_Scroller::PushLayoutElement(engine::GameObject* element) {
    if (!content || !element) return;
    element->transform()->SetParent(content.get(), false);
    ResizeContent();
}

void Snap_Scroller::PopLayoutElement() {
    const int count = LayoutElementCount();
    if (count == 0) return;
    // Compared before the removal, because the maximum changes with the child count.
    const bool wasMax = cellIndex == CalculateMaxIndex();
    engine::GameObject* last = content->GetChild(count - 1)->gameObject();
    // Detaching first takes the child out of the count that ResizeContent uses.
    last->transform()->SetParent(nullptr, false);
    engine::Destroy(last);
    if (wasMax && cellIndex > 0) cellIndex -= 1;
    ResizeContent();
}

// Existing cells move one slot on, and the content shifts by one cell to keep them in place on
// screen.
void Snap_Scroller::UnshiftLayoutElement(engine::GameObject* element) {
    if (!content || !element) return;
    element->transform()->SetParent(content.get(), false);
    element->transform()->SetAsFirstSibling();
    cellIndex += 1;
    ResizeContent();
    ShiftContent(1);
}

// The reverse of UnshiftLayoutElement: the remaining cells keep their place on screen while their
// slots drop by one.
void Snap_Scroller::ShiftLayoutElement() {
    if (LayoutElementCount() == 0) return;
    engine::GameObject* first = content->GetChild(0)->gameObject();
    first->transform()->SetParent(nullptr, false);
    engine::Destroy(first);
    cellIndex -= 1;
    ResizeContent();
    ShiftContent(-1);
}

}  // namespace rubo
