/*
 * Checks the tuning game's rules without a scene: reading the level table, comparing a target with
 * the sliders, drawing new targets, raising the difficulty and shaping the curve. A frequency is a
 * string with one digit from 0 to 4 per point, and the tests pass such strings straight to the
 * static functions of Frequency_Tuning_Rules.
 */
#include "minigames/frequency_tuning/frequency_tuning_rules.h"

#include <gtest/gtest.h>

#include "platform/engine/random.h"

namespace rubo {
namespace {

using Rules = Frequency_Tuning_Rules;

TEST(FrequencyTuningRules, LevelTable) {
    struct Case {
        const char* name;
        const char* text;
        size_t levels;  // 0: refused
    };
    // A row is a point count from 1 to 4, with an optional fixed target after the bar that needs
    // one digit per point: "2|04" fits, "2|4" is one digit short. One bad row refuses the table.
    const Case cases[] = {
        {"the nine levels", "1|4\n1\n2\n2\n3\n3\n4\n4\n4\n", 9},
        {"a fixed target of two points", "2|04\n", 1},
        {"empty table", "# none\n", 0},
        {"five points", "5\n", 0},
        {"no point", "0\n", 0},
        {"target of the wrong length", "2|4\n", 0},
        {"digit above 4", "1|5\n", 0},
        {"not a number", "two\n", 0},
    };
    for (const auto& c : cases) {
        auto levels = Rules::Parse_Levels(c.text);
        // A refused table comes back without a value and is counted as 0 levels.
        EXPECT_EQ(levels ? levels->size() : 0u, c.levels) << c.name;
    }
}

TEST(FrequencyTuningRules, DistanceAndVolume) {
    struct Case {
        const char* target;
        const char* written;
        int distance;
        float volume;
    };
    // The distance adds up the digit differences: 04 against 22 is 2 + 2 = 4, and 2413 against
    // 0000 is 2 + 4 + 1 + 3 = 10. The volume also depends on the number of points: distance 2
    // gives 0.3 with two points but 0.1 with one.
    const Case cases[] = {
        {"04", "22", 4, 0.1f},     {"04", "23", 3, 0.3f},      {"04", "13", 2, 0.3f},
        {"04", "03", 1, 0.5f},     {"04", "04", 0, 1.0f},      {"4", "2", 2, 0.1f},
        {"2413", "2412", 1, 0.5f}, {"2413", "0000", 10, 0.1f},
    };
    for (const auto& c : cases) {
        const int d = Rules::Distance(c.target, c.written);
        EXPECT_EQ(d, c.distance) << c.target << " against " << c.written;
        EXPECT_FLOAT_EQ(Rules::Music_Volume(d, static_cast<int>(std::string(c.target).size())),
                        c.volume)
            << c.target << " against " << c.written;
    }
}

TEST(FrequencyTuningRules, SliderValuesGiveDigits) {
    // A digit is the slider value plus 2, so -2 gives 0 and the middle position gives 2.
    EXPECT_EQ(Rules::Written_Frequency({-2, -1, 0, 1, 2}), "01234");
    EXPECT_EQ(Rules::Written_Frequency({}), "");
}

TEST(FrequencyTuningRules, ANewTargetNeverEqualsTheStartingSliders) {
    // A fixed seed makes the 200 draws the same on every run.
    engine::Random::InitState(11);
    for (int i = 0; i < 200; ++i) {
        const std::string f = Rules::Generate_Frequency(1, "2");
        ASSERT_EQ(f.size(), 1u);
        EXPECT_NE(f, "2");
        EXPECT_TRUE(f[0] >= '0' && f[0] <= '4') << f;
    }
}

// One step per match: after the 4th match two points, from the 11th three, after the 20th
// four; the time per target shrinks by 0.2 s per match down to 2 s.
TEST(FrequencyTuningRules, DifficultyGrowsOneStepPerMatch) {
    int length = 1;
    float seconds = 10;
    const std::pair<int, int> lengthAfter[] = {{1, 1},  {3, 1},  {4, 2},  {10, 2},
                                               {11, 3}, {20, 3}, {21, 4}, {60, 4}};
    // Index of the next pair to check. The pairs must stay in ascending order of match, or the
    // later ones would be passed over.
    size_t next = 0;
    for (int match = 1; match <= 60; ++match) {
        Rules::Difficulty_Step(match, length, seconds);
        if (next < std::size(lengthAfter) && lengthAfter[next].first == match) {
            EXPECT_EQ(length, lengthAfter[next].second) << "after match " << match;
            ++next;
        }
        if (match == 4) {
            // Four matches take 4 times 0.2 from the starting 10 seconds.
            EXPECT_NEAR(seconds, 9.2f, 1e-4);
        }
    }
    // Sixty steps of 0.2 would take off 12 seconds and go below zero, so this also shows that the
    // time stops shrinking near 2.
    EXPECT_NEAR(seconds, 2.0f, 0.2f);
    EXPECT_LE(seconds, 2.0f + 1e-4f);
}

TEST(FrequencyTuningRules, TheCurvePassesThroughItsPoints) {
    const std::vector<engine::Vector2> points = {{-4, 0}, {-1, 2}, {1, -2}, {4, 0}};
    const auto curve = Rules::Curve_Through(points, 10);
    // Three spans of 10 steps plus the first point make 31, so point i lies at index i * 10.
    ASSERT_EQ(curve.size(), 31u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(curve[i * 10].x, points[i].x, 1e-4);
        EXPECT_NEAR(curve[i * 10].y, points[i].y, 1e-4);
    }
}

}  // namespace
}  // namespace rubo
