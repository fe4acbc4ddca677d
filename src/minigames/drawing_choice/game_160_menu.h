// The drawing choice's menu: the start that opens the level grid (and the back that closes
// it), and one level button, locked until the level before it is solved, with its stars.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class Game_160_Game_Over_Manager;

class Game_160_UIManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> thingsToBeDisabled;
    engine::Ref<engine::GameObject> levelContainer, backBtn;

    void Start() override;
    void Start_Game_Btn();
    void BackBtn();
    // Leaves the game: to the map when it was started from there, else to the main menu.
    void Leave_Btn();
};

class Game_160_LevelBtn : public engine::Behaviour {
public:
    static inline const std::string PLAY_SCENE = "Game_160_02_Main_Menu_Scene";

    engine::Ref<Game_160_Game_Over_Manager> gameOverMan;
    int32_t levelIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> filledStars;
    engine::Ref<engine::GameObject> starsPanel;
    engine::Color disabledColor{0.55f, 0.58f, 0.62f, 1};
    engine::Ref<engine::Image> myImg;
    engine::Ref<engine::Button> myBtn;

    void Start() override;
    void Start_Level();
    bool Is_Locked() const { return locked_; }

private:
    bool locked_ = false;
};

}  // namespace rubo
