// One piece of the engine (a nail, a screw, a gas fitting): it keeps its colour from the start
// and, once fixed, wears that colour again after every frame, so highlights no longer show on it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_000170_Piece : public engine::Behaviour {
public:
    engine::Ref<engine::Image> myMesh;
    engine::Color initCol = engine::Color::white();
    bool isFixed = false;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace rubo
