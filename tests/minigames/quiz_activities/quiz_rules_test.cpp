/*
 * Checks the quiz's rules with no scene: how the text of a question table is read, which right row
 * a left match item's partner gets, and whether a drawn line joins a right pair. The tests call
 * static functions of Quiz_Rules with plain values and share no state, so they can run in any
 * order.
 */
#include "minigames/quiz_activities/quiz_rules.h"

#include <gtest/gtest.h>

namespace rubo {
namespace {

TEST(QuizRules, QuestionTable) {
    struct Case {
        const char* what;
        const char* table;
        bool ok;
    };
    // A + marks the right answer: a selection or a slide needs exactly one, while a like card
    // takes none. A slide may have three options but not four, and a selection is refused at five.
    const Case cases[] = {
        {"the four kinds", "selection|a|+x|y\nslide|b|x|+y|z\nmatch|c|x=y|z=w\nlike|d|x|y\n", true},
        {"comments and blank lines", "# kind|...\n\nselection | a | +x | y\n", true},
        {"no question", "# nothing\n", false},
        {"an unknown kind", "pick|a|+x|y\n", false},
        {"a selection without its right answer", "selection|a|x|y\n", false},
        {"a slide with two right answers", "slide|a|+x|+y\n", false},
        {"one option", "selection|a|+x\n", false},
        {"five options", "selection|a|+x|y|z|w|v\n", false},
        {"four slide options", "slide|a|+x|y|z|w\n", false},
        {"a picture that is no entry name", "selection|a|+../x|y\n", false},
        {"a pair without its partner", "match|a|x=y|z\n", false},
        {"a pair with an empty side", "match|a|x=|z=w\n", false},
        {"a marked card", "like|a|+x|y\n", false},
        {"no instruction", "selection||+x|y\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Quiz_Rules::Parse_Questions(c.table).has_value(), c.ok) << c.what;

    // Spaces around the bars are dropped and the + is taken off the name, so " +fish" gives the
    // picture "fish" with isRightAnswer set.
    auto q = Quiz_Rules::Parse_Questions("slide | اسحب | cat | +fish\nmatch|صل|a=b|c=d|e=f\n");
    ASSERT_TRUE(q);
    EXPECT_EQ((*q)[0].kind, Quiz_Kind::Slide);
    EXPECT_EQ((*q)[0].instruction, "اسحب");
    EXPECT_FALSE((*q)[0].options[0].isRightAnswer);
    EXPECT_TRUE((*q)[0].options[1].isRightAnswer);
    EXPECT_EQ((*q)[0].options[1].picture, "fish");
    EXPECT_EQ((*q)[1].pairs.size(), 3u);
    EXPECT_EQ((*q)[1].pairs[2].second, "f");
}

TEST(QuizRules, NoPartnerLiesStraightAcross) {
    // The rows must be a reordering in which none keeps its place; with two items only the swap 0
    // to 1, 1 to 0 will do.
    for (int n = 2; n <= 4; ++n) {
        std::vector<bool> taken(static_cast<size_t>(n));
        for (int left = 0; left < n; ++left) {
            const int row = Quiz_Rules::Right_Row_Of(left, n);
            EXPECT_NE(row, left) << n;
            // Has to stop the test, as the row is used as an index into taken next.
            ASSERT_TRUE(row >= 0 && row < n);
            EXPECT_FALSE(taken[static_cast<size_t>(row)]) << "each right row once";
            taken[static_cast<size_t>(row)] = true;
        }
    }
}

// The pairing rule both match boards use: the pair (left, right) is right when the table says
// so, from whichever end the line was drawn; names that are no index make a wrong pair.
TEST(QuizRules, PairingRule) {
    const auto table = Quiz_Rules::Right_Answers(3);  // 0-1, 1-2, 2-0
    struct Case {
        const char* reached;
        bool reachedIsLeft;
        const char* selected;
        bool right;
    };
    // In the second case right item 1 is reached from left item 0, which is the pair 0-1 again.
    // "1x" must not be read as 1, and 3 and 7 lie outside the table.
    const Case cases[] = {
        {"0", true, "1", true},   {"1", false, "0", true},  {"2", true, "0", true},
        {"0", true, "0", false},  {"1", false, "2", false}, {"3", true, "0", false},
        {"-1", true, "0", false}, {"x", true, "1", false},  {"0", true, "", false},
        {"0", true, "1x", false}, {"7", false, "2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Quiz_Rules::Is_Right_Pair(table, c.reached, c.reachedIsLeft, c.selected), c.right)
            << c.reached << (c.reachedIsLeft ? " left, " : " right, ") << c.selected;
}

}  // namespace
}  // namespace rubo
