#include "minigames/planet_pairs/game_000370_card.h"

#include <cmath>

#include "minigames/planet_pairs/game_000370_game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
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
    isClicked = true;
    auto turnTowards = [this](float target) -> bool {
        const float step = 200 * Time::deltaTime();
        turn_ = turn_ < target ? std::min(target, turn_ + step) : std::max(target, turn_ - step);
        transform()->SetLocalRotation(Quaternion::Euler(0, turn_, 0));
        return std::abs(turn_ - target) > 1;
    };
    const float target = turn_ + 90;
    while (turnTowards(target)) co_await NextFrame();
    if (myImg) myImg->sprite = sprite;
    while (turnTowards(0)) co_await NextFrame();
    turn_ = 0;
    transform()->SetLocalRotation(Quaternion::identity());
    isClicked = false;
}

}  // namespace rubo
