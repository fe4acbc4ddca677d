/*
 * Checks how Game_Results keeps stars, finished games and best scores in PlayerPrefs, and how it
 * derives level locks and the overall rating. Tests seed the keys, call a function and compare its
 * return value or the key. The keys are shared state, so looped cases that may need an empty store
 * begin with DeleteAll.
 */
#include "minigames/framework/game_results.h"

#include "platform/engine/settings_store.h"
#include "shell/constants.h"
#include "support/engine_fixture.h"

namespace rubo {
namespace {

using engine::PlayerPrefs;

class GameResultsTest : public rubo_test::EngineTest {};

TEST_F(GameResultsTest, BestStarsAreNeverLowered) {
    struct Case {
        const char* name;
        int stored;  // -1: nothing stored
        int won;
        int expected;
    };
    const Case cases[] = {{"first result", -1, 2, 2},
                          {"fewer keeps more", 3, 1, 3},
                          {"more raises", 1, 3, 3},
                          {"equal stays", 2, 2, 2},
                          {"zero stored first", -1, 0, 0}};
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.stored >= 0) PlayerPrefs::SetInt("game_data_level000110_1", c.stored);
        Game_Results::SaveLevelStars("000110", 1, c.won);
        // The -1 default tells a missing key from a stored 0, which the last case needs.
        EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000110_1", -1), c.expected) << c.name;
    }
}

// The lock looks at whether a key exists, not at its stars: level 1 is open because level 0 stored
// 0, while level 2 is locked because level 1 stored nothing.
TEST_F(GameResultsTest, LevelOpensOnAStoredResultForThePreviousOne) {
    using L = Game_Results::LevelLock;
    PlayerPrefs::SetInt(Game_Results::StarsKey("000110", 0), 0);  // finished with no star
    PlayerPrefs::SetInt(Game_Results::StarsKey("000110", 3), 1);  // out of order, still finished
    const std::pair<int, L> cases[] = {{0, L::Finished}, {1, L::Open}, {2, L::Locked},
                                       {3, L::Finished}, {4, L::Open}, {5, L::Locked}};
    for (auto [level, expected] : cases)
        EXPECT_EQ(Game_Results::LevelState("000110", level), expected) << level;
    EXPECT_EQ(Game_Results::LevelState("000999", 0), L::Open);
}

TEST_F(GameResultsTest, OverallRating) {
    struct Case {
        int sum, levels, rating;
    };
    // Two stars per level on average rate 3, one rates 2 and less rates 1: 5 over 3 levels gives
    // 2, 2 over 3 gives 1. No levels at all rates 3.
    const Case cases[] = {{0, 0, 3}, {2, 1, 3}, {1, 1, 2}, {0, 1, 1}, {6, 3, 3},
                          {5, 3, 2}, {3, 3, 2}, {2, 3, 1}, {9, 3, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(Game_Results::OverallRating(c.sum, c.levels), c.rating)
            << c.sum << "/" << c.levels;
}

TEST_F(GameResultsTest, FinishingCountsTheLevelJustPlayedAndAppendsEveryTime) {
    // One level won with 1 star: the old rule (levels before the last) gave 3.
    PlayerPrefs::SetInt(Game_Results::StarsKey("000110", 0), 1);
    // The second argument is the last level's index, so 0 means one level is counted.
    EXPECT_EQ(Game_Results::SetLevelAsFinished("000110", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("000110stars"), 2);
    // Three levels, 2 + 2 + 0: the last level's 0 pulls the rating down to 2.
    PlayerPrefs::SetInt(Game_Results::StarsKey("000110", 0), 2);
    PlayerPrefs::SetInt(Game_Results::StarsKey("000110", 1), 2);
    PlayerPrefs::SetInt(Game_Results::StarsKey("000110", 2), 0);
    EXPECT_EQ(Game_Results::SetLevelAsFinished("000110", 2), 2);
    // Each call appends the name and a dash, so finishing twice lists the game twice.
    EXPECT_EQ(PlayerPrefs::GetString(Constants::LEVEL_REACHED), "000110-000110-");
}

TEST_F(GameResultsTest, FinishedIsASubstringTest) {
    // 000110 is found inside 1000110, so it counts as finished without an entry of its own.
    PlayerPrefs::SetString(Constants::LEVEL_REACHED, "000010-1000110-");
    EXPECT_TRUE(Game_Results::IsGameFinished("000110"));
    EXPECT_TRUE(Game_Results::IsGameFinished("000010"));
    EXPECT_FALSE(Game_Results::IsGameFinished("000120"));
}

TEST_F(GameResultsTest, BestScore) {
    struct Case {
        const char* name;
        int stored;  // -1: nothing stored
        int score, shown, kept;
    };
    const Case cases[] = {{"none stored shows the score", -1, 7, 7, 7},
                          {"zero is never stored", -1, 0, 0, -1},
                          {"higher replaces", 5, 9, 9, 9},
                          {"lower keeps the best", 9, 4, 9, 9}};
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.stored >= 0) PlayerPrefs::SetInt("BestScore_000110", c.stored);
        // The return value is the score to show, the key what is kept: 4 against a stored 9 shows
        // 9 and leaves 9.
        EXPECT_EQ(Game_Results::RecordScore("000110", c.score), c.shown) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("BestScore_000110", -1), c.kept) << c.name;
    }
}

}  // namespace
}  // namespace rubo
