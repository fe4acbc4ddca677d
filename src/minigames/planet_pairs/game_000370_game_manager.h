// The planet pairs: the level's cards are shown face up for a few seconds, then turned. The
// child turns two at a time: a pair slides together, flies to its planet and vanishes while the
// planet shows itself; two cards that differ turn back and count as a wrong attempt. The level
// is won when every pair is found, with stars by the wrong attempts.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_Over_Manager;
class Game_000370_Card;
class Game_000370_Planet;

class Game_000370_Game_Manager : public engine::Behaviour {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    engine::Ref<Game_Over_Manager> gameOverManager;
    engine::Prefab Card_Game_Object;
    engine::Ref<engine::GameObject> cardsSpawnPosition;    // the grid of cards
    engine::Ref<engine::GameObject> planetsSpawnPosition;  // the planets' row
    std::vector<engine::Prefab> planets;                   // used in order across the levels
    Sprites cards_Sprites_Set_A, cards_Sprites_Set_B, cards_Sprites_Set_C;
    std::shared_ptr<engine::Sprite> coverSprite;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr cardFlipClip, correctCardsClip, planetFusionClip;
    float canvasUnitsPerWorldUnit = 100;  // the flight's speeds are in world units
    float planetSpacing = 190;

    Sprites currentLevelSprites;
    uint8_t timeToWaitToFlip = 2;
    uint8_t startCounterInc = 0;
    std::vector<engine::Ref<Game_000370_Planet>> spawnedPlanets;
    std::vector<int16_t> cardsIndexes;
    engine::Ref<Game_000370_Card> card_A, card_B;
    bool canClickCard = true;
    int32_t attempts = 0;
    int16_t score = 0;
    int16_t scoreToReach = 0;
    int flyingPairs = 0;  // pairs still on their way to their planet

    void Start() override;

    // A card turned by the child: the first of an attempt, or the second that starts judging.
    void CheckCardsCorrespendance(Game_000370_Card& card);
    void GameOverHandler();
    void Play(const engine::AudioClipPtr& clip);

private:
    void Spawn_Cards_Randomly();
    engine::Routine Switch_Off_Grid();
    engine::Routine waitTillCardsFlipped();
    // The pair's own two cards: judging lets go of card_A and card_B while they fly.
    engine::Routine Pair_Flight(engine::Ref<Game_000370_Card> a, engine::Ref<Game_000370_Card> b);
};

}  // namespace rubo
