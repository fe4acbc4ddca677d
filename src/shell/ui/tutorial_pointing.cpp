#include "shell/ui/tutorial_pointing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rubo {

using engine::Rect;
using engine::Vector2;

namespace {

constexpr float kGap = 24;          // between the finger tip and the target
constexpr float kMargin = 20;       // between the bubble and the canvas's edges
constexpr float kMaxTurnDeg = 60;   // more and the mascot would lie on its side
constexpr float kBodyShare = 0.8f;  // of the picture's side, what the body fills

Rect Around(Vector2 centre, Vector2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

Vector2 Rotate(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The arm's point `p` (fractions, drawn pointing right) on the canvas for a layout.
Vector2 ArmPoint(const PointingLayout& l, Vector2 p) {
    Vector2 local{p.x * l.mascotSide * (l.facesLeft ? -1.0f : 1.0f), p.y * l.mascotSide};
    local = Rotate(local, l.rotationDeg * engine::Mathf::Deg2Rad);
    return {l.mascotCentre.x + local.x, l.mascotCentre.y + local.y};
}

// Places the mascot on one side of the target and turns it so that its arm's line passes
// through the target's centre; false when the turn would be too steep or the body would
// cover the target.
bool PlaceMascot(const Rect& canvas, const Rect& target, float side, bool facesLeft,
                 PointingLayout& out) {
    const Vector2 t = target.center();
    const float dir = facesLeft ? -1.0f : 1.0f;
    const float tip = kPointingFingertip.x * side, armY = kPointingFingertip.y * side;
    Vector2 c{t.x - dir * (target.width / 2 + kGap + tip), t.y - armY};
    const float half = side / 2;
    c.x = std::clamp(c.x, canvas.x + half, canvas.xMax() - half);
    c.y = std::clamp(c.y, canvas.y + half, canvas.yMax() - half);

    const float dx = t.x - c.x, dy = t.y - c.y;
    const float d = std::hypot(dx, dy);
    if (d <= std::fabs(armY) || d < tip) return false;
    // In the picture's own frame the arm is the line y = armY, pointing away from the centre;
    // the turn brings the target onto it.
    const float phi = std::atan2(dy, dx), alpha = std::asin(armY / d);
    float turn = facesLeft ? phi - engine::Mathf::PI + alpha : phi - alpha;
    while (turn > engine::Mathf::PI) turn -= 2 * engine::Mathf::PI;
    while (turn <= -engine::Mathf::PI) turn += 2 * engine::Mathf::PI;
    const float turnDeg = turn / engine::Mathf::Deg2Rad;
    if (std::fabs(turnDeg) > kMaxTurnDeg) return false;

    out.mascotCentre = c;
    out.mascotSide = side;
    out.facesLeft = facesLeft;
    out.rotationDeg = turnDeg;
    return OverlapArea(MascotBox(out), target) == 0;
}

}  // namespace

PointingLayout LayOutPointing(const Rect& canvas, const Rect& target, Vector2 bubbleSize,
                              float mascotSide) {
    PointingLayout layout;
    // Facing the target from the side of the canvas's middle first: more room there.
    const bool preferLeft = target.center().x < canvas.center().x;
    if (!PlaceMascot(canvas, target, mascotSide, preferLeft, layout))
        PlaceMascot(canvas, target, mascotSide, !preferLeft, layout);
    if (layout.mascotSide == 0) {  // nowhere clear: point from the preferred side anyway
        layout.mascotCentre = canvas.center();
        layout.mascotSide = mascotSide;
    }

    // The bubble: the first place, largest first, clear of the target and the mascot; the
    // half away from the target is tried first.
    const Rect mascot = MascotBox(layout);
    const float away = target.center().y > canvas.center().y ? -1.0f : 1.0f;
    float bestOverlap = -1;
    for (float scale : {1.0f, 0.8f, 0.65f}) {
        const Vector2 size{bubbleSize.x * scale, bubbleSize.y * scale};
        const float sx = std::max(0.0f, canvas.width / 2 - size.x / 2 - kMargin);
        const float sy = std::max(0.0f, canvas.height / 2 - size.y / 2 - kMargin);
        for (float fy : {away, 0.0f, -away})
            for (float fx : {0.0f, 1.0f, -1.0f}) {
                const Vector2 c{canvas.center().x + fx * sx, canvas.center().y + fy * sy};
                const Rect box = Around(c, size);
                const float overlap = OverlapArea(box, target) + OverlapArea(box, mascot);
                if (bestOverlap < 0 || overlap < bestOverlap) {
                    bestOverlap = overlap;
                    layout.bubbleCentre = c;
                    layout.bubbleScale = scale;
                }
                if (overlap == 0) return layout;
            }
    }
    return layout;
}

PointingRay RayOf(const PointingLayout& layout) {
    const Vector2 shoulder = ArmPoint(layout, kPointingShoulder);
    const Vector2 tip = ArmPoint(layout, kPointingFingertip);
    const float len = std::hypot(tip.x - shoulder.x, tip.y - shoulder.y);
    return {tip, {(tip.x - shoulder.x) / len, (tip.y - shoulder.y) / len}};
}

bool RayHits(const PointingRay& ray, const Rect& rect) {
    // Slab test: the part of the ray ahead of its origin inside both pairs of sides.
    float near = 0, far = 1e9f;
    const float o[2] = {ray.origin.x, ray.origin.y}, d[2] = {ray.direction.x, ray.direction.y};
    const float lo[2] = {rect.x, rect.y}, hi[2] = {rect.xMax(), rect.yMax()};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(d[i]) < 1e-6f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        near = std::max(near, a);
        far = std::min(far, b);
    }
    return near <= far;
}

Rect MascotBox(const PointingLayout& layout) {
    const float body = layout.mascotSide * kBodyShare;
    return Around(layout.mascotCentre, {body, body});
}

Rect BubbleBox(const PointingLayout& layout, Vector2 bubbleSize) {
    return Around(layout.bubbleCentre,
                  {bubbleSize.x * layout.bubbleScale, bubbleSize.y * layout.bubbleScale});
}

}  // namespace rubo
