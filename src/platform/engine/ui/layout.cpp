/*
 * Computes where user-interface objects go and how large they are, in a walk down the active
 * object tree. At each object a fitter may first resize it, then its layout group places the
 * direct children, and then the walk enters those children, so a parent's rectangle is settled
 * before its children read it. Size wishes travel the other way: GetLayoutSize asks a group, the
 * group asks its children, and for controlled children this leads back to GetLayoutSize. Axis 0 is
 * x and axis 1 is y throughout. Offsets are measured from the left or top edge and turned into
 * anchors and pivot positions at the end.
 */
#include "platform/engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"

namespace engine {

namespace {

float& On(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float On(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float RectSize(const RectTransform* rt, int axis) {
    return On(rt->rect().size(), axis);
}

// The role bit of each kind of component the layout pass looks for on every object of every
// canvas each frame: found by the bit, not by a type test per component.
template <class T>
constexpr uint16_t kRoleOf = 0;
template <>
constexpr uint16_t kRoleOf<LayoutGroup> = Component::kUiLayoutGroup;
template <>
constexpr uint16_t kRoleOf<LayoutElement> = Component::kUiLayoutElement;
template <>
constexpr uint16_t kRoleOf<ContentSizeFitter> = Component::kUiContentSizeFitter;

// The object's first live component of the kind (as GetComponent<T>), when enabled.
template <class T>
T* Enabled(const GameObject* go) {
    // A kind without a specialisation above has role 0, which would match no component; this turns
    // that mistake into a compile error.
    static_assert(kRoleOf<T> != 0);
    for (const auto& c : go->components())
        if ((c->uiRole() & kRoleOf<T>)&&!c->destroyed()) {
            // The cast is unchecked and rests on the role bit alone, so a class may report a bit
            // only if it derives from the matching type.
            auto* t = static_cast<T*>(c.get());
            // The first live component decides: if it is disabled, a second enabled one of the
            // same kind is not looked for.
            return t->enabled() ? t : nullptr;
        }
    return nullptr;
}

// Width is set before height is measured, and the order matters: a flexible grid derives its rows
// from its current width, so its height wish must see the new one.
void Fit(RectTransform* rt) {
    auto* fitter = Enabled<ContentSizeFitter>(rt->gameObject());
    if (!fitter) return;
    for (int axis = 0; axis < 2; ++axis) {
        auto mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
        if (mode == ContentSizeFitter::FitMode::Unconstrained) continue;
        LayoutSize s = LayoutRebuilder::GetLayoutSize(rt, axis);
        rt->SetSizeWithCurrentAnchors(
            axis, mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred);
    }
}

void Rebuild(GameObject* go) {
    // An inactive object, or one without a RectTransform below, ends the walk for its whole
    // subtree.
    if (!go->activeInHierarchy()) return;
    RectTransform* rt = go->rectTransform();
    if (!rt) return;
    Fit(rt);
    // Must follow Fit, because SetChildren divides up the rectangle that Fit may just have
    // changed. A child's own fitter runs later, in the recursion, and its siblings are not placed
    // again in this pass.
    if (auto* group = Enabled<LayoutGroup>(go)) group->SetChildren();
    for (auto& child : go->children()) Rebuild(child.get());
}

}  // namespace

// ---- LayoutRebuilder ----

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    // A null root is ignored. Ancestors of the root are not laid out, even if the root's size wish
    // has changed.
    if (root && root->gameObject()) Rebuild(root->gameObject());
}

LayoutSize LayoutRebuilder::GetLayoutSize(RectTransform* rt, int axis) {
    LayoutSize s;
    GameObject* go = rt->gameObject();
    // An enabled group speaks for the object alone; graphics on the same object count only without
    // one.
    if (auto* group = Enabled<LayoutGroup>(go)) {
        s = group->CalculateSize(axis);
    } else {
        for (const auto& c : go->components()) {
            if (!(c->uiRole() & Component::kUiGraphic) || c->destroyed()) continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (!g->enabled()) continue;
            LayoutSize gs = g->GetLayoutSize(axis);
            // Several graphics share one rectangle, so the largest wish wins instead of the sum.
            s.min = std::max(s.min, gs.min);
            s.preferred = std::max(s.preferred, gs.preferred);
            s.flexible = std::max(s.flexible, gs.flexible);
        }
    }
    if (auto* e = Enabled<LayoutElement>(go)) {
        float mn = axis == 0 ? e->minWidth : e->minHeight;
        float pref = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float flex = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Zero is a real override here; only negative values leave the computed wish alone.
        if (mn >= 0) s.min = mn;
        if (pref >= 0) s.preferred = pref;
        if (flex >= 0) s.flexible = flex;
    }
    // Keeps preferred from falling below min, e.g. min 120 and preferred 80 give 120. The
    // interpolation in SetChildren relies on this order.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

// ---- LayoutGroup ----

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    // Measuring and placing both use this list, so they agree on which children count. It keeps
    // hierarchy order and holds non-owning pointers.
    std::vector<RectTransform*> out;
    for (auto& child : gameObject()->children()) {
        if (!child->activeInHierarchy()) continue;
        RectTransform* rt = child->rectTransform();
        if (!rt) continue;
        if (auto* e = Enabled<LayoutElement>(child.get()); e && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on the anchor values running row by row in threes: value 5 is column 2, row 1, giving
    // 1 on axis 0 and 0.5 on axis 1.
    int a = static_cast<int>(childAlignment);
    return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vector2 mn = child->anchorMin, mx = child->anchorMax;
    // Both anchors go to one edge, so sizeDelta is the child's full size and not an addition to a
    // stretched one. Top is 1 because y grows upwards.
    On(mn, axis) = On(mx, axis) = axis == 0 ? 0.0f : 1.0f;
    child->anchorMin = mn;
    child->anchorMax = mx;
    On(child->sizeDelta, axis) = size;
    float pivot = On(child->pivot, axis);
    // anchoredPosition locates the pivot, not the edge. With pos 10, size 100 and pivot 0.5 it
    // becomes 60 on x and -60 on y.
    On(child->anchoredPosition, axis) = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
}

void LayoutGroup::PlaceChild(RectTransform* child, int axis, float pos, float size,
                             bool rightToLeft, float width) {
    // Mirrors the span inside the group: width 500, pos 10 and size 100 give 390, which leaves 10
    // units at the right edge.
    if (axis == 0 && rightToLeft) pos = width - pos - size;
    SetChildAlongAxis(child, axis, pos, size);
}

namespace {

float PaddingStart(const RectOffset& p, int axis) {
    return axis == 0 ? p.left : p.top;
}
float PaddingTotal(const RectOffset& p, int axis) {
    return axis == 0 ? p.horizontal() : p.vertical();
}
// Offset from the start edge for content of `required` size (without padding), in a group
// whose own rect is `own`.
float StartOffset(const LayoutGroup& g, const Rect& own, int axis, float required,
                  float alignment) {
    // With size 500, content 300, padding 20 on both sides and alignment 0.5, the surplus is 160
    // and the offset 100. Content that is too large gives a negative surplus, so centred content
    // sticks out equally at both ends of the padded area.
    float surplus = On(own.size(), axis) - required - PaddingTotal(g.padding, axis);
    return PaddingStart(g.padding, axis) + surplus * alignment;
}

}  // namespace

// ---- HorizontalOrVerticalLayoutGroup ----

LayoutSize HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform* child, int axis,
                                                      const Rect& own) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSize s;
    if (control) {
        s = LayoutRebuilder::GetLayoutSize(child, axis);
    } else {
        float size = On(child->RectIn(own).size(), axis);
        // An uncontrolled child keeps its current size; equal min and preferred leave the
        // interpolation nothing to change.
        s = {size, size, 0};
    }
    // Raises the weight to at least 1, so a child that asks for 3 still gets three times the share
    // of one that asks for nothing.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSize HorizontalOrVerticalLayoutGroup::CalculateSize(int axis) const {
    auto children = LayoutChildren();
    RectTransform* rt = gameObject()->rectTransform();
    const Rect own = rt ? rt->rect() : Rect{};
    bool main = axis == MainAxis();
    float pad = PaddingTotal(padding, axis);
    LayoutSize total;
    for (RectTransform* c : children) {
        LayoutSize s = ChildSize(c, axis, own);
        // Children line up along the main axis and lie side by side across it: mins of 50 and 80
        // need 130 along it but 80 across.
        if (main) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The size check also keeps the unsigned size() - 1 from wrapping on an empty list. Flexible
    // gets neither gaps nor padding, since it is a weight and not a length.
    if (main && children.size() > 1) {
        float gaps = spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += pad;
    total.preferred += pad;
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildren() const {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    auto children = LayoutChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const bool rightToLeft = IsRightToLeft(gameObject());
    // The group's own rect stays as it is while it places its children.
    const Rect own = rt->rect();
    const float width = own.width;
    int mainAxis = MainAxis(), cross = 1 - mainAxis;

    // Main axis: from min towards preferred size, then the surplus to flexible children.
    LayoutSize total = CalculateSize(mainAxis);
    float size = On(own.size(), mainAxis);
    float lerp = 0;
    // With min 200, preferred 400 and size 300, lerp is 0.5, so a child wishing 50 to 150 gets
    // 100. The test for equality avoids a division by zero.
    if (total.min != total.preferred)
        lerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    else if (size >= total.min)
        lerp = 1;
    float flexMultiplier = 0;
    // Space beyond the preferred total is shared by weight: size 500, preferred 400 and total
    // flexible 2 give 50 units per unit of weight.
    if (size > total.preferred && total.flexible > 0)
        flexMultiplier = (size - total.preferred) / total.flexible;
    float pos = PaddingStart(padding, mainAxis);
    // Alignment matters on the main axis only when no child takes up the surplus. StartOffset
    // accounts for padding itself, so it is removed from the total first.
    if (total.flexible == 0 && total.preferred < size)
        pos = StartOffset(*this, own, mainAxis, total.preferred - PaddingTotal(padding, mainAxis),
                          AlignmentOnAxis(mainAxis));
    bool controlMain = mainAxis == 0 ? childControlWidth : childControlHeight;
    for (RectTransform* c : children) {
        LayoutSize s = ChildSize(c, mainAxis, own);
        float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * flexMultiplier;
        if (controlMain) {
            PlaceChild(c, mainAxis, pos, childSize, rightToLeft, width);
        } else {
            // The child gets a slot of childSize but keeps its own size, aligned within the slot:
            // slot 200, size 100 and alignment 0.5 shift it by 50.
            float kept = On(c->RectIn(own).size(), mainAxis);
            PlaceChild(c, mainAxis, pos + (childSize - kept) * AlignmentOnAxis(mainAxis), kept,
                       rightToLeft, width);
        }
        // Advances by the slot, not by the kept size. pos stays a start-edge offset, and
        // PlaceChild does the mirroring, so the first child ends up rightmost in a right-to-left
        // group.
        pos += childSize + spacing;
    }

    // Cross axis: each child on its own within the inner size.
    float inner = On(own.size(), cross) - PaddingTotal(padding, cross);
    bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    for (RectTransform* c : children) {
        LayoutSize s = ChildSize(c, cross, own);
        // With inner 300, min 50 and preferred 120, a child gets 120, or 300 if flexible. With
        // inner 30 it still gets 50 and overflows. The outer max keeps the clamp's upper bound
        // from dropping below its lower one.
        float upper = std::max(s.min, s.flexible > 0 ? inner : s.preferred);
        float childSize =
            controlCross ? Mathf::Clamp(inner, s.min, upper) : On(c->RectIn(own).size(), cross);
        PlaceChild(c, cross, StartOffset(*this, own, cross, childSize, AlignmentOnAxis(cross)),
                   childSize, rightToLeft, width);
    }
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    RectTransform* rt = gameObject()->rectTransform();
    // Raising both counts to at least 1 keeps the divisions below away from zero and the shape at
    // one cell or more.
    int n = std::max(count, 1);
    int fixed = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        // Rounds up so a partly filled row counts: 7 children in 3 columns need 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = (n + rows - 1) / rows;
    } else if (startAxis == Axis::Horizontal) {
        float width = rt ? RectSize(rt, 0) : 0;
        // n cells have n - 1 gaps, so one spacing is added before dividing: width 320 without
        // padding, cell 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps a rounding error
        // from losing a column that just fits.
        columns = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        rows = (n + columns - 1) / columns;
    } else {
        float height = rt ? RectSize(rt, 1) : 0;
        rows = std::max(
            1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) /
                                           (cellSize.y + spacing.y))));
        columns = (n + rows - 1) / rows;
    }
}

LayoutSize GridLayoutGroup::CalculateSize(int axis) const {
    int count = static_cast<int>(LayoutChildren().size());
    int columns = 1, rows = 1;
    GridShape(count, columns, rows);
    // GridShape reports at least one cell, so an empty grid is reset here and asks for its padding
    // alone.
    if (count == 0) columns = rows = 0;
    int cells = axis == 0 ? columns : rows;
    float cell = On(cellSize, axis), gap = On(spacing, axis);
    float size = PaddingTotal(padding, axis) + cells * cell + std::max(0, cells - 1) * gap;
    return {size, size, 0};
}

void GridLayoutGroup::SetChildren() const {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    auto children = LayoutChildren();
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    const bool rightToLeft = IsRightToLeft(gameObject());
    int columns = 1, rows = 1;
    GridShape(count, columns, rows);
    // Aligns the cells in use, not the whole shape: 2 children in 5 columns form a block 2 columns
    // wide.
    int usedColumns = std::min(columns, count);
    int usedRows = std::min(rows, (count + columns - 1) / columns);
    // Filling by columns swaps the roles: the first column fills up to rows, and the column count
    // follows from it.
    if (startAxis == Axis::Vertical) {
        usedRows = std::min(rows, count);
        usedColumns = std::min(columns, (count + rows - 1) / rows);
    }
    float requiredX = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float requiredY = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    const Rect own = rt->rect();
    float startX = StartOffset(*this, own, 0, requiredX, AlignmentOnAxis(0));
    float startY = StartOffset(*this, own, 1, requiredY, AlignmentOnAxis(1));
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // Child 4 with 3 columns lands at x 1, y 1. Vertical filling divides by rows instead.
        int x = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int y = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Flips within the used block, so with 3 used columns the first child moves to column 2.
        if (fromRight) x = usedColumns - 1 - x;
        if (fromBottom) y = usedRows - 1 - y;
        // Right-to-left mirroring is applied on top of the start corner, so a right-hand corner
        // then fills from the left.
        PlaceChild(children[i], 0, startX + (cellSize.x + spacing.x) * x, cellSize.x, rightToLeft,
                   own.width);
        PlaceChild(children[i], 1, startY + (cellSize.y + spacing.y) * y, cellSize.y, rightToLeft,
                   own.width);
    }
}

}  // namespace engine
