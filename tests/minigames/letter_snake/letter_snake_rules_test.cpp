/*
 * Checks the letter snake's rules as plain functions and small values, without a scene: scoring,
 * steering, movement and wrapping, the letter table, word splitting, level parsing and the search
 * for free places. Most tests run a table of cases and put the case into the failure message.
 * Random numbers reach the placement search through a function argument, which lets one test count
 * and script the draws.
 */
#include "minigames/letter_snake/letter_snake_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/random.h"

using engine::Vector2;

namespace rubo {
namespace {

TEST(LetterSnakeRules, StarsByHealthLeft) {
    // The cases sit on both sides of the limits: 9 is the lowest health shown for three stars, 6
    // the lowest for two, and 5 falls to one.
    const std::pair<float, int> cases[] = {{12, 3}, {9, 3}, {8, 2}, {6, 2}, {5, 1}, {1, 1}};
    for (auto [health, stars] : cases)
        EXPECT_EQ(SnakeGame_Rules::Stars_For(health), stars) << health;
}

TEST(LetterSnakeRules, SteeringTakesOnlyQuarterTurns) {
    struct Case {
        const char* name;
        std::vector<Snake_Swipe> swipes;
        Vector2 direction;
        int turns;
    };
    using S = Snake_Swipe;
    const Case cases[] = {
        {"a reversing swipe is ignored", {S::Left}, {1, 0}, 0},
        {"a swipe along the way is ignored", {S::Right}, {1, 0}, 0},
        {"up, then back down is ignored", {S::Up, S::Down}, {0, 1}, 1},
        {"up, then left", {S::Up, S::Left}, {-1, 0}, 2},
        {"up, left, then right is ignored", {S::Up, S::Left, S::Right}, {-1, 0}, 2},
        {"down, right", {S::Down, S::Right}, {1, 0}, 2},
    };
    for (const auto& c : cases) {
        // A fresh steering per case heads right, (1, 0). "Up, left, then right" goes to (0, 1),
        // then (-1, 0), and refuses the last swipe as a reversal, which leaves two turns.
        Snake_Steering steering;
        int turns = 0;
        for (S s : c.swipes) turns += steering.Turn(s) ? 1 : 0;
        EXPECT_EQ(turns, c.turns) << c.name;
        EXPECT_EQ(steering.direction.x, c.direction.x) << c.name;
        EXPECT_EQ(steering.direction.y, c.direction.y) << c.name;
    }
}

TEST(LetterSnakeRules, HeadStepsFromWholeNumbersWithHalvesToEven) {
    struct Case {
        Vector2 head, direction, next;
    };
    // The head is rounded first and then moved two units. For (2.5, -1.4) going up, 2.5 rounds to
    // the even 2 and -1.4 to -1, and -1 + 2 gives 1; 3.5 rounds to 4, and 4 - 2 gives 2.
    const Case cases[] = {
        {{0, 0}, {1, 0}, {2, 0}},
        {{2.5f, -1.4f}, {0, 1}, {2, 1}},
        {{3.5f, 0}, {-1, 0}, {2, 0}},
        {{-24.711f, 4}, {1, 0}, {-23, 4}},
    };
    for (const auto& c : cases) {
        const Vector2 next = SnakeGame_Rules::Step(c.head, c.direction);
        EXPECT_EQ(next.x, c.next.x);
        EXPECT_EQ(next.y, c.next.y);
    }
}

TEST(LetterSnakeRules, TheHeadWrapsAtEveryEdge) {
    const Snake_Board board{2};  // bounds are multiples of the aspect ratio
    struct Case {
        Vector2 head, wrapped;
    };
    // The head comes back in short of the opposite edge: 30.1 becomes -27.8, and that is well
    // inside the range where 29.9 stays as it is. This keeps it from wrapping straight back. The
    // vertical landing places aren't mirror images of each other.
    const Case cases[] = {
        {{30.1f, 0}, {-27.8f, 0}}, {{-30.1f, 0}, {27.8f, 0}},      {{0, 7.3f}, {0, -8.4f}},
        {{0, -8.7f}, {0, 6.6f}},   {{29.9f, 7.1f}, {29.9f, 7.1f}},
    };
    for (const auto& c : cases) {
        const Vector2 w = board.Wrap(c.head);
        EXPECT_NEAR(w.x, c.wrapped.x, 1e-4);
        EXPECT_NEAR(w.y, c.wrapped.y, 1e-4);
    }
}

TEST(LetterSnakeRules, TheLetterTableWrapsAfterItsLastLetter) {
    EXPECT_EQ(SnakeGame_Rules::arrayOfLetter.front(), "أ");
    // The space after this letter is part of the entry and has to be compared with it.
    EXPECT_EQ(SnakeGame_Rules::arrayOfLetter[13], "ف ");
    EXPECT_EQ(SnakeGame_Rules::arrayOfLetter.back(), "ج");
    const std::pair<int, int> cases[] = {{0, 1}, {26, 27}, {27, 0}};
    for (auto [from, to] : cases) EXPECT_EQ(SnakeGame_Rules::Next_Letter(from), to) << from;
}

TEST(LetterSnakeRules, WordLettersInReadingOrderKeepTheirJoinedForms) {
    // The zero-width joiner makes a letter shown alone keep the shape it has inside a word. It
    // stands on the side where the letter connects.
    const std::string J = "\u200D";
    struct Case {
        const char* word;
        std::vector<std::string> letters;
    };
    // In "بقرة" the first letter joins forward and the second both ways; "ر" joins backward only,
    // so "ة" after it stands bare. A vowel mark stays with its letter, before the joiner.
    const Case cases[] = {
        {"قط", {"ق" + J, J + "ط"}},
        {"بقرة", {"ب" + J, J + "ق" + J, J + "ر", "ة"}},
        {"سماء", {"س" + J, J + "م" + J, J + "ا", "ء"}},
        {"موزة", {"م" + J, J + "و", "ز", "ة"}},
        {"أسد", {"أ", "س" + J, J + "د"}},
        {"قِط", {"قِ" + J, J + "ط"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnakeGame_Rules::Word_Letters(c.word), c.letters) << c.word;
}

TEST(LetterSnakeRules, WordTable) {
    struct Case {
        const char* name;
        const char* text;
        size_t levels;  // 0: refused
    };
    // A level is one line of exactly three words. Comments, blank lines, outer spaces and a
    // carriage return are tolerated, but a wrong count, an empty word or an overlong word refuses
    // the text.
    const Case cases[] = {
        {"two levels and a comment", "# words\nقط|كلب|بقرة\n\n قمر | شمس | سماء \r\n", 2},
        {"two words", "قط|كلب\n", 0},
        {"four words", "قط|كلب|بقرة|قمر\n", 0},
        {"an empty word", "قط||بقرة\n", 0},
        {"a word too long", "قط|كلب|ببببببببببببب\n", 0},
        {"nothing", "# none\n", 0},
    };
    for (const auto& c : cases) {
        auto levels = SnakeGame_Rules::Parse_Levels(c.text);
        EXPECT_EQ(levels ? levels->size() : 0u, c.levels) << c.name;
    }
    auto levels = SnakeGame_Rules::Parse_Levels("قط|كلب|بقرة\n");
    ASSERT_TRUE(levels);
    EXPECT_EQ((*levels)[0].words[2], "بقرة");
}

TEST(LetterSnakeRules, AFreePlaceKeepsItsDistanceOrSettlesForTheRoomiest) {
    const Snake_Board board{16.0f / 9.0f};
    // A fixed seed makes the fifty drawn places the same on each run.
    engine::Random::InitState(3);
    auto draw = [](float lo, float hi) { return engine::Random::Range(lo, hi); };
    // Each occupant is a position and the distance a new place must keep from it.
    const std::vector<Snake_Occupant> few = {{{0, 0}, 7}, {{10, 2}, 7}, {{-2, 0}, 3.5f}};
    for (int i = 0; i < 50; ++i) {
        const Vector2 p = SnakeGame_Rules::Free_Position(board, few, draw);
        EXPECT_EQ(p.x, std::trunc(p.x));
        EXPECT_EQ(p.y, std::trunc(p.y));
        EXPECT_LE(std::abs(p.x), board.width());
        for (const auto& o : few) EXPECT_GE((p - o.position).magnitude(), o.spacing);
    }
    // A board with no room: the search ends, at the drawn place farthest from the occupant.
    int draws = 0;
    // A spacing of 1000 is larger than the board, so no draw can satisfy it and the search must
    // run to its limit.
    const std::vector<Snake_Occupant> full = {{{0, 0}, 1000}};
    const Vector2 p = SnakeGame_Rules::Free_Position(board, full, [&](float lo, float hi) {
        ++draws;
        // Places take two draws, x then y, so the 7th draw is the x of the 4th place. That one
        // lies at the right edge while the others stay in the middle, which makes it the farthest
        // and the expected answer.
        return draws == 7 ? hi : (lo + hi) / 2;
    });
    EXPECT_EQ(draws, 2 * SnakeGame_Rules::MAX_POSITION_DRAWS);
    EXPECT_EQ(p.x, std::trunc(board.width()));
}

}  // namespace
}  // namespace rubo
