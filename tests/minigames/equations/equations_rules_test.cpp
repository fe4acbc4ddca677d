/*
 * Checks the equations game's rules without opening a scene: how the infinite mode grows, what
 * equations and suggestions are drawn, how a comparison is judged and which level tables are
 * accepted. The tests that draw random numbers set the seed first, so a failure comes back on the
 * next run. Equations are evaluated from the right throughout, so "2 - 7" is worth 5, and the
 * level table's answers follow the same reading.
 */
#include "minigames/equations/equations_rules.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/engine/random.h"

namespace rubo {
namespace {

using Rules = Equations_Rules;

// The infinite mode as the child meets it: after `solved` completed questions.
TEST(EquationsRules, TheInfiniteModeGrowsWithTheQuestionsSolved) {
    struct Case {
        int solved, level, buttons, minValue, maxValue;
    };
    // The range does not climb steadily, so a row cannot be guessed from its neighbours: it
    // reaches 19 to 23 after 29 questions and is back at 4 to 8 after 36. The level stays at 7
    // from 66 to 140 questions while the buttons go from 5 to 7.
    const Case cases[] = {
        {0, 0, 2, 0, 3},  {2, 0, 2, 2, 5},  {3, 0, 3, 3, 6},     {5, 1, 3, 5, 8},
        {14, 1, 3, 4, 8}, {15, 2, 3, 5, 9}, {20, 3, 3, 10, 14},  {29, 4, 4, 19, 23},
        {36, 5, 4, 4, 8}, {66, 7, 5, 4, 8}, {140, 7, 7, 78, 82},
    };
    for (const auto& c : cases) {
        Equations_Progress p;
        // Run once on fresh progress, so the row with 0 solved, whose loop never turns, has
        // computed values to compare.
        Rules::Level_Manager(p);
        for (int i = 0; i < c.solved; ++i) Rules::Increase_Eq_Solved(p);
        SCOPED_TRACE(c.solved);
        EXPECT_EQ(p.equationSolved, c.solved);
        EXPECT_EQ(p.level, c.level);
        EXPECT_EQ(p.blockslength, c.buttons);
        EXPECT_EQ(p.minValue, c.minValue);
        EXPECT_EQ(p.maxValue, c.maxValue);
    }
}

// Every kind's text, read from the right, is its answer; the texts keep their exact spacing.
TEST(EquationsRules, EachKindsTextReadFromTheRightIsItsAnswer) {
    // Indexed by level, one shape for each. The whole text has to match, so spacing counts: level
    // 3 has no spaces and level 4 has two after the x.
    const char* shapes[] = {R"(\d+ \+ \d+)",      R"(\d+ - \d+)",      R"(\d+ \+ \d+ \+ \d+)",
                            R"(\d+-\d+\+\d+)",    R"(\d+x  \d+)",      R"(\d+ \+ \d+ x \d+)",
                            R"(\d+ - \d+ x \d+)", R"(\d+ x \d+ x \d+)"};
    engine::Random::InitState(11);
    for (int level = 0; level < 8; ++level) {
        for (int i = 0; i < 50; ++i) {
            auto q = Rules::Generate_Equation(level, 4, 8);
            ASSERT_TRUE(q) << level;
            EXPECT_TRUE(std::regex_match(q->text, std::regex(shapes[level]))) << q->text;
            EXPECT_EQ(Rules::Value_Read_From_The_Right(q->text), q->answer) << q->text;
        }
    }
    EXPECT_EQ(Rules::Value_Read_From_The_Right("2 - 7"), 5) << "the subtracted number first";
    // Level 8 is one past the eight kinds, 0 to 7, and yields no equation.
    EXPECT_FALSE(Rules::Generate_Equation(8, 0, 3));
}

// The suggestions at their largest count: the draw ends, holds distinct numbers of at least 0
// and the answer once; fewer numbers than asked where fewer qualify.
TEST(EquationsRules, SuggestionsAtTheLargestCount) {
    // Each pair is an answer and the count expected when 7 are asked for. Answers 0, 1 and 2 give
    // 4, 5 and 6, because numbers below 0 do not qualify; 6 and 40 have room for all seven.
    const std::pair<int, size_t> cases[] = {{0, 4}, {1, 5}, {2, 6}, {6, 7}, {40, 7}};
    engine::Random::InitState(3);
    for (auto [answer, size] : cases) {
        for (int round = 0; round < 20; ++round) {
            // If the call left this at -1, the cast below would make it a huge index and at()
            // would throw instead of reading outside the list.
            int right = -1;
            const auto nums = Rules::Generate_List(answer, 7, right);
            SCOPED_TRACE(answer);
            ASSERT_EQ(nums.size(), size);
            EXPECT_EQ(nums.at(static_cast<size_t>(right)), answer);
            EXPECT_EQ(std::count(nums.begin(), nums.end(), answer), 1);
            EXPECT_EQ(std::set<int>(nums.begin(), nums.end()).size(), nums.size());
            for (int n : nums) EXPECT_TRUE(n >= 0 && n >= answer - 6 && n <= answer + 4) << n;
            // A number equal to the answer would make the comparison false with either sign.
            EXPECT_NE(Rules::Missing_Comparison_Number(nums, answer), answer);
        }
    }
}

TEST(EquationsRules, TheCompletedComparisonIsJudged) {
    struct Case {
        int number;
        char sign;
        int answer;
        bool correct;
    };
    // Both signs are strict, so 7 against 7 is wrong either way.
    const Case cases[] = {{5, '>', 7, false}, {5, '<', 7, true},  {9, '>', 7, true},
                          {9, '<', 7, false}, {7, '<', 7, false}, {7, '>', 7, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Rules::Is_Correct_Comparison(c.number, c.sign, c.answer), c.correct)
            << Rules::Comparison_Text(c.number, c.sign, c.answer);
    EXPECT_EQ(Rules::Comparison_Text(5, '>'), "5 > ?");
    EXPECT_EQ(Rules::Comparison_Text(5, '>', 7), "5 > 7");
}

TEST(EquationsRules, LevelTable) {
    // Builds table lines of level, text and answer: level(5, 2) gives "5|1 + 1|2" twice.
    auto level = [](int n, int equations) {
        std::string s;
        for (int i = 0; i < equations; ++i) s += std::to_string(n) + "|1 + 1|2\n";
        return s;
    };
    std::string six;
    for (int n = 0; n < 6; ++n) six += level(n, 4);
    struct Case {
        const char* what;
        std::string text;
        bool readable;
    };
    // Cutting `six` at its first "5|" leaves levels 0 to 4. The negative row does agree with the
    // reading from the right, as 2 - 7 is -5, so it is refused for its sign alone. Four equations
    // in a level are read, while three and seven are not.
    const Case cases[] = {
        {"six levels of four", "# comment\n" + six, true},
        {"a wrong answer", six + "5|2 - 7|4\n", false},
        {"a negative answer", six + "5|7 - 2|-5\n", false},
        {"not a formula", six + "5|one|1\n", false},
        {"levels out of order", level(1, 4) + level(0, 4) + six, false},
        {"five levels", six.substr(0, six.find("5|")), false},
        {"seven equations", six + level(5, 3), false},
        {"three equations", six.substr(0, six.find("5|")) + level(5, 3), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::Parse_Levels(c.text).has_value(), c.readable) << c.what;
}

}  // namespace
}  // namespace rubo
