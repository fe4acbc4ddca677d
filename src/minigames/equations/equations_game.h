// The equations game's play. Each question has two steps: the child taps the equation's
// answer among suggestion buttons that come in 0.2 s apart, then judges the comparison the
// answer completes with one of two buttons. A wrong answer, a wrong judgement or the
// question's 60 s running out ends the run; level mode is won after the level's last
// question, the infinite mode scores 10 a question.
#pragma once

#include <string>
#include <vector>

#include "minigames/equations/equations_rules.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_Over_Manager;
class Game_000410_GameManager;

// One suggestion button: its number; it scales down and goes when not the answer.
class Game_000410_SuggBtn : public engine::Behaviour {
public:
    static inline const std::string SCALE_DOWN_STATE = "BtnScaleDown";
    int myNumber = 0;
    engine::Ref<engine::Text> myBtnTxt;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<Game_000410_GameManager> gameMan;

    Game_000410_SuggBtn();
    void Assign_Value(int number);
    void Check_Value();
    void Destroy_Me();
    void Destory_Me_For_Real();
};

// One progress point of level mode; filled once its question is completed.
class Game_000410_Point : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> myFillerPoint;
    void Fill() {
        if (myFillerPoint) myFillerPoint->SetActive(true);
    }
};

class Game_000410_GameManager : public engine::Behaviour {
public:
    // Set in the scene.
    std::vector<std::string> equation_0, equation_1, equation_2, equation_3, equation_4, equation_5;
    std::vector<int> rightAnswers_0, rightAnswers_2, rightAnswers_3, rightAnswers_4, rightAnswers_5,
        rightAnswers_6;
    engine::Ref<engine::Text> equationTxt, comparisonTxt, scoreAmountTxt;
    engine::Ref<engine::Image> progressBarImg;
    engine::Ref<engine::GameObject> levelPanel, scorePanel;
    engine::Prefab point, suggBtn;
    engine::Ref<engine::Transform> suggestionBtnsLocation;
    engine::Ref<engine::Animator> canvasAnimator;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr correctPhaseSFX, correctAnswerSFX, wrongSFX;
    engine::Ref<Game_Over_Manager> gameOvMan;

    static inline const std::string TURN_PARAMETER = "playerTurnCount";
    static inline const std::string GOOD_JOB_STATE = "Good_Job_Anim";

    // Run-time state.
    float realTimerVal = Equations_Rules::TOTAL_TIMER;
    int rightAnswer = 0;
    std::vector<std::string> selectedEquationsList;
    std::vector<int> selectedAnswersList;
    int16_t innerLevel = 0;
    std::vector<engine::Ref<Game_000410_Point>> pointsList;
    std::vector<int> nums;
    std::vector<engine::Ref<Game_000410_SuggBtn>> suggBtnsList;
    int16_t indiceOfRightColor = -1;
    char comparChar = '<';
    int randomComparaisonNumber = 0;
    bool isCorrectComparaison = false;
    bool canComparePlayerPlay = false;
    bool isComparisonBtnPressed = false;
    int scoreAmount = 0;
    Equations_Progress progress;  // equationSolved, level, blockslength, minValue, maxValue
    bool isOver = false;

    void Start() override;
    void Update() override;

    void Check_Value(int number);
    void Comparison_Btn(bool isRightChoiceBtn);

private:
    void Level_Manager();
    void Generate_Equation_Comparaison_Manager();
    void GenerateEquation();
    void GenerateList();
    void Generate_Missing_Comparison();
    engine::Routine Buttons_Routine();
    engine::Routine Comparison_Guard();
    void Win_Case_Equation();
    void Lose_Case_Equation();
    void IncreaseEqSolvedValue();
    void End_Of_Run();
    void Clear_Buttons();
    void Play(const engine::AudioClipPtr& clip);
    engine::Coroutine buttons_;
};

}  // namespace rubo
