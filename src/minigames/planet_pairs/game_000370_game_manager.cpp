/*
 * Deals the level's cards, judges them two at a time and sends each matched pair to its planet.
 * Cards report to CheckCardsCorrespendance, which keeps them in card_A and card_B; the second one
 * starts waitTillCardsFlipped, which holds off taps through canClickCard and then either scores
 * the pair or turns both back. Pair_Flight runs as a coroutine of its own, so play goes on while
 * cards fly. The win is declared when the last pair is judged, not when it lands.
 */
#include "minigames/planet_pairs/game_000370_game_manager.h"

#include <algorithm>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/planet_pairs/game_000370_card.h"
#include "minigames/planet_pairs/game_000370_planet.h"
#include "minigames/planet_pairs/planet_pairs_rules.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

using namespace engine;
using Rules = Planet_Pairs_Rules;

namespace {
constexpr float kJudgeSeconds = 1.5f;
constexpr float kTogetherSpeed = 7;   // world units a second
constexpr float kToPlanetSpeed = 15;  // world units a second
constexpr float kNear = 0.05f;        // world units

// Moves `t` toward `target` (its parent's space) by at most `step`.
void MoveToward(Transform* t, Vector3 target, float step) {
    const Vector3 from = t->localPosition();
    const Vector3 d = target - from;
    const float length = d.magnitude();
    // Landing on the target when it is within one step avoids overshooting, and also covers a
    // distance of zero, which the division could not. With 10 to go and a step of 2, the card
    // moves a fifth of the way.
    t->SetLocalPosition(length <= step ? target : from + d * (step / length));
}
}  // namespace

void Game_000370_Game_Manager::Start() {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // The clamped level indexes `sets` below, so LEVEL_COUNT must not exceed the number of sets
    // listed there.
    const int level = std::clamp(Game_Over_Manager::levelIndex, 0, Rules::LEVEL_COUNT - 1);
    const Sprites* sets[] = {&cards_Sprites_Set_A, &cards_Sprites_Set_B, &cards_Sprites_Set_C};
    currentLevelSprites = *sets[level];
    std::vector<int> pairsBySet;
    // A set holds two sprites per pair: 8 sprites make 4 pairs.
    for (const Sprites* s : sets) pairsBySet.push_back(static_cast<int>(s->size() / 2));
    startCounterInc = static_cast<uint8_t>(Rules::First_Planet_Of(level, pairsBySet));
    timeToWaitToFlip = static_cast<uint8_t>(Rules::Seconds_Face_Up(level));
    cardsIndexes.clear();
    for (size_t i = 0; i < currentLevelSprites.size(); ++i)
        cardsIndexes.push_back(static_cast<int16_t>(i));
    // Comes after the assignments above because it reads the level's sprites, startCounterInc,
    // timeToWaitToFlip and cardsIndexes.
    Spawn_Cards_Randomly();
    scoreToReach = static_cast<int16_t>(currentLevelSprites.size() / 2);
    StartCoroutine(Switch_Off_Grid());
}

void Game_000370_Game_Manager::Spawn_Cards_Randomly() {
    const int pairs = static_cast<int>(currentLevelSprites.size() / 2);
    // Each number dealt is an index into currentLevelSprites. With 4 pairs, 0 to 3 are the "a"
    // cards and 4 to 7 the "b" cards; Pair_Of gives the number two partners are matched by.
    if (cardsSpawnPosition && Card_Game_Object)
        for (int b : Rules::Deal(static_cast<int>(cardsIndexes.size()))) {
            GameObject* go = Instantiate(Card_Game_Object, cardsSpawnPosition->transform());
            go->SetName("Card_" + std::to_string(Rules::Pair_Of(b, pairs)) + "_" +
                        (b < pairs ? "a" : "b"));
            auto* card = go->GetComponent<Game_000370_Card>();
            card->indexOfCard = Rules::Pair_Of(b, pairs);
            card->mySprite = currentLevelSprites[static_cast<size_t>(b)];
            card->coverSprite = coverSprite;
            card->timeToWaitToFlip = timeToWaitToFlip;
            card->gameMan = this;
        }
    spawnedPlanets.clear();
    if (!planetsSpawnPosition) return;
    for (int k = 0; k < pairs; ++k) {
        const size_t at = static_cast<size_t>(startCounterInc + k);
        // Stops at the first gap instead of skipping it, so that position k in spawnedPlanets
        // stays the planet of pair k, as Pair_Flight expects.
        if (at >= planets.size() || !planets[at]) break;
        GameObject* go = Instantiate(planets[at], planetsSpawnPosition->transform());
        go->SetName("Planet" + std::to_string(k));
        // The planets' row reads from the right, as the child reads.
        go->rectTransform()->anchoredPosition = {
            // Centred on the row: 4 pairs at a spacing of 190 put planet 0 at x = 285 and planet 3
            // at -285.
            planetSpacing * (static_cast<float>(pairs - 1) / 2 - static_cast<float>(k)), 0};
        spawnedPlanets.push_back(go->GetComponent<Game_000370_Planet>());
    }
}

// The frame's wait lets the grid lay the cards out first. Left on, it would place them again and
// undo the flights, and SetAsLastSibling would reshuffle the board.
Routine Game_000370_Game_Manager::Switch_Off_Grid() {
    co_await NextFrame();
    // The cards keep the places the grid gave them, free to move.
    if (cardsSpawnPosition)
        if (auto* grid = cardsSpawnPosition->GetComponent<GridLayoutGroup>())
            grid->SetEnabled(false);
}

void Game_000370_Game_Manager::CheckCardsCorrespendance(Game_000370_Card& card) {
    if (!card_A) {
        card_A = &card;
        return;
    }
    card_B = &card;
    StartCoroutine(waitTillCardsFlipped());
}

Routine Game_000370_Game_Manager::waitTillCardsFlipped() {
    // Holds off a third card until this attempt is settled; the wait leaves the second card time
    // to be seen.
    canClickCard = false;
    co_await WaitForSeconds(kJudgeSeconds);
    if (card_A && card_B && card_A->indexOfCard == card_B->indexOfCard) {
        for (Game_000370_Card* c : {card_A.get(), card_B.get()})
            if (auto* b = c->GetComponent<Button>()) b->interactable = false;
        // Both Refs are passed by value, since card_A and card_B are cleared below while the
        // flight still needs its cards.
        StartCoroutine(Pair_Flight(card_A, card_B));
        GameOverHandler();
    } else {
        for (Game_000370_Card* c : {card_A.get(), card_B.get()})
            if (c) c->Hide_Card();
        // Grows for failed attempts, not for matches; Stars_For gets the total at the win.
        ++attempts;
    }
    // Cleared before taps are allowed again, so the next card tapped counts as the first of a new
    // attempt.
    card_A = nullptr;
    card_B = nullptr;
    canClickCard = true;
}

Routine Game_000370_Game_Manager::Pair_Flight(Ref<Game_000370_Card> a, Ref<Game_000370_Card> b) {
    ++flyingPairs;
    const float unit = canvasUnitsPerWorldUnit;
    for (Game_000370_Card* c : {a.get(), b.get()})
        if (c) {
            c->transform()->SetAsLastSibling();  // over the other cards on its way
            if (c->correctImg) c->correctImg->gameObject()->SetActive(true);
        }
    // Both cards share a parent, so their local positions compare directly. With 100 canvas units
    // to a world unit they stop within 5 units of each other. The Refs are tested again each frame
    // because a card may be destroyed during the wait.
    while (a && b &&
           (a->transform()->localPosition() - b->transform()->localPosition()).magnitude() >
               kNear * unit) {
        // One after the other: the second moves toward where the first has just gone.
        const float step = kTogetherSpeed * unit * Time::deltaTime();
        MoveToward(a->transform(), b->transform()->localPosition(), step);
        MoveToward(b->transform(), a->transform()->localPosition(), step);
        co_await NextFrame();
    }
    if (!a || !b) {
        // Every way out of the flight lowers flyingPairs again, so the count matches the pairs
        // still moving.
        --flyingPairs;
        co_return;
    }
    Play(correctCardsClip);
    const size_t k = static_cast<size_t>(a->indexOfCard);
    Game_000370_Planet* planet = k < spawnedPlanets.size() ? spawnedPlanets[k].get() : nullptr;
    if (planet) {
        Transform* space = a->transform()->parent();
        for (;;) {
            // The planet sits under another parent, so its world position is converted into the
            // cards' space, anew each frame in case either has moved.
            const Vector3 target = space->InverseTransformPoint(planet->transform()->position());
            // Measuring `a` is enough: `b` starts within kNear of it and takes equal steps toward
            // the same target.
            if ((a->transform()->localPosition() - target).magnitude() <= kNear * unit) break;
            const float step = kToPlanetSpeed * unit * Time::deltaTime();
            MoveToward(a->transform(), target, step);
            MoveToward(b->transform(), target, step);
            co_await NextFrame();
            if (!a || !b || !planet) {
                --flyingPairs;
                co_return;
            }
        }
    }
    // Also reached when the pair has no planet; the cards then vanish where they met.
    Play(planetFusionClip);
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    if (planet) planet->Reveal();
    --flyingPairs;
}

void Game_000370_Game_Manager::GameOverHandler() {
    ++score;
    // score rises by one per pair, so it equals scoreToReach once and the win is reported a single
    // time.
    if (score != scoreToReach) return;
    if (gameOverManager)
        gameOverManager->WinLoseLevelManager(true, Rules::Stars_For(score, attempts));
}

void Game_000370_Game_Manager::Play(const AudioClipPtr& clip) {
    Play_Game_Effect(myAudioSource, clip);
}

}  // namespace rubo
