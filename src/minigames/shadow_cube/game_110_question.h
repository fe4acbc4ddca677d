// One question button of the row: locked (its picture black, the button off, no stars) until
// the question before it is solved; its stored stars shown; pressed, it opens its question.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class Game_110_Game_Manager;

class Game_110_Question : public engine::Behaviour {
public:
    int32_t questionIndex = 0;
    engine::Ref<Game_110_Game_Manager> gameMan;
    engine::Ref<engine::Image> myImg;
    engine::Ref<engine::Button> myBtn;
    engine::Ref<engine::GameObject> starsPanel;
    std::vector<engine::Ref<engine::GameObject>> stars;

    void Start() override;
    void Generate_Question();
    bool Is_Locked() const { return locked_; }

private:
    bool locked_ = false;
};

}  // namespace rubo
