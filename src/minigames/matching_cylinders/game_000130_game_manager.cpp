/*
 * Runs two cylinders of half pictures that the player stops one after the other, trying to bring
 * halves with the same index to the front. While a cylinder spins, Turn keeps track of the slot
 * nearest the camera; a button press freezes that choice, and the cylinder turns on until the slot
 * reports through Slot_Faces_Front. Stopping the second cylinder starts the check coroutine, which
 * rewards or penalises the pair and sets both spinning again. The checking_ and stoppedForGood_
 * flags keep button presses out during a check and after the run has ended.
 */
#include "minigames/matching_cylinders/game_000130_game_manager.h"

#include <algorithm>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/matching_cylinders/game_000130_animation_names.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace rubo {

using namespace engine;

using Rules = Matching_Cylinders_Rules;

// Level_Manager has to run first, because Distribute_Slots reads the minRangeElements it sets.
void Game_000130_GameManager::Start() {
    Level_Manager();
    Distribute_Slots();
    const bool level = Game_Over_Manager::isLevel;
    if (!level) difficultyLength = Rules::INFINITE_DIFFICULTY;
    if (scorePanel) scorePanel->SetActive(!level);
    if (scoreValueTxt) scoreValueTxt->text = std::to_string(score);
    if (TutorialPanel) TutorialPanel->SetActive(level && Game_Over_Manager::levelIndex == 0);
    if (resultedImg) resultedImg->gameObject()->SetActive(false);
}

// Outside level mode, or with an index beyond the table, the fields keep the values they had.
// Table values are narrowed to 8 and 16 bits, so they must fit those types.
void Game_000130_GameManager::Level_Manager() {
    const int index = Game_Over_Manager::levelIndex;
    if (!Game_Over_Manager::isLevel || index < 0 || static_cast<size_t>(index) >= levels.size())
        return;
    difficultyLength = static_cast<uint8_t>(levels[static_cast<size_t>(index)].difficultyLength);
    minRangeElements = static_cast<int16_t>(levels[static_cast<size_t>(index)].minRangeElements);
    rotSpeed = Rules::LEVEL_ROT_SPEED;
}

void Game_000130_GameManager::Distribute_Slots() {
    std::vector<int> upper, lower;
    // Keeps the first index low enough to leave FILL_SPAN elements from there on: with 20 elements
    // and a span of 8, a minimum of 15 would become 12. The inner max stops the upper bound from
    // falling below 0, which std::clamp does not allow.
    const int first =
        std::clamp<int>(minRangeElements, 0, std::max(0, Element_Count() - Rules::FILL_SPAN));
    Rules::Distribute(static_cast<int>(upperCanvasSlots.size()), first, upper, lower);
    randomIndexesList = upper;
    // An index without a picture gives null; the slot then still remembers the index but shows no
    // texture.
    auto half = [](const std::vector<std::shared_ptr<Texture2D>>& halves, int i) {
        return i >= 0 && static_cast<size_t>(i) < halves.size() ? halves[static_cast<size_t>(i)]
                                                                : nullptr;
    };
    for (size_t i = 0; i < upperCanvasSlots.size() && i < upper.size(); ++i)
        if (upperCanvasSlots[i])
            upperCanvasSlots[i]->Show(upper[i], half(upperCanvasSprites, upper[i]));
    for (size_t i = 0; i < lowerCanvasSlots.size() && i < lower.size(); ++i)
        if (lowerCanvasSlots[i])
            lowerCanvasSlots[i]->Show(lower[i], half(lowerCanvasSprites, lower[i]));
}

// The glow is updated even after the cylinders have stopped for good, since that is what switches
// it off.
void Game_000130_GameManager::LateUpdate() {
    if (!stoppedForGood_) {
        Turn(true);
        Turn(false);
    }
    Show_Match_Glow();
}

void Game_000130_GameManager::Show_Match_Glow() {
    if (!matchGlow) return;
    // The canFix flags are true while a cylinder spins. The glow therefore needs the upper one
    // stopped and the lower one still turning, and shows while a press would catch the matching
    // half.
    const bool fits = !checking_ && !stoppedForGood_ && !Game_Over_Manager::isOver &&
                      !canFixUpperRotation && canFixLowerRotation && closestUpperSlot &&
                      closesLowerSlot && closestUpperSlot->myIndex == closesLowerSlot->myIndex;
    if (matchGlow->activeSelf() != fits) matchGlow->SetActive(fits);
}

void Game_000130_GameManager::Turn(bool upper) {
    Transform* cylinder = upper ? Upper_Cylinder.get() : Lower_Cylinder.get();
    if (!cylinder) return;
    const bool spinning = upper ? canFixUpperRotation : canFixLowerRotation;
    const bool autoRotating = upper ? autoRotateUpper : autoRotateLower;
    int32_t& direction = upper ? directionOfUpperAutoRotate : directOfLowerAutoRotate;
    auto& slots = upper ? upperCanvasSlots : lowerCanvasSlots;
    auto& closest = upper ? closestUpperSlot : closesLowerSlot;
    const Vector3 camera = mainCamera ? mainCamera->transform()->position() : Vector3{0, 0, -10};
    if (spinning) {
        // Zero marks that no turn to the front has begun, so the next stop picks a direction and
        // plays its sound once.
        direction = 0;
        cylinder->Rotate({0, rotSpeed * Time::deltaTime(), 0});
        // The nearest slot is searched again in each spinning frame and left alone after the stop,
        // so `closest` ends up as the slot that was in front when the button was pressed.
        float nearest = 1e30f;
        for (auto& s : slots) {
            if (!s) continue;
            const float d = (s->transform()->position() - camera).magnitude();
            if (d < nearest) {
                nearest = d;
                closest = s;
            }
        }
    } else if (autoRotating && closest) {
        const float slotX = closest->transform()->position().x;
        // The first frame after a stop picks the direction. The upper cylinder then keeps it,
        // while the lower one works it out again in each frame.
        if (direction == 0) {
            PlaySfx(autoRotationSfx);
            direction = Rules::Auto_Rotate_Direction(camera.x, slotX);
        } else if (!upper) {
            direction = Rules::Auto_Rotate_Direction(camera.x, slotX);
        }
        cylinder->Rotate({0, static_cast<float>(direction) * rotSpeed * 3 * Time::deltaTime(), 0});
    }
    (upper ? upperEulerAngles : lowerEulerAngles) = cylinder->localEulerAngles();
}

// A slot nominated by an earlier stop can still report when it passes the marker, so the slot is
// compared by address with the current choice.
void Game_000130_GameManager::Slot_Faces_Front(const Game_000130_Canvas_Slot& slot) {
    // Only the slot its cylinder's stop chose ends that cylinder's turn.
    if (slot.isUpperCanvasSlots && closestUpperSlot.get() == &slot) autoRotateUpper = false;
    if (!slot.isUpperCanvasSlots && closesLowerSlot.get() == &slot) autoRotateLower = false;
}

void Game_000130_GameManager::Fix_Upper_Rotation() {
    Fix_Rotation(true);
}

void Game_000130_GameManager::Fix_Lower_Rotation() {
    Fix_Rotation(false);
}

void Game_000130_GameManager::Fix_Rotation(bool upper) {
    // While a pair is checked the buttons wait, or one pair could count twice.
    if (checking_ || stoppedForGood_ || Game_Over_Manager::isOver || Time::timeScale() == 0) return;
    bool& spinning = upper ? canFixUpperRotation : canFixLowerRotation;
    bool& autoRotating = upper ? autoRotateUpper : autoRotateLower;
    auto& closest = upper ? closestUpperSlot : closesLowerSlot;
    // The button is a toggle: pressing it for a stopped cylinder sets it spinning again and drops
    // its turn to the front.
    if (!spinning) {
        spinning = true;
        autoRotating = false;
        return;
    }
    autoRotating = true;
    if (closest) closest->isNominated = true;
    spinning = false;
    // Only the second stop starts a check, whichever cylinder it belongs to.
    const bool otherStopped = upper ? !canFixLowerRotation : !canFixUpperRotation;
    if (otherStopped) StartCoroutine(Check_Elements_Correspendance());
}

void Game_000130_GameManager::Spin_Again() {
    canFixUpperRotation = canFixLowerRotation = true;
    autoRotateUpper = autoRotateLower = false;
}

Routine Game_000130_GameManager::Check_Elements_Correspendance() {
    // Leaves before checking_ is set, so a missing slot does not lock the buttons.
    if (!closestUpperSlot || !closesLowerSlot) co_return;
    checking_ = true;
    // These pointers are held across the waits below. The choice does not change meanwhile,
    // because Turn replaces it only while spinning and checking_ blocks the buttons.
    Game_000130_Canvas_Slot* up = closestUpperSlot.get();
    Game_000130_Canvas_Slot* down = closesLowerSlot.get();
    if (up->myIndex == down->myIndex) {
        co_await WaitForSeconds(0.5f);
        // A negative index becomes a huge number in the cast and fails this test, so it never
        // reaches the array.
        if (resultedImg && static_cast<size_t>(up->myIndex) < elementsSprites.size()) {
            resultedImg->sprite = elementsSprites[static_cast<size_t>(up->myIndex)];
            resultedImg->gameObject()->SetActive(true);
        }
        if (canvasAnimator)
            canvasAnimator->Play(Game_000130_Animation_Names::CORRECT_ANSWER_ANIM, -1, 0);
        PlaySfx(rightChoiceSfx);
        co_await WaitForSeconds(1);
        // New pairs are drawn among the elements there are, however far the range has grown.
        const int range = std::clamp<int>(difficultyLength, 1, std::max(1, Element_Count()));
        // Both slots receive the same element, so a matching pair remains on the cylinders. With a
        // difficultyLength of 12 and 9 elements the range is 9.
        const int r = Random::Range(0, range);
        auto half = [](const std::vector<std::shared_ptr<Texture2D>>& halves, int i) {
            return static_cast<size_t>(i) < halves.size() ? halves[static_cast<size_t>(i)]
                                                          : nullptr;
        };
        up->Show(r, half(upperCanvasSprites, r));
        down->Show(r, half(lowerCanvasSprites, r));
        // Each cylinder gets its own random angle, so the new pair is not simply left lined up at
        // the front.
        for (Transform* cylinder : {Upper_Cylinder.get(), Lower_Cylinder.get()}) {
            if (!cylinder) continue;
            const Vector3 e = cylinder->localEulerAngles();
            cylinder->SetLocalEulerAngles({e.x, static_cast<float>(Random::Range(0, 360)), e.z});
        }
        ++rightChoicesCount;
        checking_ = false;
        Win_Behaviour();
        // Decided after Win_Behaviour, which may have just ended the level; the cylinders then
        // stay still.
        if (!Game_Over_Manager::isOver) Spin_Again();
        co_return;
    }
    // The flashing lasts 3 * (0.2 + 0.2) = 1.2 seconds and is awaited, so the wrong-choice sound
    // follows it and the cylinders spin again a second later.
    co_await StartCoroutine(Flash_Red());
    PlaySfx(wrongChoiceSfx);
    co_await WaitForSeconds(1);
    // Must come before Lose_Behaviour, which clears the same flags when the run is over; the other
    // way round they would be set again.
    Spin_Again();
    --wrongAttempLength;
    checking_ = false;
    Lose_Behaviour();
}

Routine Game_000130_GameManager::Flash_Red() {
    std::vector<MeshRenderer*> faces;
    for (auto* slot : {closestUpperSlot.get(), closesLowerSlot.get()})
        if (slot && slot->myInnterImg) faces.push_back(slot->myInnterImg.get());
    for (int i = 0; i < 3; ++i) {
        for (auto* f : faces) f->color = Color{1, 0.3f, 0.3f, 1};
        co_await WaitForSeconds(0.2f);
        for (auto* f : faces) f->color = Color::white();
        co_await WaitForSeconds(0.2f);
    }
}

void Game_000130_GameManager::Win_Behaviour() {
    if (Game_Over_Manager::isLevel) {
        if (TutorialPanel) TutorialPanel->SetActive(false);
        // In a level difficultyLength is the number of matches needed to win. In an infinite run
        // the same field is the range from which new elements are drawn.
        if (rightChoicesCount >= difficultyLength && gameOverMan)
            gameOverMan->WinLoseLevelManager(true, Rules::Stars_For(wrongAttempLength));
        return;
    }
    score += Rules::Score_Increment(rightChoicesCount);
    if (scoreValueTxt) scoreValueTxt->text = std::to_string(score);
    // Once per match (the pace grows by one step, not until a bound).
    Cylinders_Pace pace{difficultyLength, Time::timeScale()};
    // Works on a copy of the difficulty and the time scale, and both are written back below, so a
    // faster pace speeds up the engine's clock and not just rotSpeed.
    Rules::Difficulty_Inc(pace, rightChoicesCount, Element_Count());
    difficultyLength = static_cast<uint8_t>(pace.difficultyLength);
    Time::SetTimeScale(pace.timeScale);
}

void Game_000130_GameManager::Lose_Behaviour() {
    if (Game_Over_Manager::isLevel) {
        // Wrong pairs do not end a level; they only lower the count that the stars are worked out
        // from, and it stops at 0.
        wrongAttempLength = std::max(0, wrongAttempLength);
        return;
    }
    if (!Rules::Infinite_Run_Over(wrongAttempLength)) return;
    // Stops the turning in LateUpdate and makes Fix_Rotation ignore the buttons. It is set before
    // the score panel opens, so nothing moves behind it.
    stoppedForGood_ = true;
    canFixUpperRotation = canFixLowerRotation = false;
    autoRotateUpper = autoRotateLower = false;
    if (gameOverMan) gameOverMan->In_Game_Score_Panel_Handler(score);
}

void Game_000130_GameManager::PlaySfx(const AudioClipPtr& clip) {
    Play_Game_Effect(myAudioSource, clip);
}

}  // namespace rubo
