// The smoke over a broken engine: puffs that rise from its chimney, grow and fade, over and over.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Engine_Smoke : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> puffs;
    float rise = 130;     // canvas units a puff climbs in one cycle
    float period = 2.4f;  // seconds of one puff's climb

    void Update() override;

private:
    float time_ = 0;
};

}  // namespace rubo
