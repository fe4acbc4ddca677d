// The play of the memory cards: a shuffled grid of picture cards shown face up for a moment,
// then face down; the child turns two cards; a pair stays up and is marked, a mismatch turns
// back after a pause and counts as a failed try. The last pair reports the stars by failed
// tries to the scene's Memory_Game_GameOver_Manager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/memory_cards/memory_cards_rules.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class Memory_Game_GameOver_Manager;
class Memory_Game_Card;

using Card_Pictures = std::vector<std::shared_ptr<engine::Sprite>>;

class Memory_Game_Manager : public engine::Behaviour {
public:
    // Process-wide: the level being played (0 to 4).
    static inline uint8_t levelIndex = 0;

    Card_Pictures cards_Sprites_Set_A, cards_Sprites_Set_B, cards_Sprites_Set_C,
        cards_Sprites_Set_D, cards_Sprites_Set_E;
    Card_Pictures currentLevelSprites;
    std::shared_ptr<engine::Sprite> coverSprite;
    engine::Prefab Card_Game_Object;
    engine::Ref<engine::GameObject> cardsSpawnPosition;
    engine::Ref<Memory_Game_GameOver_Manager> gameOverManager;
    engine::Ref<Memory_Game_Card> card_A, card_B;
    bool canClickCard = true;
    int32_t attempts = 0;
    int16_t score = 0;
    int16_t scoreToReach = 0;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr turnSFX, pairSFX, mismatchSFX;

    void Awake() override;
    void Start() override;
    // A card's press, taken when the card is ready and the board takes presses.
    void Card_Pressed(Memory_Game_Card& card);
    void Play(const engine::AudioClipPtr& clip);
    static void ResetStatics();
    // A card is named after its face's bundle entry ("Card_animals_3"), so that a script can
    // find a pair: picture k pairs with picture k + P.
    static std::string Card_Name(const engine::Sprite& face);

private:
    const Card_Pictures& Set_Of(int level) const;
    engine::Routine Compare();
};

class Memory_Game_Card : public engine::Behaviour {
public:
    int32_t indexOfCard = 0;
    std::shared_ptr<engine::Sprite> mySprite, coverSprite;
    engine::Ref<engine::Image> myImg;
    engine::Ref<engine::Image> correctImg;
    engine::Ref<Memory_Game_Manager> gameMan;
    bool isClicked = true;

    void Start() override;
    void CardPlay();
    // Turns the card a quarter about the vertical axis, swaps its picture, turns it back.
    engine::Routine rotateAndChangeSprite(std::shared_ptr<engine::Sprite> sprite);
    engine::Routine Found();

private:
    engine::Routine Show_Then_Cover();
    float turn_ = 0;  // degrees about the vertical axis
};

}  // namespace rubo
