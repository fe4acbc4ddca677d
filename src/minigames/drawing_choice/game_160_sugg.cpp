/*
 * Handles one card: it uncovers the art in step with the draw clip, passes the turn on when the
 * clip ends, and judges taps. The star count is shared by all cards, so a wrong pick on one lowers
 * what the right one reports.
 */
#include "minigames/drawing_choice/game_160_sugg.h"

#include <algorithm>

#include "minigames/drawing_choice/drawing_choice_rules.h"
#include "minigames/drawing_choice/game_160_game_manager.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/per_game_result_managers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

using namespace engine;

Game_160_Sugg::Game_160_Sugg() {
    // Static, so building the cards of a new play refills it; a card created in mid-play would
    // give lost stars back.
    starsOwned = 3;
    DefineMessage("Next_Draw", &Game_160_Sugg::Next_Draw);
}

void Game_160_Sugg::Update() {
    // The drawing appears behind the pencil while the card is drawn.
    if (!myAnim || !artImg) return;
    const AnimatorStateInfo state = myAnim->GetCurrentAnimatorStateInfo(0);
    // Halfway through the clip, at 0.6 of 1.2 seconds, half of the art shows.
    if (state.IsName(DRAW_STATE)) artImg->fillAmount = std::clamp(state.normalizedTime, 0.0f, 1.0f);
}

void Game_160_Sugg::Next_Draw() {
    // The last Update may have caught the clip just short of its end, so the art is completed
    // here.
    if (artImg) artImg->fillAmount = 1;
    if (gameMan) gameMan->Next_Step();
}

void Game_160_Sugg::Select_My_Draw() {
    if (!gameMan || !gameMan->canSelectDraw || gameMan->Is_Picked()) return;
    if (isRightAnswer) {
        if (auto* button = GetComponent<Button>()) button->interactable = false;
        if (myAnim) myAnim->Play(COLOR_STATE, -1, 0);
        gameMan->Right_Picked(starsOwned);
        return;
    }
    if (myAnim) myAnim->Play(WRONG_STATE, -1, 0);
    Play_Game_Effect(gameMan->myAudioSource, gameMan->wrongAudioClip,
                     Game_160_Game_Over_Manager::sfxOn);
    // A wrong card stays pickable and costs again: 3, 2, 1, then 1 from there on.
    starsOwned = Game_160_Rules::Stars_After_Wrong(starsOwned);
}

}  // namespace rubo
