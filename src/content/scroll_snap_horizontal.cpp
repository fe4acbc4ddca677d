/*
 * Starts a carousel at its middle cell, picks the cell a released drag lands on and eases the cell
 * scales during the glide. Awake takes size and normal scale from the first cell, which stands for
 * all of them.
 */
#include "content/scroll_snap_horizontal.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace rubo {

void ScrollSnap_Horizontal::Awake() {
    if (!content || LayoutElementCount() == 0) {
        engine::Debug::LogWarning("carousel without cells; it stays as laid out");
        return;
    }
    canvasGroup = content->gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = content->gameObject()->AddComponent<engine::CanvasGroup>();
    cellSize = Element(0)->rect().size();
    startingIndex_ = actualIndex = cellIndex = LayoutElementCount() / 2;
    // Read before the enlargement below: with a single cell, the first is also the middle one, and
    // its enlarged scale would become the normal one.
    initLocalScale_ = Element(0)->localScale();
    Element(cellIndex)->SetLocalScale(initLocalScale_ * kCurrentCellScale);
    ResizeContent();
    content->anchoredPosition.x = -(cellSize.x * static_cast<float>(cellIndex));
    if (startingIndex_ < LayoutElementCount()) MoveToIndex(startingIndex_);
}

// With a triggerPercent of 30, a pull of 2.4 cells gives 3 because 40 exceeds 30, 2.1 gives 2, and
// 0.1 gives 1.
int ScrollSnap_Horizontal::CalculateScrollingAmount() const {
    const float offset = OffsetFromCell();
    const int whole = static_cast<int>(std::floor(offset));
    if (whole == 0) return 1;
    return whole + ((offset - static_cast<float>(whole)) * 100 > triggerPercent ? 1 : 0);
}

int ScrollSnap_Horizontal::ReleaseTarget(const engine::PointerEventData& data) {
    const int direction = data.pressPosition.x - data.position.x > 0 ? 1 : -1;
    return cellIndex + direction * CalculateScrollingAmount();
}

// MoveTowards takes t as the largest step per call, not as a fraction of the way.
void ScrollSnap_Horizontal::OnGlideFrame(float t) {
    for (int i = 0; i < LayoutElementCount(); ++i) {
        engine::RectTransform* rt = Element(i);
        if (!rt) continue;
        const engine::Vector3 target =
            i == cellIndex ? initLocalScale_ * kCurrentCellScale : initLocalScale_;
        rt->SetLocalScale(engine::Vector3::MoveTowards(rt->localScale(), target, t));
    }
}

}  // namespace rubo
