// Builds a connect-the-dots drawing in the world under a parent: the layer containers with
// their dots (each a hit-testable trigger), the pen head template (a kinematic body with a
// collider the finger presses, its picture and its trail) and the hint hand.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "minigames/elements/connect_dots.h"

namespace rubo {

struct Connect_Dots_Look {
    std::shared_ptr<engine::Sprite> dot, pen, lastPoint, checkedPoint, hand;
    // What the child sees of a dot (the dot itself is hit-testable but almost transparent);
    // none: nothing is drawn over it.
    std::shared_ptr<engine::Sprite> mark;
    std::array<float, 3> trailWidths{0.35f, 0.25f, 0.18f};
    engine::Color trail{0.2f, 0.25f, 0.4f, 1};
    float dotRadius = 0.15f;    // the trigger of a dot
    float penRadius = 0.25f;    // what reaches the dots
    float pressRadius = 0.75f;  // what the finger presses (a child's fingertip)
};

// Layer k's dots at `layers[k]`, in drawing order (world positions relative to `parent`).
FM_Connect_Dots_Manager* Build_Connect_Dots(
    engine::Transform* parent, const std::array<std::vector<engine::Vector2>, 3>& layers,
    const Connect_Dots_Look& look);

}  // namespace rubo
