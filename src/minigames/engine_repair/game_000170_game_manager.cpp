/*
 * Runs the repair from tool choice to win. Choose_Tool stores the tool and sets its animator bool,
 * Tool_Trigger_Btn checks a tapped place against it and starts the fix, and Animation_Over reopens
 * input when the clip ends. Update turns the bools into a glow. isAnimationPlaying is the shared
 * lock, and the public lists must be in place or tool order.
 */
#include "minigames/engine_repair/game_000170_game_manager.h"

#include <cmath>

#include "minigames/engine_repair/engine_repair_rules.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "shell/ui_sounds.h"

namespace rubo {

using namespace engine;
using Rules = Engine_Repair_Rules;

namespace {
// Idle and lit differ only in alpha, so blending them fades a place in and out without tinting it.
const Color kPlaceIdle{1, 1, 1, 0};
const Color kPlaceLit{1, 1, 1, 1};
const Color kPieceLit{1, 0.95f, 0.5f, 1};
}  // namespace

void Game_000170_GameManager::Awake() {
    // The name must match the event that FixClip adds to each clip.
    DefineMessage("Animation_Over", &Game_000170_GameManager::Animation_Over);
}

void Game_000170_GameManager::Meftah_Dabbouzet_Gaz_Btn() {
    Choose_Tool(Rules::WRENCH);
}

void Game_000170_GameManager::Hammer_Btn() {
    Choose_Tool(Rules::HAMMER);
}

void Game_000170_GameManager::Tourne_A_Vis_Btn() {
    Choose_Tool(Rules::SCREWDRIVER);
}

void Game_000170_GameManager::Choose_Tool(int tool) {
    if (isAnimationPlaying || Game_Over_Manager::isOver) return;
    clickedToolIndex = tool;
    // Sets one bool and clears the others, so the places of a single tool glow at a time.
    if (engineAnimator)
        for (int t = 0; t < Rules::TOOL_COUNT; ++t)
            engineAnimator->SetBool(Rules::Lit_Bool_Of_Tool(t), t == tool);
    Play_Game_Effect(myAudioSource, chooseSFX);
    if (static_cast<size_t>(tool) < toolVoices.size() && toolVoices[static_cast<size_t>(tool)])
        UI_Sounds::Say(toolVoices[static_cast<size_t>(tool)]);
    for (int t = 0; t < static_cast<int>(toolsBtns.size()); ++t)
        if (Button* b = toolsBtns[static_cast<size_t>(t)].get())
            b->transform()->SetLocalScale(t == tool ? Vector3{1.18f, 1.18f, 1} : Vector3::one());
}

bool Game_000170_GameManager::isRightToolClicked(int btnIndex) const {
    return Rules::Tool_Fits(clickedToolIndex, btnIndex);
}

std::string Game_000170_GameManager::Get_Animation_Name(int index) {
    return Rules::Animation_Of_Place(index);
}

// Returns the counter itself so the caller can raise it. Whatever is not hammer or screwdriver
// counts as the wrench; NO_TOOL does not get here, since the caller checks the fit first.
uint8_t& Game_000170_GameManager::Counter_Of(int tool) {
    if (tool == Rules::HAMMER) return hammerCounter;
    if (tool == Rules::SCREWDRIVER) return tourneAVis;
    return mefta7DabbouzaGazCounter;
}

void Game_000170_GameManager::Tool_Trigger_Btn(int btnIndex) {
    // A second fix while one still plays would cut the first one short: a tap then does
    // nothing, as a tool choice does.
    if (isAnimationPlaying || Game_Over_Manager::isOver || !isRightToolClicked(btnIndex)) return;
    // Past the guard the index belongs to a real place, 0 to 6, so the cast cannot wrap.
    const size_t place = static_cast<size_t>(btnIndex);
    if (place < placeBtns.size() && placeBtns[place]) {
        // Removing the button at once means a place cannot be counted twice, and the cleared
        // reference makes Update skip it.
        Destroy(placeBtns[place]->gameObject());
        placeBtns[place] = nullptr;
    }
    isAnimationPlaying = true;
    if (place < pieces.size() && pieces[place]) pieces[place]->isFixed = true;

    const int tool = clickedToolIndex;
    uint8_t& counter = Counter_Of(tool);
    ++counter;
    // After its last place, such as the second nail for the hammer, the tool's button goes away.
    if (counter == Rules::Places_Of_Tool(tool) && static_cast<size_t>(tool) < toolsBtns.size())
        if (Button* b = toolsBtns[static_cast<size_t>(tool)].get())
            b->gameObject()->SetActive(false);

    if (engineAnimator) engineAnimator->Play(Get_Animation_Name(btnIndex));
    if (static_cast<size_t>(tool) < toolSFX.size())
        Play_Game_Effect(myAudioSource, toolSFX[static_cast<size_t>(tool)]);

    ++fixedStuffCounter;
    // The win is reported as the seventh fix starts, not when its clip ends. isReachedLastLevel is
    // set before the call so that it already holds during it.
    if (fixedStuffCounter == Rules::PLACE_COUNT) {
        if (smoke) {
            Destroy(smoke.get());
            smoke = nullptr;
        }
        if (engineAnimator)
            for (int t = 0; t < Rules::TOOL_COUNT; ++t)
                engineAnimator->SetBool(Rules::Lit_Bool_Of_Tool(t), false);
        if (gameOv) {
            gameOv->isReachedLastLevel = true;
            gameOv->WinLoseLevelManager(true, 3);
        }
    }
}

void Game_000170_GameManager::Animation_Over() {
    // Sent by the clip's event at its end; from here on taps and tool choices count again.
    isAnimationPlaying = false;
}

void Game_000170_GameManager::Update() {
    // The places of the chosen tool glow by the animator's bools; the others stay faint.
    glow_ += Time::deltaTime();
    // Runs between 0 and 1, one beat in 2π / 6, about 1.05 seconds.
    const float pulse = 0.5f + 0.5f * std::sin(glow_ * 6.0f);
    for (int p = 0; p < Rules::PLACE_COUNT; ++p) {
        // Without an animator nothing counts as lit, and places and pieces keep their resting
        // look.
        const bool lit = engineAnimator &&
                         engineAnimator->GetBool(Rules::Lit_Bool_Of_Tool(Rules::Tool_Of_Place(p)));
        const size_t i = static_cast<size_t>(p);
        if (i < placeBtns.size() && placeBtns[i])
            if (auto* img = placeBtns[i]->gameObject()->GetComponent<Image>()) {
                img->color = lit ? Color::Lerp(kPlaceIdle, kPlaceLit, pulse) : kPlaceIdle;
                const float s = lit ? 1 + 0.08f * pulse : 1;
                img->transform()->SetLocalScale({s, s, 1});
            }
        if (i < pieces.size() && pieces[i] && pieces[i]->myMesh)
            pieces[i]->myMesh->color =
                lit ? Color::Lerp(pieces[i]->initCol, kPieceLit, pulse) : pieces[i]->initCol;
    }
}

}  // namespace rubo
