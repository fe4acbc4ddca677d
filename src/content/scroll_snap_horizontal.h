// A horizontal carousel of equal cells that enlarges the cell in the middle of the view. A
// release glides to the cell the drag points at: one cell for a flick or a small pull, more
// for a long pull; with wrap-around the cells form an endless ring.
#pragma once

#include "content/snap_scroller.h"

namespace rubo {

class ScrollSnap_Horizontal : public Snap_Scroller {
public:
    static constexpr float kCurrentCellScale = 1.3f;

    ScrollSnap_Horizontal() : Snap_Scroller(false) {}

    void Awake() override;

    // How many cells a release moves: the whole cells pulled, one more past the trigger share
    // of the next, and at least one.
    int CalculateScrollingAmount() const;
    int startingIndex() const { return startingIndex_; }
    engine::Vector3 initLocalScale() const { return initLocalScale_; }

protected:
    int ReleaseTarget(const engine::PointerEventData& data) override;
    void OnGlideFrame(float t) override;

private:
    engine::Vector3 initLocalScale_{1, 1, 1};
};

}  // namespace rubo
