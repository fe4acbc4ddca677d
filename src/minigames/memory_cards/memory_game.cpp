/*
 * Deals the cards of the current level and judges the turned cards two at a time. Each card's
 * press passes through CardPlay to the manager's Card_Pressed, which keeps the first card in
 * card_A and on the second starts Compare. While Compare waits and decides, canClickCard holds
 * back every card. Compare then marks the pair or turns both cards back, and clears card_A and
 * card_B for the next try.
 */
#include "minigames/memory_cards/memory_game.h"

#include "minigames/framework/card_turn.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/per_game_result_managers.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace rubo {

using namespace engine;

// Takes the part between the last slash and the extension: "Sprites/animals_3.png" becomes
// "Card_animals_3". A dot before the last slash belongs to a folder and is ignored.
std::string Memory_Game_Manager::Card_Name(const Sprite& face) {
    const std::string& entry = face.texture() ? face.texture()->name : face.name;
    const size_t slash = entry.rfind('/'), dot = entry.rfind('.');
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    return "Card_" + entry.substr(from, dot == std::string::npos || dot < from ? std::string::npos
                                                                               : dot - from);
}

void Memory_Game_Manager::ResetStatics() {
    levelIndex = 0;
}

void Memory_Game_Manager::Awake() {
    Reset_Statics_With_Engine(&ResetStatics);
}

const Card_Pictures& Memory_Game_Manager::Set_Of(int level) const {
    const Card_Pictures* sets[] = {&cards_Sprites_Set_A, &cards_Sprites_Set_B, &cards_Sprites_Set_C,
                                   &cards_Sprites_Set_D, &cards_Sprites_Set_E};
    return *sets[level];
}

void Memory_Game_Manager::Start() {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    if (levelIndex >= Memory_Game_Rules::LEVEL_COUNT) levelIndex = 0;  // after the fifth, the first
    currentLevelSprites = Set_Of(levelIndex);
    const int pairs = static_cast<int>(currentLevelSprites.size() / 2);
    const std::vector<int> places = Memory_Game_Rules::Deal(pairs);
    for (size_t i = 0; i < places.size(); ++i) {
        GameObject* go = Instantiate(Card_Game_Object, cardsSpawnPosition->transform());
        auto* card = go->GetComponent<Memory_Game_Card>();
        card->mySprite = currentLevelSprites[static_cast<size_t>(places[i])];
        go->SetName(Card_Name(*card->mySprite));
        card->coverSprite = coverSprite;
        // Both pictures of a pair get the same number, which is what Compare tests: with 4 pairs,
        // pictures 2 and 6 both get 2.
        card->indexOfCard = Memory_Game_Rules::Pair_Of(places[i], pairs);
        card->gameMan = this;
    }
    scoreToReach = static_cast<int16_t>(pairs);
}

void Memory_Game_Manager::Play(const AudioClipPtr& clip) {
    Play_Game_Effect(myAudioSource, clip, Memory_Game_GameOver_Manager::sfxOn);
}

void Memory_Game_Manager::Card_Pressed(Memory_Game_Card& card) {
    // A card never pairs with itself: its second press is no second card.
    if (card_A.get() == &card) return;
    if (!card_A) {
        card_A = &card;
    } else {
        card_B = &card;
        // Closed at once, so that a third press can't replace card_B during the wait.
        canClickCard = false;
        StartCoroutine(Compare());
    }
    Play(turnSFX);
    card.StartCoroutine(card.rotateAndChangeSprite(card.mySprite));
}

Routine Memory_Game_Manager::Compare() {
    canClickCard = false;
    // Leaves time for the second card to turn and be seen before the verdict.
    co_await WaitForSeconds(1.5f);
    // A card that is null after the wait can't match: the try then counts as failed, and only the
    // card still there turns back.
    if (card_A && card_B && card_A->indexOfCard == card_B->indexOfCard) {
        for (Memory_Game_Card* c : {card_A.get(), card_B.get()}) {
            c->StartCoroutine(c->Found());
            if (auto* b = c->GetComponent<Button>()) b->interactable = false;
        }
        ++score;
        Play(pairSFX);
        if (score == scoreToReach && gameOverManager)
            gameOverManager->WinLoseLevelManager(
                true, Memory_Game_Rules::Stars_For(attempts, scoreToReach));
    } else {
        for (Memory_Game_Card* c : {card_A.get(), card_B.get()})
            if (c) c->StartCoroutine(c->rotateAndChangeSprite(c->coverSprite));
        ++attempts;
        Play(mismatchSFX);
    }
    // An empty card_A is what makes the next press a first card, so both are cleared before
    // presses are taken again.
    card_A = nullptr;
    card_B = nullptr;
    canClickCard = true;
}

// One card.

void Memory_Game_Card::Start() {
    if (myImg) myImg->sprite = mySprite;
    if (correctImg) correctImg->fillAmount = 0;
    StartCoroutine(Show_Then_Cover());
}

Routine Memory_Game_Card::Show_Then_Cover() {
    co_await WaitForSeconds(1);
    co_await StartCoroutine(rotateAndChangeSprite(coverSprite));
}

void Memory_Game_Card::CardPlay() {
    // isClicked starts out true, so a new card refuses presses until that is cleared.
    if (isClicked || !gameMan || !gameMan->canClickCard) return;
    gameMan->Card_Pressed(*this);
}

Routine Memory_Game_Card::rotateAndChangeSprite(std::shared_ptr<Sprite> sprite) {
    return Turn_Card_To(transform(), myImg, std::move(sprite), turn_, isClicked);
}

Routine Memory_Game_Card::Found() {
    if (!correctImg) co_return;
    while (correctImg->fillAmount < 1) {
        // Grows by 5 a second, so the mark is full after about 0.2 seconds. The cap at 1 ends the
        // loop.
        correctImg->fillAmount = std::min(1.0f, correctImg->fillAmount + 5 * Time::deltaTime());
        co_await NextFrame();
    }
}

}  // namespace rubo
