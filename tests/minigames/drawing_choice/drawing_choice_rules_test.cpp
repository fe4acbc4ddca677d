/*
 * Checks the rules of the drawing choice as plain functions, with no scene loaded. Most tests run
 * a table of cases through one rule: the stars left after wrong picks, the drawings dealt to the
 * wrong cards, and the parsing of the level table. The random deal is repeated from a fixed seed,
 * so its checks describe properties of the result rather than one exact order.
 */
#include "minigames/drawing_choice/drawing_choice_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/engine/random.h"

namespace rubo {
namespace {

using Rules = Game_160_Rules;

TEST(DrawingChoiceRules, AWrongPickNeverTakesTheLastStar) {
    struct Case {
        int wrongPicks;
        uint8_t stars;
    };
    // Each wrong pick takes one star down to a floor of one: 3, 2, 1, and still 1 after seven
    // picks.
    const Case cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 1}, {7, 1}};
    for (const Case& c : cases) {
        uint8_t stars = 3;
        for (int i = 0; i < c.wrongPicks; ++i) stars = Rules::Stars_After_Wrong(stars);
        EXPECT_EQ(stars, c.stars) << c.wrongPicks << " wrong picks";
    }
}

TEST(DrawingChoiceRules, WrongCardsShowOtherDrawingsEachOnce) {
    engine::Random::InitState(5);
    struct Case {
        int right, drawings, wrong;
        size_t drawn;
    };
    // The last case asks for 4 wrong drawings out of 3, but only 2 differ from the right one, so 2
    // come back.
    const Case cases[] = {{0, 6, 2, 2}, {5, 6, 5, 5}, {2, 3, 2, 2}, {1, 3, 4, 2}};
    for (const Case& c : cases)
        for (int run = 0; run < 50; ++run) {
            const std::vector<int> drawn = Rules::Draw_Other_Drawings(c.right, c.drawings, c.wrong);
            ASSERT_EQ(drawn.size(), c.drawn);
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), c.right), 0);
            EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size());
            for (int d : drawn) EXPECT_TRUE(d >= 0 && d < c.drawings);
        }
}

TEST(DrawingChoiceRules, LevelTable) {
    struct Case {
        const char* name;
        const char* text;
        size_t levels;  // 0: refused
    };
    const Case cases[] = {
        {"three", "# n|p|a\ncat|قطة في الحديقة|قطة\nfish|سمكة|سمكة\nsun|شمس|شمس\n", 3},
        {"fewer drawings than cards", "cat|a|b\nfish|c|d\n", 0},
        {"a repeated subject", "cat|a|b\nfish|c|d\ncat|e|f\n", 0},
        {"an empty caption", "cat|a|\nfish|c|d\nsun|e|f\n", 0},
        {"not an entry name", "Cat|a|b\nfish|c|d\nsun|e|f\n", 0},
        {"two fields", "cat|a\nfish|c|d\nsun|e|f\n", 0},
    };
    for (const Case& c : cases) {
        auto parsed = Rules::Parse_Levels(c.text);
        // A refused table gives an empty optional, counted here as 0 levels to match the case
        // table.
        EXPECT_EQ(parsed ? parsed->size() : 0u, c.levels) << c.name;
    }
}

TEST(DrawingChoiceRules, LevelsOpenInOrder) {
    // Level 0 opens even when the flag is false, while level 2 follows the flag.
    EXPECT_TRUE(Rules::Is_Level_Open(0, false));
    EXPECT_FALSE(Rules::Is_Level_Open(2, false));
    EXPECT_TRUE(Rules::Is_Level_Open(2, true));
}

}  // namespace
}  // namespace rubo
