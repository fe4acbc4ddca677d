// The three-stage face challenge against one shared clock: complete the word (the word
// completer), drag the right eyebrows into place (the slide-answer activity), then draw the
// face by its dots. A right stage flashes the background to the "correct" colour and moves on;
// a wrong eyebrow flashes it to the "wrong" colour and costs nothing. When the drawing is done
// the clock stops, the full face fills in and the level is won with stars by the time left;
// a clock that runs out loses the level.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class Game_Over_Manager;
class Words_Completer_Manager;
class SldieAnswer_MasterClass;
class FM_Connect_Dots_Manager;

class Game_000440_GameManager : public engine::Behaviour {
public:
    static constexpr float FLASH_SPEED = 5;
    static constexpr float NEXT_STAGE_SPEED = 1;
    static constexpr float SCROLL_SPEED = 0.2f;

    engine::Ref<Game_Over_Manager> gameOverMan;
    engine::Ref<Words_Completer_Manager> wordsCompleteMan;
    engine::Ref<SldieAnswer_MasterClass> sliderGameMaster;
    engine::Ref<FM_Connect_Dots_Manager> connectDotsMan;
    std::array<engine::Ref<engine::GameObject>, 3> levels;  // the stages
    // What shows with a stage outside the canvas (the dots of the drawing lie in the world).
    std::array<engine::Ref<engine::GameObject>, 3> worldOfLevels;
    std::array<engine::Ref<engine::Image>, 3> timerImgs;
    std::array<engine::Color, 3> cameraColors{};
    std::array<std::shared_ptr<engine::Texture2D>, 3> tilingImgs;
    std::array<engine::Color, 3> timerStageColors{};
    engine::Color wrongCol{}, correctCol{};
    engine::Ref<engine::Image> fullFaceImg;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::MeshRenderer> bg_Cube_Rend;
    engine::Ref<engine::Camera> backgroundCamera;
    int32_t totalTime = 100;

    float remainingTime = 0;
    uint8_t currentLevelIndex = 0;
    engine::Ref<engine::GameObject> usedLevel;
    engine::Ref<engine::Image> usedTimerValueImg;
    bool canWin = true;
    bool isLastLevelWin = false;

    void Start() override;
    void Update() override;
    void Move_To_Next_Level();
    void ConfirmEyeBrowsCanvasBtn();
    // The background's colour moves toward `target` at `speed`, the stage's texture on it.
    void Change_Background(engine::Color target, float speed);
    engine::Color Background() const;
    bool IsLost() const { return lost_; }

private:
    void Show_Stage(uint8_t stage, bool shown);
    engine::Routine Next_Stage();
    engine::Routine Wrong_Flash();
    engine::Routine Colour_Change(engine::Color target, float speed, uint32_t change);
    engine::Routine Final_Routine();
    float sinceStart_ = 0;
    uint32_t changes_ = 0;  // the most recent colour change sets the background
    bool lost_ = false;
    bool drawingDone_ = false;
};

// Shows the pack of the level being played.
class Game_000440_GameMaster : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> levelsPack;
    void Awake() override;
};

// The menu's background texture, moving slowly upward.
class Game_000440_MainMenu : public engine::Behaviour {
public:
    static constexpr float SPEED = 0.125f;
    engine::Ref<engine::MeshRenderer> mat;
    engine::Vector2 moveMat;
    void Update() override;
};

}  // namespace rubo
