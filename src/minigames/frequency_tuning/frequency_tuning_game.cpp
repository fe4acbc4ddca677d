/*
 * Turns the slider heights into a string of digits and compares it with a target string; the
 * distance between them sets the music's volume, and a distance of 0 is a match. The manager works
 * out the points of both lines, and the lines redraw their dots late in the frame, when a point
 * has changed. Start prepares the level, the sliders, the target and the lines in that order, as
 * the later steps use the length and digits set by the earlier ones. In the infinite run a match
 * starts a coroutine that holds isTakingBreath while it swaps in the next sliders and target.
 */
#include "minigames/frequency_tuning/frequency_tuning_game.h"

#include <algorithm>

#include "minigames/framework/game_over_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo {

using namespace engine;

// The curve.

void Game_000260_Curved_Line::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(0, count)));
    dirty_ = true;
}

void Game_000260_Curved_Line::SetPosition(int index, Vector2 p) {
    if (index < 0 || index >= positionCount()) return;
    Vector2& at = positions_[static_cast<size_t>(index)];
    // An unchanged point leaves dirty_ alone, so Update_My_Curve can write the points each frame
    // without the dots being laid out again while the sliders rest.
    if (at.x == p.x && at.y == p.y) return;
    at = p;
    dirty_ = true;
}

Vector2 Game_000260_Curved_Line::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

// The dots are a pool that grows when a longer curve needs more and otherwise hides the surplus. A
// line for one slider has 3 points, so 2 segments of 28 samples and the end point, 57 dots; two
// sliders need 85.
void Game_000260_Curved_Line::LateUpdate() {
    if (!dirty_) return;
    dirty_ = false;
    const auto curve = Frequency_Tuning_Rules::Curve_Through(positions_, samplesPerSegment);
    while (dots_.size() < curve.size()) {
        Image* dot = ui::MakeImage(gameObject(), "Dot" + std::to_string(dots_.size()), dotSprite,
                                   {}, {dotSize, dotSize});
        dot->color = color;
        dot->raycastTarget = false;
        dots_.push_back(dot->rectTransform());
    }
    for (size_t i = 0; i < dots_.size(); ++i) {
        RectTransform* dot = dots_[i].get();
        if (!dot) continue;
        const bool used = i < curve.size();
        if (dot->gameObject()->activeSelf() != used) dot->gameObject()->SetActive(used);
        if (used) dot->anchoredPosition = {curve[i].x * unit.x, curve[i].y * unit.y};
    }
}

// The game.

void Game_000260_GameManager::Start() {
    if (musicPlayer) {
        musicPlayer->Stop();
        musicPlayer->loop = true;
        // The quietest step of Music_Volume, held until the first Update measures the real
        // distance.
        musicPlayer->volume = 0.1f;
        musicPlayer->Play();
    }
    Level_Manager();
    Spawn_Sliders();
    // Has to follow Spawn_Sliders, because a random target is drawn to differ from the
    // writtenFrequency set there.
    if (generatedFrequency.empty()) Generate_Frequency();  // the first level brings its own
    Adjust_Lines();
    // The target line is placed once, so it waits a frame before reading the slider positions. The
    // child's line can be placed at once in Adjust_Lines, as Update_My_Curve rewrites its x values
    // while the game runs.
    StartCoroutine(Generate_Line_After_Layout());
}

void Game_000260_GameManager::Level_Manager() {
    if (tutorialAnim) tutorialAnim->SetActive(false);
    if (!Game_Over_Manager::isLevel) {
        score = 0;
        Show_Score();
        remainingTime = timerToSolveEquationLength;
        return;
    }
    if (inifniteModePanel) inifniteModePanel->SetActive(false);
    if (levels.empty()) return;
    // Keeps the index inside the table: below 0 plays the first level, past the end the last one.
    const size_t index = std::min(levels.size() - 1,
                                  static_cast<size_t>(std::max(0, Game_Over_Manager::levelIndex)));
    frequencyLengh = static_cast<uint8_t>(levels[index].points);
    generatedFrequency = levels[index].target;
    if (index == 0 && tutorialAnim) tutorialAnim->SetActive(true);
}

void Game_000260_GameManager::Spawn_Sliders() {
    if (!slidersContainer) return;
    Transform* container = slidersContainer->transform();
    // Counts down, so the indexes still to come stay valid even if a child leaves the list at
    // once.
    for (int i = static_cast<int>(container->childCount()) - 1; i >= 0; --i)
        engine::Destroy(container->GetChild(i)->gameObject());
    sliders.clear();
    std::vector<float> values;
    for (int k = 0; k < frequencyLengh; ++k) {
        Slider* s = slider ? slider(container, k, frequencyLengh) : nullptr;
        if (!s) continue;
        // The middle of -2 to 2 is 0, which is written as the digit 2, so two fresh sliders read
        // "22".
        s->SetValueWithoutNotify((s->minValue + s->maxValue) / 2);
        sliders.push_back(s);
        values.push_back(s->value());
    }
    writtenFrequency = Frequency_Tuning_Rules::Written_Frequency(values);
}

void Game_000260_GameManager::Generate_Frequency() {
    generatedFrequency =
        Frequency_Tuning_Rules::Generate_Frequency(frequencyLengh, writtenFrequency);
}

void Game_000260_GameManager::Adjust_Lines() {
    if (!myCurvedLine) return;
    // Two points more than there are sliders: the line starts and ends at fixed points, and slider
    // k owns point k + 1.
    myCurvedLine->SetPositionCount(frequencyLengh + 2);
    myCurvedLine->SetPosition(0, starsCurveLinePoint);
    for (int k = 0; k < frequencyLengh; ++k) myCurvedLine->SetPosition(k + 1, {Slider_X(k), 0});
    myCurvedLine->SetPosition(frequencyLengh + 1, endCurveLinePoint);
}

Routine Game_000260_GameManager::Generate_Line_After_Layout() {
    co_await NextFrame();
    Generate_Line();
}

void Game_000260_GameManager::Generate_Line() {
    if (!generatedCurvedLine) return;
    const int n = static_cast<int>(generatedFrequency.size());
    generatedCurvedLine->SetPositionCount(n + 2);
    generatedCurvedLine->SetPosition(0, starsCurveLinePoint);
    // Digits become heights by taking away 2: '4' is 2, the top, and '0' is -2, the bottom.
    for (int k = 0; k < n; ++k)
        generatedCurvedLine->SetPosition(
            k + 1, {Slider_X(static_cast<size_t>(k)),
                    static_cast<float>(generatedFrequency[static_cast<size_t>(k)] - '0' - 2)});
    generatedCurvedLine->SetPosition(n + 1, endCurveLinePoint);
    if (!targetPoints) return;
    Transform* marks = targetPoints->transform();
    for (int i = static_cast<int>(marks->childCount()) - 1; i >= 0; --i)
        engine::Destroy(marks->GetChild(i)->gameObject());
    for (int k = 0; k < n; ++k) {
        // Read back in board units and scaled by unit for the mark: with 90 pixels per unit,
        // height 2 lies 180 pixels up.
        const Vector2 p = generatedCurvedLine->GetPosition(k + 1);
        // Named by the point and its digit: "Point0_4" is the first point at the top.
        ui::MakeImage(
            marks, "Point" + std::to_string(k) + "_" + generatedFrequency[static_cast<size_t>(k)],
            targetPointSprite,
            {p.x * generatedCurvedLine->unit.x, p.y * generatedCurvedLine->unit.y}, {56, 56})
            ->raycastTarget = false;
    }
}

// Takes the slider's world position into the local space of the child's line and divides by the
// pixels per unit, so a local x of 400 at 200 pixels per unit gives 2. The target line uses the
// same values, which keeps its points above the sliders. A missing slider or line gives 0.
float Game_000260_GameManager::Slider_X(size_t k) const {
    if (k >= sliders.size() || !sliders[k] || !myCurvedLine) return 0;
    const Transform* line = myCurvedLine->transform();
    const Vector3 local = line->InverseTransformPoint(sliders[k]->transform()->position());
    return local.x / myCurvedLine->unit.x;
}

void Game_000260_GameManager::Update() {
    if (Game_Over_Manager::isOver || isTakingBreath) return;
    Update_My_Curve();
    // Asked again because Update_My_Curve may just have ended the level or begun the pause after a
    // match; the clock must not run on in that frame.
    if (Game_Over_Manager::isOver || isTakingBreath || Game_Over_Manager::isLevel) return;
    remainingTime -= Time::deltaTime();
    if (timerProgressImg)
        timerProgressImg->fillAmount =
            std::clamp(remainingTime / timerToSolveEquationLength, 0.0f, 1.0f);
    if (remainingTime <= 0) {
        remainingTime = 0;
        if (gameOverMan) gameOverMan->In_Game_Score_Panel_Handler(score);
    }
}

void Game_000260_GameManager::Update_My_Curve() {
    std::vector<float> values;
    for (size_t k = 0; k < sliders.size(); ++k) {
        // A slider that is gone adds no digit. The written string is then shorter than the target,
        // and Distance counts the gap as a full miss.
        if (!sliders[k]) continue;
        values.push_back(sliders[k]->value());
        if (myCurvedLine)
            myCurvedLine->SetPosition(static_cast<int>(k) + 1, {Slider_X(k), sliders[k]->value()});
    }
    writtenFrequency = Frequency_Tuning_Rules::Written_Frequency(values);
    Adjust_Music_Volume();
}

void Game_000260_GameManager::Adjust_Music_Volume() {
    // Target "31" against written "22" is 1 + 1 = 2. With two points that is not under 2 but under
    // 4, so the music plays at 0.3.
    distance = Frequency_Tuning_Rules::Distance(generatedFrequency, writtenFrequency);
    if (musicPlayer)
        musicPlayer->volume = Frequency_Tuning_Rules::Music_Volume(distance, frequencyLengh);
    if (distance > 0) return;
    if (Game_Over_Manager::isLevel) {
        if (tutorialAnim) tutorialAnim->SetActive(false);
        if (gameOverMan) gameOverMan->WinLoseLevelManager(true, 3);
    } else {
        Score_Inc();
    }
}

void Game_000260_GameManager::Score_Inc() {
    // The reward grows with the matches before this one: 100, then 200, then 300, so three matches
    // make 600. The count is raised afterwards and is what Difficulty_Manager reads later.
    score += (solvedPatternCount + 1) * 100;
    ++solvedPatternCount;
    Show_Score();
    if (myAnim) myAnim->Play("GoodJobAnim", -1, 0);
    StartCoroutine(Next_Target());
}

void Game_000260_GameManager::Difficulty_Manager() {
    // The rule takes an int by reference and the field is a single byte, hence the copy there and
    // back.
    int length = frequencyLengh;
    Frequency_Tuning_Rules::Difficulty_Step(solvedPatternCount, length, timerToSolveEquationLength);
    frequencyLengh = static_cast<uint8_t>(length);
}

// The order matters: the step sets the length, the sliders are made for it and set
// writtenFrequency, and only then can a target be drawn that differs from it. The clock is
// refilled last, so neither the 1.2 seconds nor the frame of waiting costs playing time.
Routine Game_000260_GameManager::Next_Target() {
    isTakingBreath = true;
    co_await WaitForSeconds(1.2f);
    Difficulty_Manager();  // the one difficulty step of this match
    Spawn_Sliders();
    Generate_Frequency();
    Adjust_Lines();
    co_await NextFrame();
    Generate_Line();
    isTakingBreath = false;
    remainingTime = timerToSolveEquationLength;
}

void Game_000260_GameManager::Show_Score() {
    if (scoreTxt) scoreTxt->text = std::to_string(score);
}

}  // namespace rubo
