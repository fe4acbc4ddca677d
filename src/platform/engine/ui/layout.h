// Automatic layout: layout groups place their direct children, LayoutElement overrides a
// child's size wishes, ContentSizeFitter sizes an object to its content. Every canvas is laid
// out before its events and before it is drawn; ForceRebuildLayoutImmediate does it now.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/text_anchor.h"
#include "platform/engine/ui/graphic.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutElement : public Behaviour {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    uint16_t uiRole() const override { return kUiLayoutElement; }
    bool ignoreLayout = false;
    // Negative values leave the child's own wish in place.
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Behaviour {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    uint16_t uiRole() const override { return kUiLayoutGroup; }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Size wishes of the group computed from its children.
    virtual LayoutSize CalculateSize(int axis) const = 0;
    // Places the children in the group's current rectangle.
    virtual void SetChildren() const = 0;

protected:
    void OnAttached() override { ui_detail::EnsureSystems(); }
    std::vector<RectTransform*> LayoutChildren() const;
    // Alignment along an axis: 0 start (left / top), 0.5 middle, 1 end.
    float AlignmentOnAxis(int axis) const;
    // Places a child: offset from the group's left (axis 0) or top (axis 1) edge, and size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    // The same, with the offset along axis 0 measured from the start edge of the layout
    // direction (the right edge when `rightToLeft`, the group's IsRightToLeft, asked once per
    // pass rather than once per child). `width` is the group's own width, also taken once.
    static void PlaceChild(RectTransform* child, int axis, float pos, float size, bool rightToLeft,
                           float width);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    LayoutSize CalculateSize(int axis) const override;
    void SetChildren() const override;

protected:
    virtual int MainAxis() const = 0;

private:
    // A child's size wishes; `own` is the group's rect, the child's parent rect.
    LayoutSize ChildSize(RectTransform* child, int axis, const Rect& own) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;

protected:
    int MainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;

protected:
    int MainAxis() const override { return 1; }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSize CalculateSize(int axis) const override;
    void SetChildren() const override;

private:
    // Columns and rows for `count` children in the current rectangle.
    void GridShape(int count, int& columns, int& rows) const;
};

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;
    uint16_t uiRole() const override { return kUiContentSizeFitter; }
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

protected:
    void OnAttached() override { ui_detail::EnsureSystems(); }
};

class LayoutRebuilder {
public:
    // Lays out the subtree of `root` now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // The size wishes of `rt` along an axis (a layout group's, its graphics', overridden by
    // a LayoutElement).
    static LayoutSize GetLayoutSize(RectTransform* rt, int axis);
};

}  // namespace engine
