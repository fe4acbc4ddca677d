#include "minigames/path_maze/game_000340_path_step.h"

#include "minigames/framework/game_over_manager.h"
#include "minigames/path_maze/game_000340_game_manager.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"

namespace rubo {

using namespace engine;

void Game_000340_Path_Step::On_Point_Enter() {
    if (isStepVisited || !gameMan) return;
    isStepVisited = true;
    gameMan->Step_Visited(*this);
}

void Game_000340_Path_Step::Adjust_Bounds(bool isBoundUpActive, bool isBoundDownActive,
                                          bool isBoundRightActive, bool isboundLeftActive) {
    const std::pair<GameObject*, bool> walls[] = {{boundUp.get(), isBoundUpActive},
                                                  {boundDown.get(), isBoundDownActive},
                                                  {boundRight.get(), isBoundRightActive},
                                                  {boundLeft.get(), isboundLeftActive}};
    for (auto [wall, active] : walls)
        if (wall) wall->SetActive(active);
}

void Game_000340_Path_Step::Change_My_Color(Color col) {
    if (myImg) myImg->color = col;
}

void Game_000340_Path_Step::OnPointerEnter(PointerEventData&) {
    // Only a finger on the board (a pressed mouse) walks; a mouse passing over costs nothing.
    if (Input::GetMouseButton(0)) Touched();
}

void Game_000340_Path_Step::OnPointerDown(PointerEventData&) {
    Touched();
}

void Game_000340_Path_Step::Touched() {
    // Nothing more counts once the level is won, nor under the pause panel.
    if (Game_Over_Manager::isOver || Time::timeScale() == 0 || !gameMan) return;
    gameMan->Child_Touched();
    On_Point_Enter();
}

}  // namespace rubo
