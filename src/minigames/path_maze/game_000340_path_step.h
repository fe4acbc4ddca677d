// One cell of the maze: its place in the grid, whether it lies on the path, its four walls, its
// colour, and the start and destination marks. A pressed pointer entering it (or pressing on it)
// visits it; a pointer passing over the board without a press does nothing.
#pragma once

#include <array>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_000340_Game_Manager;

class Game_000340_Path_Step : public engine::Behaviour,
                              public engine::IPointerEnterHandler,
                              public engine::IPointerDownHandler {
public:
    std::array<int, 2> myCoupleIndex{0, 0};  // row, column
    bool isRightStep = true;
    bool isStepVisited = false;
    engine::Ref<engine::GameObject> boundUp, boundDown, boundRight, boundLeft;
    engine::Ref<engine::Image> myImg;
    engine::Color rightChoiceCol{0.51f, 0.78f, 0.52f, 1};
    engine::Color wrongChoiceCol{0.9f, 0.45f, 0.45f, 1};
    engine::Ref<engine::Image> startPointImg, endPointImg;
    engine::Ref<Game_000340_Game_Manager> gameMan;

    void On_Point_Enter();
    void Adjust_Bounds(bool isBoundUpActive, bool isBoundDownActive, bool isBoundRightActive,
                       bool isboundLeftActive);
    void Change_My_Color(engine::Color col);

    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;

private:
    void Touched();
};

}  // namespace rubo
