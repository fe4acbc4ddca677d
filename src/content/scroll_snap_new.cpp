#include "content/scroll_snap_new.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/canvas.h"

namespace rubo {

using engine::RectTransform;
using engine::Vector2;

RectTransform* ScrollSnap_New::View() const {
    return viewport ? viewport.get() : gameObject()->rectTransform();
}

int ScrollSnap_New::LayoutElementCount() const {
    return content ? static_cast<int>(content->gameObject()->children().size()) : 0;
}

int ScrollSnap_New::CalculateMaxIndex() const {
    if (cellSize.x <= 0) return 0;
    const int visible = static_cast<int>(std::floor(View()->rect().width / cellSize.x));
    return std::max(0, LayoutElementCount() - std::max(1, visible));
}

int ScrollSnap_New::CurrentIndex() const {
    const int count = LayoutElementCount();
    if (count == 0) return 0;
    return ((actualIndex % count) + count) % count;
}

void ScrollSnap_New::Awake() {
    if (!content) return;
    actualIndex = cellIndex = startingIndex;
    cellSize = View()->rect().size();
    SetLayoutElementsChilderenSize();
    content->anchoredPosition = {CalculateTargetPoisition(cellIndex), 0};
    if (startingIndex < LayoutElementCount()) MoveToIndex(startingIndex);
}

void ScrollSnap_New::SetLayoutElementsChilderenSize() {
    content->anchorMin = content->anchorMax = content->pivot = {0, 0.5f};
    content->sizeDelta = {cellSize.x * static_cast<float>(LayoutElementCount()), cellSize.y};
    int i = 0;
    for (auto& child : content->gameObject()->children()) {
        if (auto* rt = child->rectTransform()) {
            rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0.5f};
            rt->sizeDelta = cellSize;
            rt->anchoredPosition = {cellSize.x * static_cast<float>(i), 0};
        }
        ++i;
    }
}

void ScrollSnap_New::OnBeginDrag(engine::PointerEventData&) {
    isLerping_ = false;
}

void ScrollSnap_New::OnDrag(engine::PointerEventData& data) {
    if (!content) return;
    const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    content->anchoredPosition.x += data.delta.x / (scale > 0 ? scale : 1.0f);
    const float dt = engine::Time::unscaledDeltaTime();
    const float speed = dt > 0 ? std::fabs(data.delta.x / (dt * 1000)) : 0;
    if (std::isfinite(speed) && speed > triggerAcceleration) indexChangeTriggered = true;
}

float ScrollSnap_New::OffsetFromCell() const {
    if (cellSize.x <= 0) return 0;
    return std::fabs((content->anchoredPosition.x + cellSize.x * cellIndex) / cellSize.x);
}

bool ScrollSnap_New::ShouldChangeIndex() {
    if (indexChangeTriggered) {
        indexChangeTriggered = false;
        return true;
    }
    return OffsetFromCell() * 100 > triggerPercent;
}

void ScrollSnap_New::OnEndDrag(engine::PointerEventData& data) {
    if (!content) return;
    if (ShouldChangeIndex()) {
        // Dragged towards smaller x: the next section comes in from the right.
        SnapToIndex(data.pressPosition.x - data.position.x > 0 ? cellIndex + 1 : cellIndex - 1);
    } else {
        StartLerping();
    }
}

void ScrollSnap_New::SnapToIndex(int index) {
    if (!content) return;
    index = std::clamp(index, 0, CalculateMaxIndex());
    actualIndex += index - cellIndex;
    cellIndex = index;
    onRelease.Invoke(index);
    StartLerping();
}

void ScrollSnap_New::MoveToIndex(int index) {
    if (!content) return;
    if (index >= 0 && index <= CalculateMaxIndex()) {
        actualIndex += index - cellIndex;
        cellIndex = index;
    }
    onRelease.Invoke(cellIndex);
    isLerping_ = false;
    content->anchoredPosition = {CalculateTargetPoisition(cellIndex), content->anchoredPosition.y};
}

void ScrollSnap_New::StartLerping() {
    releasedPosition = content->anchoredPosition;
    targetPosition = {CalculateTargetPoisition(cellIndex), releasedPosition.y};
    lerpStartedAt = engine::Time::unscaledTime();
    isLerping_ = true;
}

void ScrollSnap_New::LateUpdate() {
    if (!isLerping_ || !content) return;
    const float t = std::clamp((engine::Time::unscaledTime() - lerpStartedAt) * 1000 /
                                   std::max(lerpTimeMilliSeconds, 1.0f),
                               0.0f, 1.0f);
    content->anchoredPosition.x = engine::Mathf::Lerp(releasedPosition.x, targetPosition.x, t);
    if (std::fabs(content->anchoredPosition.x - targetPosition.x) < 0.001f) {
        content->anchoredPosition.x = targetPosition.x;
        isLerping_ = false;
        onLerpComplete.Invoke();
    }
}

}  // namespace rubo
