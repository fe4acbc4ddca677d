// The tuning game's play: a target curve through one to four points, one vertical slider
// per point below it, and the child's own curve following the sliders. The music plays
// louder the closer the child's curve is to the target; a match wins the level, and in the
// infinite run scores and brings a new target, each to be matched before its time runs out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/frequency_tuning/frequency_tuning_rules.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class Game_Over_Manager;

// A line drawn on the board as a row of round dots along a smooth curve through its points
// (board units: x -4 to 4, y -2 to 2, `unit` canvas pixels each).
class Game_000260_Curved_Line : public engine::Behaviour {
public:
    std::shared_ptr<engine::Sprite> dotSprite;
    engine::Color color = engine::Color::white();
    float dotSize = 18;
    engine::Vector2 unit{200, 90};
    int samplesPerSegment = 28;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, engine::Vector2 p);
    engine::Vector2 GetPosition(int index) const;
    void LateUpdate() override;

private:
    std::vector<engine::Vector2> positions_;
    std::vector<engine::Ref<engine::RectTransform>> dots_;
    bool dirty_ = true;
};

class Game_000260_GameManager : public engine::Behaviour {
public:
    engine::Ref<Game_Over_Manager> gameOverMan;
    // Makes one slider (values -2 to 2 in whole numbers) under `slidersContainer`.
    std::function<engine::Slider*(engine::Transform* slidersContainer, int index, int count)>
        slider;
    engine::Ref<engine::GameObject> slidersContainer;
    engine::Ref<Game_000260_Curved_Line> myCurvedLine, generatedCurvedLine;
    engine::Ref<engine::GameObject> targetPoints;  // a mark on each point of the target
    std::shared_ptr<engine::Sprite> targetPointSprite;
    engine::Ref<engine::AudioSource> musicPlayer;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::GameObject> inifniteModePanel;
    engine::Ref<engine::Text> scoreTxt;
    engine::Ref<engine::Image> timerProgressImg;
    engine::Ref<engine::GameObject> tutorialAnim;
    std::vector<Game_000260_Level> levels;  // the bundle's level table

    uint8_t frequencyLengh = 1;
    std::string generatedFrequency;
    std::string writtenFrequency;
    std::vector<engine::Ref<engine::Slider>> sliders;
    engine::Vector2 starsCurveLinePoint{-4, 0}, endCurveLinePoint{4, 0};
    int32_t distance = 0;
    float timerToSolveEquationLength = 10;
    float remainingTime = 0;
    int32_t score = 0;
    int32_t solvedPatternCount = 0;
    bool isTakingBreath = false;

    void Start() override;
    void Update() override;

    void Level_Manager();
    void Spawn_Sliders();
    void Generate_Frequency();
    void Adjust_Lines();
    void Generate_Line();
    void Update_My_Curve();
    void Adjust_Music_Volume();
    void Score_Inc();
    void Difficulty_Manager();

private:
    engine::Routine Generate_Line_After_Layout();
    engine::Routine Next_Target();
    float Slider_X(size_t k) const;
    void Show_Score();
};

}  // namespace rubo
