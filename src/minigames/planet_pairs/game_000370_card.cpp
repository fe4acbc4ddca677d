/*
 * Turns a card between its face and its cover. Start shows the face and covers it after
 * timeToWaitToFlip seconds; from then on CardPlay reports a tapped card to the manager and turns
 * it face up, and the manager calls Hide_Card when two cards differ.
 */
#include "minigames/planet_pairs/game_000370_card.h"

#include "minigames/framework/card_turn.h"
#include "minigames/planet_pairs/game_000370_game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace rubo {

using namespace engine;

void Game_000370_Card::Start() {
    if (myImg) myImg->sprite = mySprite;
    StartCoroutine(Show_Then_Hide());
}

Routine Game_000370_Card::Show_Then_Hide() {
    co_await WaitForSeconds(timeToWaitToFlip);
    co_await StartCoroutine(rotateAndChangeSprite(coverSprite));
}

void Game_000370_Card::CardPlay() {
    // isClicked starts true, so taps are refused during the opening wait. The card_A test keeps a
    // card from being matched with itself.
    if (isClicked || !gameMan || !gameMan->canClickCard || gameMan->card_A.get() == this) return;
    gameMan->CheckCardsCorrespendance(*this);
    Show_Card();
}

void Game_000370_Card::Show_Card() {
    if (gameMan) gameMan->Play(gameMan->cardFlipClip);
    StartCoroutine(rotateAndChangeSprite(mySprite));
}

void Game_000370_Card::Hide_Card() {
    StartCoroutine(rotateAndChangeSprite(coverSprite));
}

Routine Game_000370_Card::rotateAndChangeSprite(std::shared_ptr<Sprite> sprite) {
    return Turn_Card_To(transform(), myImg, std::move(sprite), turn_, isClicked);
}

}  // namespace rubo
