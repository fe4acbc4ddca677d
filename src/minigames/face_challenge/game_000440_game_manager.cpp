/*
 * Runs the three stages against one clock and reports a single win or loss to the game over
 * manager. Update polls flags on the stage activities and starts coroutines for the timed parts:
 * the flashes, the stage switch and the final picture. Show_Stage sets the current stage index,
 * which selects the stage's clock, colour and tile. The canWin, lost_ and drawingDone_ flags keep
 * the polling from repeating an outcome on later frames. Two small components choose the visible
 * pack and scroll the menu's background.
 */
#include "minigames/face_challenge/game_000440_game_manager.h"

#include <algorithm>

#include "minigames/elements/connect_dots.h"
#include "minigames/elements/words_completer.h"
#include "minigames/face_challenge/face_challenge_rules.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/quiz_activities/slide_answer_activity.h"
#include "platform/engine/time.h"

namespace rubo {

using namespace engine;

namespace Rules = Face_Challenge_Rules;

void Game_000440_GameManager::Start() {
    remainingTime = static_cast<float>(totalTime);
    if (wordsCompleteMan) wordsCompleteMan->totalTimer = static_cast<float>(totalTime);
    // Stage 0 is shown first, and hiding the other two leaves the current index and clock as stage
    // 0 set them.
    for (uint8_t i = 0; i < 3; ++i) Show_Stage(i, i == 0);
    if (backgroundCamera) backgroundCamera->backgroundColor = cameraColors[0];
    if (bg_Cube_Rend) bg_Cube_Rend->texture = tilingImgs[0];
}

void Game_000440_GameManager::Show_Stage(uint8_t stage, bool shown) {
    if (levels[stage]) levels[stage]->SetActive(shown);
    if (worldOfLevels[stage]) worldOfLevels[stage]->SetActive(shown);
    if (timerImgs[stage]) timerImgs[stage]->gameObject()->SetActive(shown);
    // Hiding only switches objects off; the current stage's fields change when a stage is shown.
    if (!shown) return;
    currentLevelIndex = stage;
    usedLevel = levels[stage];
    usedTimerValueImg = timerImgs[stage];
}

void Game_000440_GameManager::Update() {
    sinceStart_ += Time::deltaTime();
    // At 0.2 a second the texture moves by one whole tile every 5 seconds.
    if (bg_Cube_Rend) bg_Cube_Rend->textureOffset = {0, -SCROLL_SPEED * sinceStart_};

    // The clock, until the run is over or the drawing is done.
    if (!Game_Over_Manager::isOver && !isLastLevelWin && !lost_) {
        if (remainingTime > 0) remainingTime = std::max(0.0f, remainingTime - Time::deltaTime());
        // The divisor is at least 1, so a total time of zero cannot divide by zero.
        const float f = remainingTime / static_cast<float>(std::max(1, totalTime));
        if (usedTimerValueImg) {
            usedTimerValueImg->fillAmount = f;
            usedTimerValueImg->color = timerStageColors[Rules::Clock_Colour_Index(f)];
        }
        if (remainingTime <= 0) {
            remainingTime = 0;
            // Set before the report, so the loss is reported once and later frames do no stage
            // work.
            lost_ = true;
            if (gameOverMan) gameOverMan->WinLoseLevelManager(false);
            return;
        }
    }
    if (Game_Over_Manager::isOver || lost_) return;

    if (currentLevelIndex == 0 && wordsCompleteMan) {
        // isWin may stay set during the one-second wait before the next stage; canWin makes the
        // repeated calls do nothing.
        if (wordsCompleteMan->isWin) {
            Move_To_Next_Level();
        } else if (wordsCompleteMan->isWrongWord) {
            // The letters stay for the child to take back; the colour says it was wrong.
            wordsCompleteMan->isWrongWord = false;
            StartCoroutine(Wrong_Flash());
        }
    }
    if (currentLevelIndex == 1 && confirmBtn && confirmBtn->interactable) {
        // The flag is taken down before judging, so one signal is judged once.
        confirmBtn->interactable = false;
        ConfirmEyeBrowsCanvasBtn();
    }
    if (currentLevelIndex == 2 && connectDotsMan && connectDotsMan->isWin && !drawingDone_) {
        drawingDone_ = true;
        isLastLevelWin = true;  // the clock stops: the level reports one result
        StartCoroutine(Final_Routine());
    }
}

void Game_000440_GameManager::ConfirmEyeBrowsCanvasBtn() {
    // With no pair in the drop area there is nothing to judge.
    if (!sliderGameMaster || !sliderGameMaster->sliderGameSugg) return;
    SlideAnswer_Game_Suggestion* answer = sliderGameMaster->sliderGameSugg.get();
    if (answer->isRightAnswer) {
        Move_To_Next_Level();
        return;
    }
    // A wrong pair of eyebrows goes back home, so that another can be dropped.
    answer->Move_To(answer->initPos);
    answer->isSnapped = false;
    // The area must be freed along with the option, since the activity would otherwise still hold
    // the rejected pair.
    sliderGameMaster->isFilled = false;
    sliderGameMaster->sliderGameSugg = nullptr;
    StartCoroutine(Wrong_Flash());
}

// canWin closes the gate until Next_Stage reopens it, so a stage cannot be passed twice. The last
// stage does not advance here; Update ends it through Final_Routine.
void Game_000440_GameManager::Move_To_Next_Level() {
    if (!canWin) return;
    canWin = false;
    if (currentLevelIndex + 1 >= 3) return;
    Change_Background(correctCol, FLASH_SPEED);
    StartCoroutine(Next_Stage());
}

Routine Game_000440_GameManager::Next_Stage() {
    // The pause lets the "correct" colour be seen before the stage changes.
    co_await WaitForSeconds(1);
    const uint8_t next = static_cast<uint8_t>(currentLevelIndex + 1);
    Show_Stage(currentLevelIndex, false);
    // This updates currentLevelIndex, so it must come before Change_Background, which picks the
    // tile by that index.
    Show_Stage(next, true);
    Change_Background(cameraColors[next], NEXT_STAGE_SPEED);
    canWin = true;
}

Routine Game_000440_GameManager::Wrong_Flash() {
    Change_Background(wrongCol, FLASH_SPEED);
    co_await WaitForSeconds(1);
    // The index is read after the wait, so the colour returned to is that of the stage current by
    // then.
    Change_Background(cameraColors[currentLevelIndex], FLASH_SPEED);
}

Color Game_000440_GameManager::Background() const {
    return backgroundCamera ? backgroundCamera->backgroundColor : Color{};
}

void Game_000440_GameManager::Change_Background(Color target, float speed) {
    if (bg_Cube_Rend) bg_Cube_Rend->texture = tilingImgs[currentLevelIndex];
    // Each change takes a new number. An older fade still running no longer matches changes_ and
    // stops writing to the camera, so overlapping flashes do not fight.
    StartCoroutine(Colour_Change(target, speed, ++changes_));
}

Routine Game_000440_GameManager::Colour_Change(Color target, float speed, uint32_t change) {
    Color running = Background();
    // Exact equality may never come: the change ends within a small tolerance of its target.
    while (!Rules::Colour_Reached(running, target)) {
        // Each frame covers a share of the remaining gap: at speed 5 and a 0.02 second frame t is
        // 0.1, so a gap of 0.45 shrinks to 0.405. The cap at 1 stops a long frame from
        // overshooting.
        const float t = std::min(1.0f, Time::deltaTime() * speed);
        running = Color{Mathf::Lerp(running.r, target.r, t), Mathf::Lerp(running.g, target.g, t),
                        Mathf::Lerp(running.b, target.b, t), target.a};
        if (change == changes_ && backgroundCamera) backgroundCamera->backgroundColor = running;
        co_await NextFrame();
    }
    // Sets the exact target, removing the small difference the tolerance allows.
    if (change == changes_ && backgroundCamera) backgroundCamera->backgroundColor = target;
}

Routine Game_000440_GameManager::Final_Routine() {
    if (fullFaceImg) {
        fullFaceImg->gameObject()->SetActive(true);
        while (fullFaceImg->fillAmount < 1) {
            // The fill grows by 1 a second, so the win is reported about a second after the
            // drawing is done. The stars do not suffer, because isLastLevelWin has already stopped
            // the clock.
            fullFaceImg->fillAmount = std::min(1.0f, fullFaceImg->fillAmount + Time::deltaTime());
            co_await NextFrame();
        }
    }
    if (gameOverMan)
        gameOverMan->WinLoseLevelManager(
            true, Rules::Stars_For(remainingTime, static_cast<float>(totalTime)));
}

void Game_000440_GameMaster::Awake() {
    const size_t level = static_cast<size_t>(std::max(0, Game_Over_Manager::levelIndex));
    // The modulo is evaluated only inside the loop, so an empty list never divides by zero.
    for (size_t i = 0; i < levelsPack.size(); ++i)
        if (levelsPack[i]) levelsPack[i]->SetActive(i == level % levelsPack.size());
}

void Game_000440_MainMenu::Update() {
    // At 0.125 a second the offset passes one whole tile every 8 seconds.
    moveMat = moveMat + Vector2{0, SPEED * Time::deltaTime()};
    if (mat) mat->textureOffset = moveMat;
}

}  // namespace rubo
