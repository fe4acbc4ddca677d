/*
 * Runs one question after another in two steps: a new question fills the equation, the suggestion
 * numbers and the comparison, Check_Value takes the tapped number, and Comparison_Btn takes the
 * judgement and asks the next question. canComparePlayerPlay tells which of the two steps accepts
 * taps, and isOver makes taps and the clock do nothing once the run has ended. Level mode reads
 * its questions from the lists set in the scene, the infinite mode makes them with
 * Equations_Rules, and both share the progress that sets the number of suggestions. The screen
 * follows through the animator's turn number.
 */
#include "minigames/equations/equations_game.h"

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

using namespace engine;
using Rules = Equations_Rules;

Game_000410_SuggBtn::Game_000410_SuggBtn() {
    // The shrinking clip's event finds this method by the registered text, so both have to keep
    // the same spelling.
    DefineMessage("Destory_Me_For_Real", &Game_000410_SuggBtn::Destory_Me_For_Real);
}

void Game_000410_SuggBtn::Assign_Value(int number) {
    myNumber = number;
    if (myBtnTxt) myBtnTxt->text = std::to_string(number);
}

void Game_000410_SuggBtn::Check_Value() {
    if (gameMan) gameMan->Check_Value(myNumber);
}

void Game_000410_SuggBtn::Destroy_Me() {
    // The button shrinks for a moment before it goes, and a tap in that time must not count as an
    // answer.
    if (auto* b = GetComponent<Button>()) b->interactable = false;
    // Without an animator no clip event would come to remove the button, so it is removed at once.
    if (myAnim)
        myAnim->Play(SCALE_DOWN_STATE);
    else
        Destory_Me_For_Real();
}

void Game_000410_SuggBtn::Destory_Me_For_Real() {
    engine::Destroy(gameObject());
}

void Game_000410_GameManager::Start() {
    realTimerVal = Rules::TOTAL_TIMER;
    progress.equationSolved = 0;
    // The lists have to be copied before the first question is generated, since GenerateEquation
    // reads them in level mode.
    Level_Manager();
    if (levelPanel) levelPanel->SetActive(Game_Over_Manager::isLevel);
    if (scorePanel) scorePanel->SetActive(!Game_Over_Manager::isLevel);
    if (scoreAmountTxt) scoreAmountTxt->text = std::to_string(scoreAmount);
    Generate_Equation_Comparaison_Manager();
}

void Game_000410_GameManager::Level_Manager() {
    const std::vector<std::string>* equations[] = {&equation_0, &equation_1, &equation_2,
                                                   &equation_3, &equation_4, &equation_5};
    // The answer lists' names skip 1, so from the second level on the numbers differ: level index
    // 1 pairs equation_1 with rightAnswers_2.
    const std::vector<int>* answers[] = {&rightAnswers_0, &rightAnswers_2, &rightAnswers_3,
                                         &rightAnswers_4, &rightAnswers_5, &rightAnswers_6};
    const int index = Game_Over_Manager::levelIndex;
    // An index outside 0 to 5 leaves both lists empty and makes no points.
    if (index < 0 || index >= Rules::LEVEL_COUNT) return;
    selectedEquationsList = *equations[index];
    selectedAnswersList = *answers[index];
    if (!Game_Over_Manager::isLevel || !levelPanel || !point) return;
    for (size_t i = 0; i < selectedEquationsList.size(); ++i) {
        GameObject* p = Instantiate(point, levelPanel->transform());
        p->transform()->SetLocalPosition({0, 0, 0});
        if (auto* behaviour = p->GetComponent<Game_000410_Point>()) pointsList.push_back(behaviour);
    }
}

void Game_000410_GameManager::Generate_Equation_Comparaison_Manager() {
    GenerateEquation();
    GenerateList();
    Generate_Missing_Comparison();
    // Stops the previous question's routine, which could otherwise add old numbers to the new row.
    if (buttons_) StopCoroutine(buttons_);
    buttons_ = StartCoroutine(Buttons_Routine());
}

void Game_000410_GameManager::GenerateEquation() {
    if (Game_Over_Manager::isLevel) {
        const size_t i = static_cast<size_t>(innerLevel);
        if (i < selectedAnswersList.size() && i < selectedEquationsList.size()) {
            rightAnswer = selectedAnswersList[i];
            if (equationTxt) equationTxt->text = selectedEquationsList[i];
        }
    } else if (auto q =
                   Rules::Generate_Equation(progress.level, progress.minValue, progress.maxValue)) {
        rightAnswer = q->answer;
        if (equationTxt) equationTxt->text = q->text;
    } else {
        Debug::Log("ERRORRRR!");
    }
    if (canvasAnimator) canvasAnimator->SetInteger(TURN_PARAMETER, 1);
}

void Game_000410_GameManager::GenerateList() {
    int right = 0;
    nums = Rules::Generate_List(rightAnswer, progress.blockslength, right);
    indiceOfRightColor = static_cast<int16_t>(right);
}

void Game_000410_GameManager::Generate_Missing_Comparison() {
    comparChar = Random::Range(0, 2) == 1 ? '<' : '>';
    randomComparaisonNumber = Rules::Missing_Comparison_Number(nums, rightAnswer);
    if (comparisonTxt)
        comparisonTxt->text = Rules::Comparison_Text(randomComparaisonNumber, comparChar);
}

Routine Game_000410_GameManager::Buttons_Routine() {
    const std::vector<int> numbers = nums;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (!suggBtn || !suggestionBtnsLocation) co_return;
        GameObject* go = Instantiate(suggBtn, suggestionBtnsLocation.get());
        go->transform()->SetLocalPosition({0, 0, 0});
        go->SetName("SuggBtn_" + std::to_string(numbers[i]));
        if (auto* btn = go->GetComponent<Game_000410_SuggBtn>()) {
            btn->gameMan = this;
            btn->Assign_Value(numbers[i]);
            if (auto* b = go->GetComponent<Button>())
                b->onClick.AddPersistentListener(btn, &Game_000410_SuggBtn::Check_Value);
            suggBtnsList.push_back(btn);
        }
        // The buttons can be tapped while others are still to come: seven numbers take six waits
        // before the last, so it appears about 1.2 s after the first.
        co_await WaitForSeconds(0.2f);
    }
}

void Game_000410_GameManager::Update() {
    if (isOver || Game_Over_Manager::isOver) return;
    // One clock covers both steps, as it is refilled only after a right judgement. With 15 s left
    // the bar shows 15 / 60 = 0.25.
    realTimerVal -= Time::deltaTime();
    if (progressBarImg)
        progressBarImg->fillAmount = std::max(0.0f, realTimerVal) / Rules::TOTAL_TIMER;
    if (realTimerVal <= 0) End_Of_Run();
}

void Game_000410_GameManager::Check_Value(int number) {
    // Once the answer is found its button stays on screen, so further taps on it must be dropped
    // here.
    if (canComparePlayerPlay || isOver || Time::timeScale() == 0) return;
    if (number == rightAnswer) {
        Win_Case_Equation();
        Debug::Log("Correct Answer");
    } else {
        Lose_Case_Equation();
        Debug::Log("Wrong Answer");
    }
}

void Game_000410_GameManager::Win_Case_Equation() {
    // The buttons still to come would stand through the comparison step.
    if (buttons_) StopCoroutine(buttons_);
    isCorrectComparaison =
        Rules::Is_Correct_Comparison(randomComparaisonNumber, comparChar, rightAnswer);
    if (comparisonTxt)
        comparisonTxt->text =
            Rules::Comparison_Text(randomComparaisonNumber, comparChar, rightAnswer);
    // Only the answer's button stays; Clear_Buttons removes it after a right judgement.
    for (const auto& btn : suggBtnsList)
        if (btn && btn->myNumber != rightAnswer) btn->Destroy_Me();
    Play(correctPhaseSFX);
    canComparePlayerPlay = true;
    if (canvasAnimator) canvasAnimator->SetInteger(TURN_PARAMETER, 2);
}

void Game_000410_GameManager::Lose_Case_Equation() {
    Play(wrongSFX);
    End_Of_Run();
}

void Game_000410_GameManager::Comparison_Btn(bool isRightChoiceBtn) {
    if (isComparisonBtnPressed || !canComparePlayerPlay || isOver || Time::timeScale() == 0) return;
    isComparisonBtnPressed = true;
    StartCoroutine(Comparison_Guard());
    // The child is right when the button agrees with the truth: for "5 < 7" the true button
    // passes, for "9 < 7" the false one.
    if (isRightChoiceBtn != isCorrectComparaison) {
        Play(wrongSFX);
        End_Of_Run();
        return;
    }
    // The old row goes and the progress grows before the next question is made, because its number
    // of suggestions comes from that progress, as does the infinite mode's range.
    Clear_Buttons();
    IncreaseEqSolvedValue();
    if (Game_Over_Manager::isLevel) {
        const size_t i = static_cast<size_t>(innerLevel);
        if (i < pointsList.size() && pointsList[i]) pointsList[i]->Fill();
        // With four questions, innerLevel 3 is the last: 3 + 1 >= 4 wins the level.
        if (i + 1 >= selectedEquationsList.size()) {
            // The level is won: the run ends here, so its clock reports nothing more.
            isOver = true;
            if (buttons_) StopCoroutine(buttons_);
            if (gameOvMan) gameOvMan->WinLoseLevelManager(true, 3);
        } else {
            ++innerLevel;
            Generate_Equation_Comparaison_Manager();
        }
    } else {
        Generate_Equation_Comparaison_Manager();
    }
    Play(correctAnswerSFX);
    if (canvasAnimator) {
        canvasAnimator->Play(GOOD_JOB_STATE);
        // A won level generates no new question, so there this is the line that turns the animator
        // back to the answer step.
        canvasAnimator->SetInteger(TURN_PARAMETER, 1);
    }
    canComparePlayerPlay = false;
    realTimerVal = Rules::TOTAL_TIMER;
}

Routine Game_000410_GameManager::Comparison_Guard() {
    co_await WaitForSeconds(0.5f);
    isComparisonBtnPressed = false;
}

void Game_000410_GameManager::IncreaseEqSolvedValue() {
    scoreAmount += Rules::POINTS_PER_QUESTION;
    if (scoreAmountTxt) scoreAmountTxt->text = std::to_string(scoreAmount);
    Rules::Increase_Eq_Solved(progress);
}

void Game_000410_GameManager::End_Of_Run() {
    // The first cause to end the run counts; a later one must not report a second result.
    if (isOver) return;
    isOver = true;
    if (buttons_) StopCoroutine(buttons_);
    if (!gameOvMan) return;
    if (Game_Over_Manager::isLevel)
        gameOvMan->WinLoseLevelManager(false);
    else
        gameOvMan->In_Game_Score_Panel_Handler(scoreAmount);
}

void Game_000410_GameManager::Clear_Buttons() {
    for (const auto& btn : suggBtnsList)
        if (btn) engine::Destroy(btn->gameObject());
    suggBtnsList.clear();
}

void Game_000410_GameManager::Play(const AudioClipPtr& clip) {
    Play_Game_Effect(myAudioSource.get(), clip);
}

}  // namespace rubo
