// One picture slot on a ring of the matching cylinders: half of an element, upper or lower.
// The slot a stop chose looks toward the viewer each frame and, once its ray meets the marker
// at the front, tells its cylinder to stop turning.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/rendering/mesh_renderer.h"

namespace rubo {

class Game_000130_GameManager;

class Game_000130_Canvas_Slot : public engine::Behaviour {
public:
    int32_t myIndex = 0;
    engine::Ref<engine::MeshRenderer> myInnterImg;
    bool isUpperCanvasSlots = true;
    bool isNominated = false;
    engine::Ref<Game_000130_GameManager> gameMan;

    // Shows half `index` of the element pictures and remembers it.
    void Show(int32_t index, const std::shared_ptr<engine::Texture2D>& half);
    void LateUpdate() override;
};

}  // namespace rubo
