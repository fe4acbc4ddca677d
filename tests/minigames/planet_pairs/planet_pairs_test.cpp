/*
 * Checks the planet pairs' rules as plain calls, then plays the real scene. The rule tests hand
 * short tables and numbers to Planet_Pairs_Rules and need no scene. The scene tests share a
 * fixture: StartLevel seeds the random numbers, opens the bundle, sets the level in
 * Game_Over_Manager's static fields, loads the play scene and waits until the cards have turned
 * face down, and only then does a test tap. Card finds a card by its pair and half, Tap presses it
 * and lets it turn, and the outcome is read from the game manager and the stored stars.
 */
#include "minigames/framework/game_over_manager.h"
#include "minigames/planet_pairs/game_000370_card.h"
#include "minigames/planet_pairs/game_000370_game_manager.h"
#include "minigames/planet_pairs/game_000370_planet.h"
#include "minigames/planet_pairs/planet_pairs_rules.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/physics/physics2d.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

using Rules = Planet_Pairs_Rules;

TEST(PlanetPairsRules, SetsAndPlanets) {
    const std::string planets6 = "p0\np1\np2\np3\np4\np5\n";
    struct Case {
        const char* name;
        std::string sets, planets;
        bool readable;
    };
    // The sets of the first case hold 4, 2 and 4 names, so 2 + 1 + 2 = 5 pairs, which six planets
    // cover. The same sets with only four planets are refused further down.
    const Case cases[] = {
        {"three even sets, a planet a pair", "# a set a line\na b a b\nc c\nd e d e\n", planets6,
         true},
        {"more planets than pairs", "a a\nb b\nc c\n", planets6, true},
        {"a set of odd length", "a b a\nc c\nd d\n", planets6, false},
        {"an empty set line", "a a\nb b\n   \nc c\n", planets6, true},  // a blank line is skipped
        {"two sets", "a a\nb b\n", planets6, false},
        {"four sets", "a a\nb b\nc c\nd d\n", planets6, false},
        {"fewer planets than pairs", "a b a b\nc c\nd e d e\n", "p0\np1\np2\np3\n", false},
        {"a set larger than the grid", "a b c d e f g a b c d e f g\nc c\nd d\n", planets6, false},
        {"a name that is no entry", "a ../x a ../x\nc c\nd d\n", planets6, false},
        {"a planet that is no entry", "a a\nb b\nc c\n", "p0\nP 1\np2\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::Parse(c.sets, c.planets).has_value(), c.readable) << c.name;
    auto content = Rules::Parse("a b a b\nc c\nd e d e\n", planets6);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->sets[0], (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST(PlanetPairsRules, StarsByWrongAttemptsForSixPairs) {
    // The pairs set the steps: up to 6 wrong attempts keep three stars, up to 12 (twice the pairs)
    // keep two, and one star is left after that. The values sit on both sides of each step.
    const std::pair<int, int> cases[] = {{0, 3}, {6, 3}, {7, 2}, {12, 2}, {13, 1}, {40, 1}};
    for (auto [attempts, stars] : cases)
        EXPECT_EQ(Rules::Stars_For(6, attempts), stars) << attempts;
}

TEST(PlanetPairsRules, PairsPlanetsAndTimes) {
    // With three pairs, cards 1 and 4 are mates: the second half of the cards repeats the pairs of
    // the first, 4 - 3 = 1.
    EXPECT_EQ(Rules::Pair_Of(1, 3), 1);
    EXPECT_EQ(Rules::Pair_Of(4, 3), 1);
    const std::vector<int> pairs = {2, 4, 6};
    // A level's planets begin after those of the levels before it: level 2 starts at 2 + 4 = 6.
    const std::pair<int, int> first[] = {{0, 0}, {1, 2}, {2, 6}};
    for (auto [level, planet] : first) EXPECT_EQ(Rules::First_Planet_Of(level, pairs), planet);
    const std::pair<int, int> seconds[] = {{0, 2}, {1, 3}, {2, 4}};
    for (auto [level, s] : seconds) EXPECT_EQ(Rules::Seconds_Face_Up(level), s);
    Random::InitState(3);
    // Sorting takes the dealt order out of the check, which leaves that each of 0 to 7 is dealt
    // exactly once.
    auto order = Rules::Deal(8);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

class PlanetPairsSceneTest : public rubo_test::BundleSceneTest {
protected:
    // A failed ASSERT here returns from this helper only, so tests call it inside
    // ASSERT_NO_FATAL_FAILURE to stop as well. The level is set before the scene loads, since the
    // manager has to find it when it starts.
    void StartLevel(int level) {
        Random::InitState(11);
        bundle = StartItem("game_000370");
        ASSERT_TRUE(bundle);
        Game_Over_Manager::isLevel = true;
        Game_Over_Manager::levelIndex = level;
        ASSERT_TRUE(SceneManager::LoadScene("000370_2_MainGame"));
        driver.Frames(3);
        game = GameObject::FindObjectOfType<Game_000370_Game_Manager>();
        ASSERT_TRUE(game);
        // The cards are shown, then turned.
        driver.Seconds(static_cast<float>(game->timeToWaitToFlip) + 1.5f);
    }
    void TearDown() override {
        if (bundle) bundle->Unload(false);
        BundleSceneTest::TearDown();
    }
    // The name holds the pair and the half, 'a' or 'b', so a test can pick mates wherever they
    // were dealt. Null means that no such card is found.
    Game_000370_Card* Card(int pair, char half) {
        GameObject* go = GameObject::Find("Canvas/Board/Cards/Card_" + std::to_string(pair) + "_" +
                                          std::string(1, half));
        return go ? go->GetComponent<Game_000370_Card>() : nullptr;
    }
    void Tap(Game_000370_Card* card) {
        ASSERT_TRUE(card);
        card->GetComponent<Button>()->Press();
        driver.Seconds(0.6f);  // the card's turn
    }
    std::shared_ptr<AssetBundle> bundle;
    Game_000370_Game_Manager* game = nullptr;
};

TEST_F(PlanetPairsSceneTest, LevelOneUsesThePlanetsAfterLevelZerosAndTheSkyDrifts) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    // Level 0 has two pairs and takes planets 0 and 1, so level 1 starts at planet 2.
    EXPECT_EQ(game->startCounterInc, 2);
    EXPECT_EQ(game->timeToWaitToFlip, 3);
    EXPECT_EQ(game->scoreToReach, 4);
    ASSERT_EQ(game->spawnedPlanets.size(), 4u);
    auto* planetImg = game->spawnedPlanets[0]->GetComponent<Image>();
    ASSERT_TRUE(planetImg && planetImg->sprite && planetImg->sprite->texture());
    EXPECT_EQ(planetImg->sprite->texture()->name, "Sprites/planet_2.png");
    auto* stars = GameObject::Find("Stars");
    ASSERT_TRUE(stars);
    const float x = stars->transform()->position().x;
    driver.Seconds(1);
    EXPECT_NEAR(stars->transform()->position().x, x - 1, 0.1f) << "a unit a second to the left";
}

TEST_F(PlanetPairsSceneTest, TapsWhileJudgingDoNothingAndANewAttemptStartsWhileAPairFlies) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(0));
    // The first card tapped again is no second card.
    Tap(Card(0, 'a'));
    Tap(Card(0, 'a'));
    EXPECT_TRUE(game->card_A && !game->card_B);
    Tap(Card(1, 'a'));  // a wrong pair: judged for 1.5 s
    EXPECT_FALSE(game->canClickCard);
    // Tap lasts 0.6 s, so this press comes 0.6 s after the second card's and its wait ends at 1.2
    // s, still inside the 1.5 s of judging.
    Tap(Card(1, 'b'));
    EXPECT_TRUE(Card(1, 'b')->myImg->sprite == Card(1, 'b')->coverSprite)
        << "ignored while judging";
    driver.Seconds(1.5f);
    EXPECT_EQ(game->attempts, 1);
    EXPECT_TRUE(game->canClickCard && !game->card_A && !game->card_B);

    // A pair found flies to its planet; meanwhile the next attempt is taken.
    Tap(Card(0, 'a'));
    Tap(Card(0, 'b'));
    ASSERT_TRUE(driver.Until([&] { return game->flyingPairs == 1; }, 200));
    EXPECT_EQ(game->score, 1);
    Tap(Card(1, 'a'));
    EXPECT_EQ(game->card_A.get(), Card(1, 'a')) << "a new attempt while the pair flies";
    ASSERT_TRUE(driver.Until([&] { return game->flyingPairs == 0; }, 300));
    EXPECT_TRUE(game->spawnedPlanets[0]->isRevealed);
    // The cards of a found pair are gone once they have landed, so the lookup gives null.
    EXPECT_FALSE(Card(0, 'a'));
    // Its mate was turned during the flight and still waits as card_A, so this one tap completes
    // the last pair.
    Tap(Card(1, 'b'));
    driver.Seconds(1.6f);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    driver.Seconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000370_0"), 3) << "one wrong attempt, two pairs";
}

}  // namespace
}  // namespace rubo
