#include "minigames/matching_cylinders/game_000130_canvas_slot.h"

#include "minigames/matching_cylinders/game_000130_game_manager.h"
#include "platform/engine/physics/physics3d.h"
#include "platform/engine/transform.h"

namespace rubo {

using namespace engine;

void Game_000130_Canvas_Slot::Show(int32_t index, const std::shared_ptr<Texture2D>& half) {
    myIndex = index;
    if (myInnterImg) myInnterImg->texture = half;
}

void Game_000130_Canvas_Slot::LateUpdate() {
    if (!isNominated || !gameMan) return;
    // Toward the viewer: the marker at the front lies in its way only when the slot faces it.
    if (Physics::Raycast(transform()->position(), -Vector3::forward()))
        gameMan->Slot_Faces_Front(*this);
}

}  // namespace rubo
