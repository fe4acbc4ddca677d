// A camera background that cycles through a list of colours: it waits, glides to the next
// colour, waits again.
#pragma once

#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"

namespace rubo {

// Moves `current` towards `target` by linear interpolation with factor `t` (alpha kept).
// Returns true once red, green and blue have reached the target; the last step lands on it
// exactly, since repeated interpolation alone can stall a rounding step short of it.
bool MoveColorTowards(engine::Color& current, engine::Color target, float t);

class ChangeBackgroundColorScript : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;
    std::vector<engine::Color> ColorsArray;
    int CurrentColor = 0;
    float TimeToChangeColors = 3;
    float TransitionSpeed = 1;
    float CurrentTime = 0;
    bool CanChange = false;
    bool CanCountDown = true;

    void Start() override;
    void Update() override;

    void ChangeColor(engine::Color color);

private:
    engine::Camera* Target() const;
};

}  // namespace rubo
