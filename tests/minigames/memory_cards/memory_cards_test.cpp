/*
 * Covers the memory cards in two layers. The first tests call the rules directly for stars, the
 * deal and the level table. The scene tests then open the real bundle, start a level from the menu
 * and press cards through their buttons, letting game time pass between presses because the
 * manager ignores some presses while cards turn or are compared. Results are read from the
 * manager, the card sprites and PlayerPrefs.
 */
#include <algorithm>
#include <map>

#include "minigames/framework/per_game_result_managers.h"
#include "minigames/memory_cards/memory_cards_rules.h"
#include "minigames/memory_cards/memory_game.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

using Rules = Memory_Game_Rules;

TEST(MemoryCardsRules, StarsForSixPairs) {
    // With six pairs, up to 6 failed tries keep three stars, 7 to 12 give two, and from 13 on one
    // star remains, even at 40.
    const std::pair<int, int> cases[] = {{0, 3}, {6, 3}, {7, 2}, {12, 2}, {13, 1}, {40, 1}};
    for (auto [failed, stars] : cases) EXPECT_EQ(Rules::Stars_For(failed, 6), stars) << failed;
}

TEST(MemoryCardsRules, TheDealPlacesEveryPictureOnce) {
    Random::InitState(3);
    std::vector<int> places = Rules::Deal(5);
    ASSERT_EQ(places.size(), 10u);
    std::vector<int> sorted = places;
    std::sort(sorted.begin(), sorted.end());
    // Once sorted, the ten places must read 0 to 9, which rules out both a repeated place and a
    // lost one.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
    EXPECT_NE(places, sorted) << "shuffled";
    // Pictures k and k + pairs belong together: with five pairs, picture 7 falls in pair 7 - 5 =
    // 2.
    EXPECT_EQ(Rules::Pair_Of(2, 5), 2);
    EXPECT_EQ(Rules::Pair_Of(7, 5), 2);
}

TEST(MemoryCardsRules, LevelTable) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
    };
    // Each refused row differs from a good table in one way: a level too few, a pair count of 1 or
    // 9, a count that is not a number, or a set name holding a path.
    const Case cases[] = {
        {"five levels", "# s|p\na|3\nb|4\nc|5\nd|6\ne|6\n", true},
        {"four levels", "a|3\nb|4\nc|5\nd|6\n", false},
        {"one pair", "a|1\nb|4\nc|5\nd|6\ne|6\n", false},
        {"too many pairs", "a|9\nb|4\nc|5\nd|6\ne|6\n", false},
        {"not a number", "a|x\nb|4\nc|5\nd|6\ne|6\n", false},
        {"a set that is no file name", "../a|3\nb|4\nc|5\nd|6\ne|6\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Rules::Parse_Levels(c.text).has_value(), c.ok) << c.name;
}

class MemoryCardsSceneTest : public rubo_test::BundleSceneTest {
protected:
    Memory_Game_Manager* Game() { return GameObject::FindObjectOfType<Memory_Game_Manager>(); }
    // Needs the menu to be open. The two extra frames come before a test looks up the manager and
    // the cards.
    void StartLevel(int n) {
        Button* b = ButtonAt("Canvas/Levels/Level" + std::to_string(n));
        ASSERT_TRUE(b);
        b->Press();
        ASSERT_TRUE(driver.Until(
            [] { return SceneManager::GetActiveScene().name() == "Memory_Game_Main_02_Game"; },
            60));
        driver.Frames(2);
    }
    // The cards of each pair number.
    std::map<int, std::vector<Memory_Game_Card*>> Pairs() {
        std::map<int, std::vector<Memory_Game_Card*>> pairs;
        for (auto* c : GameObject::FindObjectsOfType<Memory_Game_Card>())
            pairs[c->indexOfCard].push_back(c);
        return pairs;
    }
    // Presses the button directly, without a pointer, then runs one frame.
    void Press(Memory_Game_Card* card) {
        card->GetComponent<Button>()->Press();
        driver.Frame();
    }
};

TEST_F(MemoryCardsSceneTest, ALevelPlayedToAWin) {
    auto bundle = StartItem("game_000270");
    ASSERT_TRUE(bundle);
    StartLevel(0);
    Memory_Game_Manager* game = Game();
    ASSERT_TRUE(game);
    auto pairs = Pairs();
    ASSERT_EQ(pairs.size(), 3u);
    Memory_Game_Card* a = pairs[0][0];
    EXPECT_EQ(a->myImg->sprite, a->mySprite) << "faces shown first";
    Press(a);
    EXPECT_FALSE(game->card_A) << "a card still showing its face at the start takes no press";
    // Long enough for the faces shown at the start to turn to their covers; from here on presses
    // count.
    driver.Seconds(2.5f);
    EXPECT_EQ(a->myImg->sprite, a->coverSprite);

    // A mismatch: a card pressed again is no second card; presses while turning or comparing
    // are ignored.
    Press(a);
    EXPECT_EQ(game->card_A.get(), a);
    driver.Seconds(1.2f);
    Press(a);
    EXPECT_FALSE(game->card_B) << "a card never pairs with itself";
    Memory_Game_Card* other = pairs[1][0];
    Press(other);
    EXPECT_EQ(game->card_B.get(), other);
    // Both cards of a third pair are pressed while the first two are compared; neither may turn.
    Press(pairs[2][0]);
    Press(pairs[2][1]);
    EXPECT_TRUE(pairs[2][0]->myImg->sprite == pairs[2][0]->coverSprite)
        << "ignored while comparing";
    // Lets the comparison finish and both cards turn back, so the loop below starts with every
    // card covered.
    driver.Seconds(3);
    EXPECT_EQ(game->attempts, 1);
    EXPECT_EQ(a->myImg->sprite, a->coverSprite) << "a mismatch turns back";

    for (auto& [pair, cards] : pairs) {
        Press(cards[0]);
        Press(cards[1]);
        driver.Seconds(3);
        EXPECT_FALSE(cards[0]->GetComponent<Button>()->interactable) << "found pairs stay";
        EXPECT_EQ(cards[0]->myImg->sprite, cards[0]->mySprite);
    }
    // One point for each of the three pairs; the mismatch took nothing from the score, and the
    // three stars stored below survive it too.
    EXPECT_EQ(game->score, 3);
    driver.Seconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000270_0", -1), 3);
    auto* over = GameObject::FindObjectOfType<Memory_Game_GameOver_Manager>();
    EXPECT_EQ(over->starsScaledCount, 3);
    bundle->Unload(false);
}

TEST_F(MemoryCardsSceneTest, NextAfterLevelFourPlaysLevelZero) {
    // Stored before the item starts, so the menu opens with a result for level 3 already in place.
    PlayerPrefs::SetInt("game_data_level000270_3", 2);
    auto bundle = StartItem("game_000270");
    ASSERT_TRUE(bundle);
    StartLevel(4);
    EXPECT_EQ(Pairs().size(), 6u);
    // Level 4 is the last of the five, so the next index wraps to 0 and the board goes from six
    // pairs to three.
    GameObject::FindObjectOfType<Memory_Game_GameOver_Manager>()->NextLevel();
    driver.Frames(3);
    EXPECT_EQ(Memory_Game_Manager::levelIndex, 0);
    EXPECT_EQ(Pairs().size(), 3u);
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo
