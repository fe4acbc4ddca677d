/*
 * Checks the matching cylinders' rules by direct calls, without a scene or bundle, mostly against
 * fixed numbers. Only the filling of the rings draws random numbers here, so that test seeds the
 * generator first. The pace is the one value carried from call to call, each match building on the
 * one before.
 */
#include "minigames/matching_cylinders/matching_cylinders_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/random.h"

namespace rubo {
namespace {

using Rules = Matching_Cylinders_Rules;

TEST(MatchingCylindersRules, StarsByWrongAttemptsNeverBelowOne) {
    const std::pair<int, int> cases[] = {{3, 3}, {2, 2}, {1, 1}, {0, 1}};
    for (auto [left, stars] : cases) EXPECT_EQ(Rules::Stars_For(left), stars) << left;
    EXPECT_FALSE(Rules::Infinite_Run_Over(0)) << "the third wrong attempt";
    EXPECT_TRUE(Rules::Infinite_Run_Over(-1)) << "the fourth";
}

TEST(MatchingCylindersRules, TheFirstFillGivesTheLowerRingTheUpperRingsElements) {
    engine::Random::InitState(5);
    // With 16 elements, 11 is the highest start that fits: 11 + 4 = 15 is the last index, and the
    // level table below refuses 12.
    for (int minRange : {0, 6, 11}) {
        std::vector<int> upper, lower;
        Rules::Distribute(8, minRange, upper, lower);
        ASSERT_EQ(upper.size(), 8u);
        for (int e : upper) {
            EXPECT_GE(e, minRange);
            EXPECT_LE(e, minRange + 4);
        }
        // Sorting drops the order of the slots but keeps repeats, so an element that is twice in
        // the upper ring must be twice in the lower one.
        std::sort(upper.begin(), upper.end());
        std::sort(lower.begin(), lower.end());
        EXPECT_EQ(upper, lower) << minRange;
    }
}

TEST(MatchingCylindersRules, InfinitePointsAndPace) {
    EXPECT_EQ(Rules::Score_Increment(1), 110);
    EXPECT_EQ(Rules::Score_Increment(2), 120);
    // One step per match; the range of new pairs stops at the element count.
    Cylinders_Pace pace;
    for (int n = 1; n <= 30; ++n) {
        Rules::Difficulty_Inc(pace, n, 16);
        EXPECT_LE(pace.difficultyLength, 16) << n;
        if (n == 1) {
            EXPECT_EQ(pace.difficultyLength, 4);
            EXPECT_NEAR(pace.timeScale, 1.05f, 1e-5f);
        }
    }
    EXPECT_EQ(pace.difficultyLength, 16);
    // Thirty steps of 0.05 would reach 2.5; the expected 1.95 shows that the speed stops growing
    // before the thirtieth match.
    EXPECT_NEAR(pace.timeScale, 1 + 19 * 0.05f, 1e-4f);
}

TEST(MatchingCylindersRules, TheStoppedCylinderTurnsItsSlotTowardTheFront) {
    EXPECT_EQ(Rules::Auto_Rotate_Direction(0, 0.4f), 1);
    EXPECT_EQ(Rules::Auto_Rotate_Direction(0, -0.4f), -1);
}

TEST(MatchingCylindersRules, LevelTableIsReadOrRefused) {
    const auto levels = Rules::Parse_Levels("# d|m\n2|0\n3|11\n", 16);
    ASSERT_TRUE(levels);
    EXPECT_EQ((*levels)[1].difficultyLength, 3);
    EXPECT_EQ((*levels)[1].minRangeElements, 11);
    for (const char* bad : {"", "2|12\n", "0|0\n", "2\n", "2|x\n", "-1|0\n", "2|-1\n"})
        EXPECT_FALSE(Rules::Parse_Levels(bad, 16)) << bad;
}

}  // namespace
}  // namespace rubo
