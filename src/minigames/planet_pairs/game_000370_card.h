// One card of the planet pairs: its pair, its face and back, and the turn that shows one or the
// other (it ignores taps while it turns).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_000370_Game_Manager;

class Game_000370_Card : public engine::Behaviour {
public:
    int32_t indexOfCard = 0;
    std::shared_ptr<engine::Sprite> mySprite, coverSprite;
    engine::Ref<engine::Image> myImg, correctImg;
    engine::Ref<Game_000370_Game_Manager> gameMan;
    bool isClicked = true;
    float timeToWaitToFlip = 2;

    void Start() override;
    void CardPlay();
    void Show_Card();
    void Hide_Card();
    engine::Routine rotateAndChangeSprite(std::shared_ptr<engine::Sprite> sprite);

private:
    engine::Routine Show_Then_Hide();
    float turn_ = 0;
};

}  // namespace rubo
