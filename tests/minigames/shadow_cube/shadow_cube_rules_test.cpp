/*
 * Checks the rules of the shadow cube without a scene, mostly as tables of inputs and expected
 * results. They cover how a press and its release are read, how the shown face wraps, how stars
 * are lost, how wrong pictures are drawn, and which question tables are accepted.
 */
#include "minigames/shadow_cube/shadow_cube_rules.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/engine/random.h"

namespace rubo {
namespace {

using Rules = Game_110_Rules;

TEST(ShadowCubeRules, ReleaseNearItsPressIsATap) {
    struct Case {
        float pressed, released;
        Rules::Release kind;
    };
    // The sign of released minus pressed gives the direction: a larger release turns left, a
    // smaller one right. A distance of 0.049 is still a tap and 0.06 is already a turn, so the
    // limit lies between them.
    const Case cases[] = {
        {1.0f, 1.0f, Rules::Release::Tap},        {1.0f, 1.049f, Rules::Release::Tap},
        {1.0f, 0.951f, Rules::Release::Tap},      {1.0f, 1.06f, Rules::Release::TurnLeft},
        {1.0f, 0.94f, Rules::Release::TurnRight}, {-2.0f, 1.0f, Rules::Release::TurnLeft},
        {2.0f, -1.0f, Rules::Release::TurnRight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::Release_Of(c.pressed, c.released), c.kind)
            << c.pressed << " " << c.released;
}

TEST(ShadowCubeRules, TurnsWrapAroundTheFaces) {
    struct Case {
        int face;
        bool right;
        int after;
    };
    const Case cases[] = {{0, false, 3}, {3, true, 0}, {1, true, 2}, {2, false, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Rules::Face_After_Turn(c.face, 4, c.right), c.after) << c.face << c.right;
}

TEST(ShadowCubeRules, AWrongTapNeverTakesTheLastStar) {
    const std::pair<int16_t, int16_t> cases[] = {{3, 2}, {2, 1}, {1, 1}};
    for (auto [before, after] : cases) EXPECT_EQ(Rules::Stars_After_Wrong(before), after);
    // The result is fed back in, giving 3, 2, 1 and 1 again.
    int16_t stars = 3;
    for (int wrong = 0; wrong < 3; ++wrong) stars = Rules::Stars_After_Wrong(stars);
    EXPECT_EQ(stars, 1) << "three wrong taps then the right one: one star";
}

// Drawing from four pictures without number 2 leaves three, so 600 draws give about 200 each and
// 150 leaves room for chance. The fixed seed keeps the counts the same on each run. With two
// pictures and number 0 excluded, only 1 can come out.
TEST(ShadowCubeRules, AWrongFaceIsAnyOtherPictureInOneDraw) {
    engine::Random::InitState(11);
    std::map<int, int> seen;
    for (int draw = 0; draw < 600; ++draw) ++seen[Rules::Draw_Other_Picture(2, 4)];
    EXPECT_EQ(seen.count(2), 0u);
    for (int other : {0, 1, 3}) EXPECT_GT(seen[other], 150) << other;
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(Rules::Draw_Other_Picture(0, 2), 1);
}

TEST(ShadowCubeRules, QuestionTable) {
    struct Case {
        const char* name;
        const char* text;
        size_t questions;  // 0: refused
    };
    // One bad line refuses the whole table rather than being skipped: the repeat gives 0
    // questions, not 2. At least two entries are needed, since the wrong faces show the pictures
    // of other questions.
    const Case cases[] = {
        {"six", "# c\ncat\ndog\nlion\nfox\nbee\nowl\n", 6},
        {"two", "cat\ndog\n", 2},
        {"one: no wrong face", "cat\n", 0},
        {"a repeat", "cat\ndog\ncat\n", 0},
        {"not an entry name", "cat\n../dog\n", 0},
        {"two fields", "cat|x\ndog\n", 0},
        {"nine", "a\nb\nc\nd\ne\nf\ng\nh\ni\n", 0},
    };
    for (const Case& c : cases) {
        auto parsed = Rules::Parse_Questions(c.text);
        EXPECT_EQ(parsed ? parsed->size() : 0u, c.questions) << c.name;
    }
}

// The first question is open whatever the flag says; a later one follows the flag.
TEST(ShadowCubeRules, QuestionsOpenInOrder) {
    EXPECT_TRUE(Rules::Is_Question_Open(0, false));
    EXPECT_FALSE(Rules::Is_Question_Open(1, false));
    EXPECT_TRUE(Rules::Is_Question_Open(1, true));
    EXPECT_EQ(Rules::Entry_Stem("Sprites/cat.png"), "cat");
}

}  // namespace
}  // namespace rubo
