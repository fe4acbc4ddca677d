/*
 * Exercises the sound game's rules as plain functions, with no scene or bundle: distractors by
 * level, the two text tables, the filling of a question, the infinite draw, points and stars.
 * Inputs stand in small tables, mostly with the case streamed into the message. Tests that draw at
 * random seed the engine's generator first, so a failing draw can be repeated.
 */
#include "minigames/guess_the_sound/guess_the_sound_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/engine/random.h"

namespace rubo {
namespace {

using Rules = Guess_The_Sound_Rules;

TEST(GuessTheSoundRules, DistractorsByLevel) {
    const int expected[] = {1, 1, 2, 2, 2, 3, 3};
    for (int level = 0; level < Rules::LEVELS; ++level)
        EXPECT_EQ(Rules::Distractors_For_Level(level), expected[level]) << level;
}

TEST(GuessTheSoundRules, BankAndPlayTables) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case banks[] = {{"# b\ncat\ndog\n", true},
                          {"cat\ncat\n", false},
                          {"Cat\n", false},
                          {"cat|dog\n", false},
                          {"../cat\n", false}};
    for (const auto& c : banks) EXPECT_EQ(Rules::Parse_Bank(c.text).has_value(), c.ok) << c.text;
    // A second field of 0 is accepted because it counts the questions after the first: "40|0" is a
    // clock of 40 with one question.
    const Case plays[] = {{"40|2\n", true}, {"40|0", true},        {"0|2", false}, {"40|-1", false},
                          {"40", false},    {"40|2\n30|1", false}, {"x|2", false}, {"40|6", false}};
    for (const auto& c : plays) EXPECT_EQ(Rules::Parse_Play(c.text).has_value(), c.ok) << c.text;
    // Level 7 (index 6) asks entries 36 to 36 + questions.
    EXPECT_EQ(Rules::Bank_Size_Needed({40, 2}), 39u);
    // One question at entry 36 needs 36 + 0 + 1 = 37 entries.
    EXPECT_EQ(Rules::Bank_Size_Needed({40, 0}), 37u);
}

TEST(GuessTheSoundRules, NoDistractorPictureIsHeardAndNoEntryTwice) {
    struct Case {
        int bank;
        int distractors;
        size_t cards;
    };
    // A question of n cards uses 2n - 1 entries, so small banks get fewer cards: 7 entries just
    // fit 4 cards, 4 entries fit 2 (3 cards would need 5), and 1 entry leaves the answer alone.
    const Case cases[] = {{39, 1, 2}, {39, 2, 3}, {39, 3, 4}, {7, 3, 4}, {4, 3, 2}, {1, 2, 1}};
    for (const auto& c : cases)
        for (uint64_t seed = 1; seed <= 50; ++seed) {
            engine::Random::InitState(seed);
            const int answer = static_cast<int>(seed) % c.bank;
            const auto q = Rules::Fill_Question(c.bank, answer, c.distractors);
            ASSERT_EQ(q.pictures.size(), c.cards) << c.bank << "/" << c.distractors;
            ASSERT_EQ(q.sounds.size(), c.cards);
            EXPECT_EQ(q.pictures.front(), answer);
            EXPECT_EQ(q.sounds.front(), answer);
            std::set<int> all;
            for (int p : q.pictures) all.insert(p);
            // Starts at 1 because the first sound is the answer, already counted among the
            // pictures; 4 cards give 4 + 3 = 7 distinct entries.
            for (size_t i = 1; i < q.sounds.size(); ++i) all.insert(q.sounds[i]);
            EXPECT_EQ(all.size(), 2 * c.cards - 1) << "every entry once in a question";
            for (int e : all) EXPECT_TRUE(e >= 0 && e < c.bank);
        }
}

TEST(GuessTheSoundRules, InfiniteAnswersDoNotRepeatUntilHalfTheBankWasAsked) {
    engine::Random::InitState(3);
    std::vector<int> asked;
    std::set<int> seen;
    for (int i = 0; i < 19; ++i)
        EXPECT_TRUE(seen.insert(Rules::Draw_Infinite_Answer(39, asked)).second);
    EXPECT_EQ(asked.size(), 19u);
    // With 19 of 39 asked, still under half, the list is kept and grows to 20.
    Rules::Draw_Infinite_Answer(39, asked);
    EXPECT_EQ(asked.size(), 20u);
    Rules::Draw_Infinite_Answer(39, asked);  // 20 of 39 asked: forgotten first
    EXPECT_EQ(asked.size(), 1u);
}

TEST(GuessTheSoundRules, PointsByTheClockAndStarsByLives) {
    // Points are the share of the clock left, in percent: 10 of 30 gives 33. More than a full
    // clock is capped at 100, and a clock of 0 gives 0 instead of a division by zero.
    const std::tuple<float, float, int> points[] = {{20, 40, 50}, {40, 40, 100}, {0, 40, 0},
                                                    {10, 30, 33}, {50, 40, 100}, {5, 0, 0}};
    for (auto [timer, time, expected] : points)
        EXPECT_EQ(Rules::Points_For(timer, time), expected) << timer << "/" << time;
    const std::pair<float, int> stars[] = {{2, 3}, {1, 2}, {0, 1}};
    for (auto [health, expected] : stars) EXPECT_EQ(Rules::Stars_For(health), expected);
}

}  // namespace
}  // namespace rubo
