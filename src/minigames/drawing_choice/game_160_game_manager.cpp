/*
 * Runs one play of a level, from dealing the drawings to reporting the win. Start deals the cards
 * and begins a chain: Next_Step plays one card's draw clip, and the end of that clip calls
 * Next_Step again until no card is left and picks open. A right pick then waits for the colouring
 * before the result is stored and shown. The level index is static, so it carries the choice from
 * the menu into this scene and from one level to the next.
 */
#include "minigames/drawing_choice/game_160_game_manager.h"

#include "minigames/drawing_choice/drawing_choice_rules.h"
#include "minigames/drawing_choice/game_160_sugg.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_statics.h"
#include "minigames/framework/per_game_result_managers.h"
#include "platform/engine/random.h"
#include "platform/engine/settings_store.h"

namespace rubo {

using namespace engine;

void Game_160_Game_Manager::ResetStatics() {
    currentLevelIndex = 0;
}

void Game_160_Game_Manager::Awake() {
    Reset_Statics_With_Engine(&ResetStatics);
}

// With five levels, 4 stays 4 while 5 or a negative index gives 0. With no levels it also returns
// 0, which is no valid index then, so Start leaves before using it.
int Game_160_Game_Manager::Level() const {
    return currentLevelIndex >= 0 && currentLevelIndex < Level_Count() ? currentLevelIndex : 0;
}

// Game_160_LevelBtn::Start builds the same "<name>_<level>" string by hand; change both together
// or solved levels lock again.
std::string Game_160_Game_Manager::Solved_Key(int level) const {
    return (gameOverMan ? gameOverMan->levelMapGameName : std::string()) + "_" +
           std::to_string(level);
}

void Game_160_Game_Manager::Start() {
    stepCount = 0;
    if (Level_Count() == 0) return;
    currentLevelIndex = Level();
    if (currentLevelIndex == 0 && gameOverMan) gameOverMan->HowToPlayBtn();
    // Has to come before the drawing starts: a card reports the end of its clip through this
    // manager, and without it the chain would stop at the first card.
    for (auto& card : suggestions)
        if (card) card->Set_My_Game_Manager(this);
    Generate_Question(currentLevelIndex);
    StartCoroutine(Start_Drawing());
}

Routine Game_160_Game_Manager::Start_Drawing() {
    Play_Game_Effect(myAudioSource, drawAudioClip, Game_160_Game_Over_Manager::sfxOn);
    co_await WaitForSeconds(1);
    Next_Step();
}

void Game_160_Game_Manager::Generate_Question(int level) {
    if (painterImg) painterImg->sprite = origPaintSprites[static_cast<size_t>(level)];
    if (origPainterTxt && level < static_cast<int>(origAnswers.size()))
        origPainterTxt->text = origAnswers[static_cast<size_t>(level)];
    Init_Painting(level);
}

void Game_160_Game_Manager::Init_Painting(int level) {
    const int cards = static_cast<int>(suggestions.size());
    if (cards == 0) return;
    correctAnswerIndex = static_cast<int16_t>(Random::Range(0, cards));
    const std::vector<int> others = Game_160_Rules::Draw_Other_Drawings(
        level, static_cast<int>(blackAndWhiteAnswerSprites.size()), cards - 1);
    size_t next = 0;
    for (int c = 0; c < cards; ++c) {
        Game_160_Sugg* card = suggestions[static_cast<size_t>(c)].get();
        const bool right = c == correctAnswerIndex;
        // With level 2, the right card at 1 and others 4 and 0, the cards get drawings 4, 2 and 0.
        // When the others run out, -1 leaves a card's picture as it was.
        const int drawing = right ? level : next < others.size() ? others[next++] : -1;
        card->Set_Right_Answer(right);
        if (drawing < 0) continue;
        const auto& sprite = blackAndWhiteAnswerSprites[static_cast<size_t>(drawing)];
        if (card->artImg) {
            card->artImg->sprite = sprite;
            // Named after its drawing, so that what a card shows can be read by name.
            if (sprite && sprite->texture()) {
                std::string entry = sprite->texture()->name;
                // "Sprites/drawing_x.png" becomes "drawing_x". Without a slash, npos + 1 wraps to
                // 0 and the whole name is kept. The rename breaks no clip, since none addresses
                // the art by name.
                entry = entry.substr(entry.rfind('/') + 1);
                card->artImg->gameObject()->SetName(entry.substr(0, entry.rfind('.')));
            }
        }
        if (right) {
            if (card->artImgColored && level < static_cast<int>(coloredAnswerSprites.size()))
                card->artImgColored->sprite = coloredAnswerSprites[static_cast<size_t>(level)];
            if (card->answerTxt && level < static_cast<int>(answersTxt.size()))
                card->answerTxt->text = answersTxt[static_cast<size_t>(level)];
        }
    }
}

void Game_160_Game_Manager::Next_Step() {
    // With three cards, the first three calls draw cards 0 to 2 and the fourth, sent by the last
    // card, opens the picks.
    if (stepCount >= static_cast<int16_t>(suggestions.size())) {
        canSelectDraw = true;
        return;
    }
    Game_160_Sugg* card = suggestions[static_cast<size_t>(stepCount)].get();
    if (card && card->myAnim) card->myAnim->Play(Game_160_Sugg::DRAW_STATE, -1, 0);
    Play_Game_Effect(myAudioSource, drawAudioClip, Game_160_Game_Over_Manager::sfxOn);
    ++stepCount;
}

void Game_160_Game_Manager::Right_Picked(uint8_t stars) {
    if (picked_) return;
    picked_ = true;
    Play_Game_Effect(myAudioSource, rightAudioClip, Game_160_Game_Over_Manager::sfxOn);
    StartCoroutine(Win_After_Colouring(stars));
}

Routine Game_160_Game_Manager::Win_After_Colouring(uint8_t stars) {
    co_await WaitForSeconds(1);
    Win_Behaviour(stars);
}

void Game_160_Game_Manager::Win_Behaviour(uint8_t starsOwned) {
    // Stored before the result is shown. The menu only tests that this key exists, so a replay
    // with fewer stars keeps the level solved.
    PlayerPrefs::SetInt(Solved_Key(currentLevelIndex), starsOwned);
    if (gameOverMan) gameOverMan->WinLoseLevelManager(true, starsOwned, currentLevelIndex);
}

void Game_160_Game_Manager::Current_Level_Incrementor() {
    ++currentLevelIndex;
    // Winning level 4 of five, counted from 0, makes the index 5 and sets the flag; Level would
    // turn that 5 into 0.
    if (currentLevelIndex == Level_Count() && gameOverMan) gameOverMan->isReachedLastLevel = true;
}

}  // namespace rubo
