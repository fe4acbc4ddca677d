/*
 * Checks the rules of the shapes game through static calls, with no scene or bundle. Turn sizes,
 * the order of a turn and the shape table are compared against rows of cases, with SCOPED_TRACE
 * naming the row that fails. The random draw is checked by repeating it many times from a fixed
 * seed, and the grid by the positions of three cells.
 */
#include "minigames/memorize_my_shape/memorize_my_shape_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/random.h"

namespace rubo {
namespace {

using Rules = Memorize_My_Shape_Rules;

TEST(MemorizeMyShapeRules, TurnsGrowWithTheRightPicksAndTheRunEndsFiveShapesBeforeTheLast) {
    struct Case {
        int solved, total;
        Rules::Turn turn;
    };
    // A run ends when five shapes are left: 25 of 30 and 14 of 19 both end it, while 13 of 19
    // leaves six and still gets a turn. The rows sit on both sides of each step, so 4 and 5 picks
    // show the change from four shapes to six.
    const Case cases[] = {
        {0, 30, {false, 4, 3}},  {4, 30, {false, 4, 3}},  {5, 30, {false, 6, 3}},
        {9, 30, {false, 6, 3}},  {10, 30, {false, 8, 4}}, {15, 30, {false, 8, 3}},
        {20, 30, {false, 8, 2}}, {24, 30, {false, 8, 2}}, {25, 30, {true, 0, 0}},
        {14, 19, {true, 0, 0}},  {13, 19, {false, 8, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.solved) + " of " + std::to_string(c.total));
        const auto t = Rules::Level_Scale(c.solved, c.total);
        EXPECT_EQ(t.runEnds, c.turn.runEnds);
        EXPECT_EQ(t.shapes, c.turn.shapes);
        EXPECT_EQ(t.newShapes, c.turn.newShapes);
    }
}

TEST(MemorizeMyShapeRules, ATurnIsNewShapesThenThePicksMostRecentFirst) {
    const Shape_Id a{0, 0}, b{1, 2}, c{2, 4}, d{3, 1};
    using Plan = std::vector<std::optional<Shape_Id>>;
    struct Case {
        const char* what;
        std::vector<Shape_Id> picks;
        int shapes, fresh;
        Plan plan;
    };
    // An empty entry stands for a new shape. With picks a, b, c, d and six places, three are new
    // and the rest take d, c, b, so a drops out. With only a and b, one place stays unfilled and
    // becomes a fourth new shape.
    const Case cases[] = {
        {"the first turn is all new", {}, 4, 3, {{}, {}, {}, {}}},
        {"the second shows the one pick", {a}, 4, 3, {{}, {}, {}, a}},
        {"only the latest picks", {a, b, c, d}, 6, 3, {{}, {}, {}, d, c, b}},
        {"fewer picks than places: new ones after", {a, b}, 6, 3, {{}, {}, {}, b, a, {}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(Rules::Turn_Plan(k.picks, k.shapes, k.fresh), k.plan);
    }
}

// The draw takes only free shapes, reaches every one of them, and says when none is left: it
// never loops drawing taken shapes.
TEST(MemorizeMyShapeRules, AFreeShapeIsDrawnAmongTheFreeOnes) {
    engine::Random::InitState(7);
    // Each number is the count of shapes in that group, eight in all. Five are taken, so three
    // stay free; group 2 has none to give, and groups 4 and 5 are used up.
    const std::vector<int> lengths{2, 1, 0, 3, 1, 1};
    std::vector<Shape_Id> taken{{0, 0}, {3, 1}, {3, 2}, {4, 0}, {5, 0}};
    const std::vector<Shape_Id> free{{0, 1}, {1, 0}, {3, 0}};
    std::vector<Shape_Id> seen;
    for (int i = 0; i < 200; ++i) {
        const auto id = Rules::Pick_Free_Shape(lengths, taken);
        // ASSERT stops the test here, because the next line reads the value inside the optional.
        ASSERT_TRUE(id);
        ASSERT_NE(std::find(free.begin(), free.end(), *id), free.end());
        if (std::find(seen.begin(), seen.end(), *id) == seen.end()) seen.push_back(*id);
    }
    EXPECT_EQ(seen.size(), free.size());
    // Taking the last three shapes as well must give an empty result.
    taken.insert(taken.end(), free.begin(), free.end());
    EXPECT_FALSE(Rules::Pick_Free_Shape(lengths, taken));
}

TEST(MemorizeMyShapeRules, TheShapeTableNeedsSixGroupsOfEnoughShapes) {
    const std::string three = "a|b|c\n";
    std::string six;
    for (int i = 0; i < 6; ++i) six += three;
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    };
    // Comment and blank lines do not count as groups. Cutting the first line off the six gives
    // five groups, or room for a faulty first line.
    const Case cases[] = {
        {"six groups of three", six, true},
        {"with comments", "# groups\n\n" + six, true},
        {"five groups", six.substr(three.size()), false},
        {"seven groups", six + three, false},
        {"an empty entry", "a||c\n" + six.substr(three.size()), false},
        {"too few shapes", "a\nb\nc\nd\ne\nf\n", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Rules::Parse_Groups(c.text).has_value(), c.ok);
    }
    EXPECT_EQ(Rules::Parse_Groups(six)->at(5), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(MemorizeMyShapeRules, TheCellsReadRightToLeftAndCentreTheLastRow) {
    // Five cells, four to a row, 100 apart: the full row runs from x 150 down to -150, and the
    // fifth cell sits alone at x 0, one row lower.
    const auto slots = Rules::Grid_Slots(5, 4, 100);
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[0], (engine::Vector2{150, 50}));
    EXPECT_EQ(slots[3], (engine::Vector2{-150, 50}));
    EXPECT_EQ(slots[4], (engine::Vector2{0, -50}));
}

}  // namespace
}  // namespace rubo
