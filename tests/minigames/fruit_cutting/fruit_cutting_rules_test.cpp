/*
 * Checks the arithmetic and level rules of the fruit-cutting game without opening a scene. The
 * static rules are run over tables of cases: text goes in, and a parsed table, an operand count, a
 * question or a score comes out. The infinite-mode generator is different, because it keeps bounds
 * and a growth flag between questions, so its tests depend on the order and number of calls. Tests
 * that draw numbers seed Random first, which makes a run repeatable.
 */
#include "minigames/fruit_cutting/fruit_cutting_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/random.h"

using namespace engine;

namespace rubo {
namespace {

// Six copies of the one line, so a fault written once sits in each row and the row count itself
// stays valid.
std::string SixLevels(const std::string& line) {
    std::string s;
    for (int i = 0; i < 6; ++i) s += line + "\n";
    return s;
}

// A question is written "x,y,z:w", three operands and then the number of wrong fruits, with
// semicolons between questions and one level to a line.
TEST(FruitCuttingRules, LevelTable) {
    const std::string six = "1,0,0:1; 2,0,0:1; 3,0,0:2; 4,0,0:2; 5,0,0:3; 6,0,0:4";
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // Each rejected text breaks one rule at a time. Extra questions in a row are accepted, but
    // five are too few; the wrong-fruit count may be 1 to 4.
    const Case cases[] = {
        {"six levels of six questions", "# comment\n" + SixLevels(six), true},
        {"more than six questions", SixLevels(six + "; 7,1,1:1"), true},
        {"five levels", "# x\n" + six + "\n" + six + "\n" + six + "\n" + six + "\n" + six + "\n",
         false},
        {"a level of five questions", SixLevels("1,0,0:1; 2,0,0:1; 3,0,0:2; 4,0,0:2; 5,0,0:3"),
         false},
        {"no wrong fruit", SixLevels("1,0,0:0; 2,0,0:1; 3,0,0:2; 4,0,0:2; 5,0,0:3; 6,0,0:4"),
         false},
        {"too many wrong fruits", SixLevels("1,0,0:5; 2,0,0:1; 3,0,0:2; 4,0,0:2; 5,0,0:3; 6,0,0:4"),
         false},
        {"negative operand", SixLevels("-1,0,0:1; 2,0,0:1; 3,0,0:2; 4,0,0:2; 5,0,0:3; 6,0,0:4"),
         false},
        {"two operands only", SixLevels("1,0:1; 2,0,0:1; 3,0,0:2; 4,0,0:2; 5,0,0:3; 6,0,0:4"),
         false},
        {"not a number", SixLevels("a,0,0:1; 2,0,0:1; 3,0,0:2; 4,0,0:2; 5,0,0:3; 6,0,0:4"), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        auto table = Fruity_Numbers_Rules::Parse_Levels(c.text);
        EXPECT_EQ(table.has_value(), c.accepted) << c.name;
    }
    // Reads back the last row to show that both halves of an entry land at the same index:
    // "3,0,0:2" gives x = 3 at column 2, and the 4 comes from "6,0,0:4" at column 5.
    auto table = Fruity_Numbers_Rules::Parse_Levels(SixLevels(six));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->resultList[5].list[2].x, 3);
    EXPECT_EQ(table->fruitList[5].list[5], 4);
}

TEST(FruitCuttingRules, TheVariantIsReadFromTheBundlesOneWord) {
    struct Case {
        const char* text;
        std::optional<EquationType> type;
    };
    // Blanks and line ends around the word are dropped, but the word itself must match exactly: a
    // capital letter or a second word gives no type.
    const Case cases[] = {
        {"addition", EquationType::ADDITION},
        {" subtraction\n", EquationType::MINUS},
        {"multiplication\r\n", EquationType::MULTIPLY},
        {"", std::nullopt},
        {"Addition", std::nullopt},
        {"addition subtraction", std::nullopt},
        {"division", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Fruity_Numbers_Rules::Parse_Equation_Type(c.text), c.type);
    }
}

TEST(FruitCuttingRules, OperandsByDifficultyAndVariant) {
    using E = EquationType;
    using N = NumberOfIntigers;
    struct Case {
        E type;
        int c;
        N expected;
    };
    // The cases sit on both sides of each step: one operand up to 6, two from 7, three from 21.
    // Only addition takes the third step, so subtraction at 21 still has two operands.
    const Case cases[] = {
        {E::ADDITION, 0, N::ONERNUMBER},    {E::ADDITION, 6, N::ONERNUMBER},
        {E::ADDITION, 7, N::TWONUMBERS},    {E::ADDITION, 20, N::TWONUMBERS},
        {E::ADDITION, 21, N::THREENUMBERS}, {E::MINUS, 21, N::TWONUMBERS},
        {E::MULTIPLY, 40, N::TWONUMBERS},   {E::MINUS, 3, N::ONERNUMBER},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fruity_Numbers_Rules::Equation(c.type, c.c), c.expected)
            << static_cast<int>(c.type) << " at " << c.c;
    // The level index chooses where the difficulty starts; outside 0..5 it starts at 0.
    const std::pair<int, int> starts[] = {{0, 0},  {1, 6},  {2, 12}, {3, 18},
                                          {4, 21}, {5, 21}, {6, 0},  {-1, 0}};
    for (auto [level, counter] : starts)
        EXPECT_EQ(Fruity_Numbers_Rules::Level_Scale_Counter(level), counter) << level;
}

TEST(FruitCuttingRules, QuestionTextsAndAnswers) {
    using E = EquationType;
    using N = NumberOfIntigers;
    struct Case {
        E type;
        N count;
        Vector3 operands;
        const char* text;
        int answer;
    };
    // Subtraction puts the smaller operand first in the text and takes it from the larger, so
    // {7,3} and {3,7} both read "3-7" and give 4. Operands beyond the count are ignored: {2,3,9}
    // with two numbers is 5, not 14.
    const Case cases[] = {
        {E::MINUS, N::TWONUMBERS, {7, 3, 0}, "3-7", 4},
        {E::MINUS, N::TWONUMBERS, {3, 7, 0}, "3-7", 4},
        {E::MINUS, N::TWONUMBERS, {5, 5, 0}, "5-5", 0},
        {E::ADDITION, N::TWONUMBERS, {2, 3, 9}, "2+3", 5},
        {E::ADDITION, N::THREENUMBERS, {2, 3, 4}, "2+3+4", 9},
        {E::MULTIPLY, N::TWONUMBERS, {3, 4, 0}, "3×4", 12},
        {E::MULTIPLY, N::ONERNUMBER, {8, 2, 0}, "8", 8},
        {E::ADDITION, N::TWONUMBERS, {12, 0, 0}, "12+0", 12},
    };
    for (const auto& c : cases) {
        auto q = Fruity_Numbers_Rules::Compose(c.type, c.count, c.operands);
        EXPECT_EQ(q.text, c.text);
        EXPECT_EQ(q.result, c.answer) << c.text;
    }
}

TEST(FruitCuttingRules, InfiniteAdditionCountsThenResetsForTwoAndThreeOperands) {
    Random::InitState(3);
    Fruity_Equation_Generator g(EquationType::ADDITION);
    for (int c = 0; c <= 6; ++c) EXPECT_EQ(g.Infinite_Question(c).text, std::to_string(c));
    // The operands are drawn before the bounds grow, so _min and _max already hold the next
    // question's range while x still comes from the first one.
    g.Infinite_Question(7);  // the first two-number question starts from 0..3
    EXPECT_EQ(g._min, 1);
    EXPECT_EQ(g._max, 4);
    EXPECT_LT(g._InfinitieModeResults.x, 3);
    // The calls matter for their effect on the bounds: they must have grown past 4, or the reset
    // at 21 would prove nothing.
    for (int c = 8; c <= 20; ++c) g.Infinite_Question(c);
    EXPECT_GT(g._max, 4);
    const auto q = g.Infinite_Question(21);
    EXPECT_EQ(std::count(q.text.begin(), q.text.end(), '+'), 2) << q.text;
    EXPECT_LT(g._InfinitieModeResults.x, 3) << "three operands start again from 0..3";
    EXPECT_LT(g._InfinitieModeResults.z, 3);
}

TEST(FruitCuttingRules, InfiniteMultiplicationStopsGrowingAfterAnAnswerAbove80) {
    Random::InitState(11);
    Fruity_Equation_Generator g(EquationType::MULTIPLY);
    int min = 0, max = 3;
    bool above80 = false;
    // Sixty rounds are ample: the bounds rise by one each time, and once both operands are at
    // least 9 the product is at least 81.
    for (int i = 0; i < 60 && !above80; ++i) {
        g.Infinite_Question(7 + i);
        EXPECT_EQ(g._min, min + 1);
        EXPECT_EQ(g._max, max + 1) << "the bounds grow by one a question";
        min = g._min;
        max = g._max;
        above80 = g.result > 80;
    }
    ASSERT_TRUE(above80);
    // The stop takes effect one question late. This draw still uses the bounds left by the answer
    // above 80, and only then is the growth flag cleared; later operands come from 5 to 9.
    g.Infinite_Question(100);  // still the grown bounds; the growth stops here
    EXPECT_GE(g._InfinitieModeResults.x, static_cast<float>(min));
    EXPECT_FALSE(g._incriment);
    for (int i = 0; i < 20; ++i) {
        g.Infinite_Question(101 + i);
        for (float v : {g._InfinitieModeResults.x, g._InfinitieModeResults.y}) {
            EXPECT_GE(v, 5);
            EXPECT_LE(v, 9);
        }
    }
}

TEST(FruitCuttingRules, InfiniteSubtractionRedrawsFrom20To30After20GrowingQuestions) {
    Random::InitState(5);
    Fruity_Equation_Generator g(EquationType::MINUS);
    // The flag is read before each question, so it must still be set ahead of the twentieth and
    // cleared after it.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(g._incriment) << i;
        g.Infinite_Question(7 + i);
    }
    EXPECT_EQ(g._max, 30);
    EXPECT_FALSE(g._incriment);
    for (int i = 0; i < 20; ++i) {
        const auto q = g.Infinite_Question(30 + i);
        for (float v : {g._InfinitieModeResults.x, g._InfinitieModeResults.y}) {
            EXPECT_GE(v, 20);
            EXPECT_LE(v, 30);
        }
        // Both operands come from the same range, so either may be the larger; the result stays at
        // zero or above because the smaller is subtracted.
        EXPECT_GE(q.result, 0) << q.text;
    }
}

TEST(FruitCuttingRules, WrongNumbersAreNearTheAnswerAndNeverIt) {
    Random::InitState(9);
    struct Case {
        int result, low, high;
    };
    // Small answers keep the 0..19 of the classic game; large ones get neighbours.
    const Case cases[] = {{0, 1, 19}, {4, 0, 19}, {9, 0, 19}, {15, 6, 25}, {85, 76, 95}};
    for (const auto& c : cases) {
        // With 400 draws over about twenty values both ends of the range turn up, so the lowest
        // and highest can be compared exactly. For 15 the range is 15-9 = 6 to 15+10 = 25; for 0
        // the lowest is 1, since 0 is the answer.
        const auto wrong = Fruity_Numbers_Rules::Wrong_Numbers(c.result, 400);
        ASSERT_EQ(wrong.size(), 400u);
        int lowest = 1000, highest = -1;
        for (int w : wrong) {
            EXPECT_NE(w, c.result);
            lowest = std::min(lowest, w);
            highest = std::max(highest, w);
        }
        EXPECT_EQ(lowest, c.low) << c.result;
        EXPECT_EQ(highest, c.high) << c.result;
    }
}

TEST(FruitCuttingRules, ACutIsWorthMoreTheSoonerItComes) {
    struct Case {
        float timer;
        bool falling;
        int value;
    };
    // While falling, the timer counts in whole tenths: 2.345 becomes 2.3 and gives 230, and 0.04
    // gives 0. Otherwise only whole seconds count, so 2.9 gives 200.
    const Case cases[] = {{3, false, 300},
                          {2.5f, true, 250},
                          {2.345f, true, 230},
                          {0.04f, true, 0},
                          {2.9f, false, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(Fruity_Numbers_Rules::Score_Value(c.timer, c.falling), c.value) << c.timer;
    // The argument is the health left: an untouched 2 earns three stars, and 0 still earns one.
    EXPECT_EQ(Fruity_Numbers_Rules::Calculate_Number_Of_Stars(2), 3);
    EXPECT_EQ(Fruity_Numbers_Rules::Calculate_Number_Of_Stars(0), 1);
}

}  // namespace
}  // namespace rubo
