// Screen-space canvases and the components that shape how their subtree is drawn and hit:
// CanvasScaler, CanvasGroup, RectMask2D and Mask.
//
// A root Canvas covers the screen: every frame its RectTransform is sized to Screen (divided by
// the scaler's factor, with the factor as its scale), so a layout written for the reference
// resolution fills any screen. Children draw in hierarchy order (later siblings on top);
// canvases draw by sortingOrder, each through its own DrawRegistry producer at layer
// 1000 + sortingOrder.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Graphic;
class RectTransform;

// The order in which rows, grids, pagers, sliders and horizontal fills run. The app is
// Arabic, so a user interface runs right to left unless a canvas says otherwise; a canvas
// that inherits takes the direction of the canvas above it. Horizontal settings of those
// widgets (a slider's LeftToRight, a fill's origin, a grid's start corner, a group's
// alignment) are written for a left-to-right canvas and mirrored in a right-to-left one.
enum class LayoutDirection { Inherit, RightToLeft, LeftToRight };

// Whether the user interface at `go` runs right to left.
bool IsRightToLeft(const GameObject* go);

class Canvas : public Behaviour {
public:
    uint16_t uiRole() const override { return kUiCanvas; }
    Canvas() = default;
    Canvas(const Canvas& o)
        : Behaviour(o), sortingOrder(o.sortingOrder), layoutDirection(o.layoutDirection) {}

    int sortingOrder = 0;
    LayoutDirection layoutDirection = LayoutDirection::Inherit;

    // The factor from canvas units to screen pixels (1 without a scaler).
    float scaleFactor() const;
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // The nearest canvas at or above `go`.
    static Canvas* Of(const GameObject* go);

    // Sizes the canvas to the screen and runs its layout; the frame does this before events
    // and before drawing, tests call it after changing the tree by hand.
    void RefreshLayout();
    // Appends this canvas's draw commands (what its producer does each frame).
    void Draw(DrawList& out);

    // What a graphic inherits from its ancestors at the point it is visited.
    struct GraphicContext {
        float alpha = 1;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;  // screen pixels, valid when clipped
    };
    // Visits the canvas's active graphics in drawing order (bottom first); nested canvases
    // are left to themselves.
    void ForEachGraphic(const std::function<void(Graphic&, const GraphicContext&)>& fn) const;

    // Live, active, enabled canvases, bottom-most first.
    static std::vector<Canvas*> AllLiveSorted();

protected:
    void OnAttached() override;

private:
    int64_t laidOutFrame_ = -1;  // runtime state, not copied
};

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    // 0 matches the width, 1 the height, between blends them (logarithmically).
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // ConstantPixelSize

    float ComputeScale(Vector2 screen) const;
};

// Multiplies the alpha of its subtree and can make it non-interactable or transparent to
// pointer hits.
class CanvasGroup : public Behaviour {
public:
    uint16_t uiRole() const override { return kUiCanvasGroup; }
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Clips the subtree (not the object's own graphic) to the object's rectangle.
class RectMask2D : public Behaviour {
public:
    uint16_t uiRole() const override { return kUiRectMask; }
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
};

// Clips the subtree to the object's rectangle; the object's own graphic is drawn only with
// showMaskGraphic.
class Mask : public Behaviour {
public:
    uint16_t uiRole() const override { return kUiMask; }
    Mask() = default;
    Mask(const Mask&) = default;
    bool showMaskGraphic = true;
};

namespace ui_detail {
// Registers the module's frame systems once.
void EnsureSystems();
// Whether `go`, below its ancestors' canvas groups, may be interacted with.
bool GroupsAllowInteraction(const GameObject* go);
// Whether `go` clips its subtree to its rectangle (a mask, a scroll view's viewport).
bool ClipsSubtree(const GameObject* go);
}  // namespace ui_detail

}  // namespace engine
