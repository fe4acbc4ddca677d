/*
 * Lays out labels afresh each frame so that their screen rectangles do not overlap. Start records
 * the home positions; LateUpdate puts active labels back there, sorts them by depth and lifts each
 * one past those already placed. Measuring is done in pixels and moving in world units, so each
 * lift is converted at the label's own depth.
 */
#include "ar/label_spacing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/engine/game_object.h"

namespace rubo::ar {

using namespace engine;

namespace {

// The label's face in its own units: the card (1.5 by 0.5625) and the plus button left of it;
// the face is turned half a turn, so its left is the label's right.
constexpr float kLeft = -1.1f, kRight = 0.75f, kHalfHeight = 0.29f;
// Rising clear of one label can run into another, so the check repeats, up to this many times per
// label.
constexpr int kMaxRises = 8;
constexpr float kSpacingPixels = 3;

}  // namespace

Rect LabelScreenRect(const Transform& label, const Camera& camera) {
    const Transform* face = label.Find("Face");
    const Transform& frame = face ? *face : label;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float x : {kLeft, kRight})
        for (float y : {-kHalfHeight, kHalfHeight}) {
            const Vector3 s = camera.WorldToScreenPoint(frame.TransformPoint({x, y, 0}));
            // One corner at or behind the camera plane is enough to give up, since its projection
            // would be meaningless.
            if (s.z <= 0) return {};
            x0 = std::min(x0, s.x);
            x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y);
            y1 = std::max(y1, s.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

void LabelSpacing::Start() {
    homes_.clear();
    for (const auto& label : labels) homes_.push_back(label ? label->localPosition() : Vector3{});
}

void LabelSpacing::LateUpdate() {
    // Sizes differ before Start has run or after labels were added or removed; homes_ is matched
    // by index, so nothing is moved then.
    if (!camera || homes_.size() != labels.size()) return;
    const Transform* eye = camera->transform();
    std::vector<size_t> order;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i] || !labels[i]->gameObject()->activeInHierarchy()) continue;
        // Going home before measuring keeps last frame's rise from adding to this one.
        labels[i]->SetLocalPosition(homes_[i]);
        order.push_back(i);
    }
    auto depth = [&](size_t i) { return camera->WorldToScreenPoint(labels[i]->position()).z; };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth(a) < depth(b); });

    std::vector<Rect> placed;
    for (size_t i : order) {
        Transform* label = labels[i].get();
        Rect r = LabelScreenRect(*label, *camera);
        if (r.width <= 0) continue;
        // Pixels per world unit along the camera's up, where the label is.
        const Vector3 at = label->position();
        // Zero or less would make the division below meaningless, so the loop then leaves the
        // label where it is.
        const float pixels =
            camera->WorldToScreenPoint(at + eye->up()).y - camera->WorldToScreenPoint(at).y;
        for (int rise = 0; rise < kMaxRises && pixels > 0; ++rise) {
            auto covered = std::find_if(placed.begin(), placed.end(),
                                        [&](const Rect& p) { return p.Overlaps(r); });
            if (covered == placed.end()) break;
            // With a covering top edge at 120, this bottom edge at 100 and 50 pixels per unit, the
            // rise is 120 - 100 + 3 = 23 pixels, or 0.46 units.
            const float by = covered->yMax() - r.y + kSpacingPixels;
            label->SetPosition(label->position() + eye->up() * (by / pixels));
            // The rectangle is shifted by the same amount rather than projected again.
            r.y += by;
        }
        placed.push_back(r);
    }
}

}  // namespace rubo::ar
