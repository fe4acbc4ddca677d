// One button of a game's level-select grid: shows the level's stored stars, or its lock, and
// starts the level when it is open.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_Over_Manager;

class Game_Over_Level_Btn : public engine::Behaviour {
public:
    uint8_t myLevelIndex = 0;
    engine::Ref<engine::Image> myImg;
    std::shared_ptr<engine::Sprite> lockedSprite;
    engine::Ref<engine::GameObject> starsPanel;
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::GameObject> levelNumberTxt;
    engine::Ref<Game_Over_Manager> gameOverMan;
    bool isFinishedLevel = false;
    bool isLevelReached = false;

    void Awake() override;
    void Start_Level();

private:
    void Reached_Level_Stars_Counting_Behaviour();
};

}  // namespace rubo
