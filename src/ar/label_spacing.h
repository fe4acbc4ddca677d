// Keeps camera-facing labels that crowd one place apart on the screen: each frame the labels
// go back to their places, then, nearest first, a label that would cover one already placed
// rises just above it along the camera's up.
#pragma once

#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace rubo::ar {

// The screen rectangle (pixels) of a label made by the AR scenes' Label(): its card and its
// plus button, as `camera` sees them; empty (width 0) when the label is behind the camera.
engine::Rect LabelScreenRect(const engine::Transform& label, const engine::Camera& camera);

class LabelSpacing : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> labels;
    engine::Ref<engine::Camera> camera;

    void Start() override;
    void LateUpdate() override;

private:
    std::vector<engine::Vector3> homes_;  // each label's local position as built
};

}  // namespace rubo::ar
