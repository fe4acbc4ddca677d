/*
 * Checks the hook collector's rules on plain values, without a scene: the dash-separated sequence
 * of wanted kinds, the aim and swing of the hook, stars, points and pace, the search for a free
 * place, and the reading of the two tables. Where chance is involved, the test either seeds the
 * generator or passes in its own source of points, so the expected result is fixed. Limits are
 * tested from both sides, with one value just inside and one just outside.
 */
#include "minigames/hook_collector/hook_collector_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/random.h"

using engine::Vector2;

namespace rubo {
namespace {

using Rules = Hook_Collector_Rules;

TEST(HookCollectorRules, SequencesCompareWholeEntries) {
    struct Case {
        const char* sequence;
        int kind;
        bool holds;
    };
    // A plain text search would find 1 and 0 inside "10-11"; comparing whole entries does not. An
    // empty sequence holds nothing, not even kind 0.
    const Case cases[] = {
        {"10-11", 1, false},   {"10-11", 0, false}, {"1-10", 1, true}, {"1-10", 10, true},
        {"9-10-11", 11, true}, {"", 0, false},      {"3", 3, true},    {"2-12", 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::Sequence_Holds(c.sequence, c.kind), c.holds)
            << c.sequence << " / " << c.kind;
    EXPECT_EQ(Rules::Without_First_Entry("9-10-11"), "10-11");
    EXPECT_EQ(Rules::Without_First_Entry("11"), "");
    // The first entry goes in without a dash, so no empty entry arises.
    EXPECT_EQ(Rules::With_Entry("", 4), "4");
    EXPECT_EQ(Rules::With_Entry("1-10", 0), "1-10-0");
}

TEST(HookCollectorRules, ANewKindIsDrawnAmongThoseNotWanted) {
    engine::Random::InitState(7);
    // Kind 1 is free even though "10" and "11" contain its digit.
    for (int i = 0; i < 50; ++i) {
        const auto kind = Rules::Draw_Kind_Not_In("0-10-11-2", 12);
        ASSERT_TRUE(kind);
        EXPECT_FALSE(Rules::Sequence_Holds("0-10-11-2", *kind)) << *kind;
    }
    // Eleven of the twelve kinds are taken, so the answer is 1 whatever the generator gives. With
    // all of them taken, the next line expects no value instead of an endless search.
    EXPECT_EQ(Rules::Draw_Kind_Not_In("0-2-3-4-5-6-7-8-9-10-11", 12), 1);
    EXPECT_FALSE(Rules::Draw_Kind_Not_In("0-1-2", 3));
}

TEST(HookCollectorRules, TheHookPointsAtTheTapAndIgnoresThePivot) {
    struct Case {
        Vector2 tap;
        float angle;
    };
    const Vector2 pivot{0, 4};
    // Angles start at straight down, grow towards positive x and stay within 0 to 360. From the
    // pivot (0, 4) the tap (3, 1) lies 3 right and 3 down, so 45; its mirror image gives 315
    // rather than -45.
    const Case cases[] = {
        {{0, -2}, 0}, {{3, 1}, 45}, {{-3, 1}, 315}, {{6, 4}, 90}, {{-6, 4}, 270},
    };
    for (const auto& c : cases) {
        const auto angle = Rules::Hook_Angle(pivot, c.tap);
        ASSERT_TRUE(angle) << c.tap.x << "," << c.tap.y;
        EXPECT_NEAR(*angle, c.angle, 0.01f) << c.tap.x << "," << c.tap.y;
    }
    EXPECT_FALSE(Rules::Hook_Angle(pivot, pivot)) << "a tap on the pivot (0/0)";
}

TEST(HookCollectorRules, TheSwingTurnsBackDownPastItsTurningPoints) {
    struct Case {
        float z;
        bool out;
        int senseBack;
    };
    // The allowed arc runs from 290 through 0 to 70. Past 70 the angle must fall (-1), below 290
    // it must rise (1). Inside the arc the sense is not checked, and the 0 there is a filler.
    const Case cases[] = {{10, false, 0}, {70, false, 0},  {71, true, -1},
                          {289, true, 1}, {290, false, 0}, {350, false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::Swing_Out_Of_Range(c.z), c.out) << c.z;
        if (c.out) {
            EXPECT_EQ(Rules::Swing_Sense_Back(c.z), c.senseBack) << c.z;
        }
    }
}

TEST(HookCollectorRules, StarsAverageTheSecondsLeftOverTheWantedItems) {
    struct Case {
        float totalTime;
        int wanted;
        int stars;
    };
    // The average decides: 60 / 3 = 20 seconds earns three stars, 59 / 3 = 19.7 two, 30 / 3 = 10
    // still two, 29 / 3 = 9.7 one. One star is the least, even with no time left.
    const Case cases[] = {{105, 3, 3}, {60, 3, 3}, {59, 3, 2},  {30, 3, 2},
                          {29, 3, 1},  {0, 3, 1},  {120, 6, 3}, {119, 6, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(Rules::Stars_For(c.totalTime, c.wanted), c.stars)
            << c.totalTime << "/" << c.wanted;
}

TEST(HookCollectorRules, InfinitePointsAndPace) {
    EXPECT_EQ(Rules::Score_Increment(37.9f, 1), 138);
    EXPECT_EQ(Rules::Score_Increment(0.5f, 4), 104);
    // The 2nd item raises the time scale to 1.1 and adds a rock; each later one 0.1 more, the
    // rocks up to 3, until the 19th item.
    Hook_Pace pace;
    EXPECT_FALSE(Rules::Speed_Up(pace, 1));
    EXPECT_TRUE(Rules::Speed_Up(pace, 2));
    EXPECT_NEAR(pace.timeScale, 1.1f, 1e-5f);
    EXPECT_EQ(pace.obstaclesLength, 1);
    EXPECT_EQ(pace.diffIncTarget, 3);
    // Items 3 to 19 are seventeen steps: 1.1 + 17 * 0.1 = 2.8. The target then stays at 20, and
    // items 20 to 25 change nothing.
    for (int n = 3; n <= 25; ++n) Rules::Speed_Up(pace, n);
    EXPECT_NEAR(pace.timeScale, 2.8f, 1e-4f);
    EXPECT_EQ(pace.obstaclesLength, 3);
    EXPECT_EQ(pace.diffIncTarget, 20);
}

TEST(HookCollectorRules, AFreePlaceIsSoughtABoundedNumberOfTimes) {
    const std::vector<Vector2> taken{{0, 0}, {4, 0}};
    int draws = 0;
    // The third point is free.
    std::vector<Vector2> points{{1, 0}, {9, 9}, {8, 0}};
    auto fromList = [&] { return points[static_cast<size_t>(draws++) % points.size()]; };
    auto inReach = [](Vector2 p) { return p.magnitude() < 10; };
    // (1, 0) is 1 away from a taken point, less than the 3 asked for; (9, 9) is 12.7 from the
    // origin and out of reach; (8, 0) is 4 from its nearest neighbour and is accepted.
    const Vector2 p = Rules::Free_Position(fromList, taken, 3, inReach);
    EXPECT_EQ(p.x, 8);
    EXPECT_EQ(draws, 3);
    // A full field: the search stops and takes the reachable point farthest from the rest.
    draws = 0;
    points = {{1, 0}, {2, 1}, {20, 20}};
    // No point can be 30 away from the others. (2, 1) is 2.24 from its nearest neighbour against 1
    // for (1, 0); (20, 20) is farther still but out of reach.
    const Vector2 crowded = Rules::Free_Position(fromList, taken, 30, inReach);
    EXPECT_EQ(draws, Rules::POSITION_DRAWS);
    EXPECT_EQ(crowded.x, 2);
    EXPECT_EQ(crowded.y, 1);
}

TEST(HookCollectorRules, TablesAreReadOrRefused) {
    const auto kinds = Rules::Parse_Kinds("# w|name\n1|a\n2.5|b\n1|c\n");
    ASSERT_TRUE(kinds);
    EXPECT_EQ(kinds->size(), 3u);
    EXPECT_FLOAT_EQ((*kinds)[1].weight, 2.5f);
    // In turn: too few rows, a weight of 0, a weight that is no number, an empty name, a weight
    // too large.
    for (const char* bad :
         {"1|a\n1|b\n", "0|a\n1|b\n1|c\n", "x|a\n1|b\n1|c\n", "1|\n1|b\n1|c\n", "9|a\n1|b\n1|c\n"})
        EXPECT_FALSE(Rules::Parse_Kinds(bad)) << bad;
    const auto levels = Rules::Parse_Levels("0-1-2|0\n9-10-11|3\n", 12);
    ASSERT_TRUE(levels);
    EXPECT_EQ((*levels)[1].sequence, "9-10-11");
    EXPECT_EQ((*levels)[1].obstacles, 3);
    // With 12 kinds the highest entry is 11, so 12 is refused; so are a repeated kind, four
    // obstacles, an empty entry and a missing column.
    for (const char* bad :
         {"", "0-1-12|0\n", "0-1-1|0\n", "0-1|4\n", "0--1|0\n", "a|0\n", "0-1-2\n"})
        EXPECT_FALSE(Rules::Parse_Levels(bad, 12)) << bad;
}

}  // namespace
}  // namespace rubo
