/*
 * Checks the painter's rules as plain functions, with no scene opened: where a stroke is mirrored,
 * which pen starts, which palettes are accepted, how a stroke is painted into a texture and which
 * stars an opening stores. Literal inputs go straight into Painter_Rules and the returned values
 * or changed pixels are compared. Only the stars need the engine fixture, because they live in
 * PlayerPrefs, and that test depends on the order of its writes.
 */
#include "minigames/painter/painter_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "minigames/framework/game_results.h"
#include "platform/engine/random.h"
#include "platform/engine/settings_store.h"
#include "support/engine_fixture.h"

namespace rubo {
namespace {

using engine::Vector2;

// The vectors are compared element by element, so the order of the positions is part of the rule.
// For (2, 3), level 1 negates x and level 2 negates y. Levels outside 0 to 3 fall back to the
// stroke alone.
TEST(PainterRules, EachLevelMirrorsTheStrokeAboutTheWorldAxes) {
    const Vector2 p{2, 3};
    struct Case {
        int level;
        std::vector<Vector2> strokes;
    };
    const Case cases[] = {
        {0, {p}},
        {1, {p, {-2, 3}}},
        {2, {p, {2, -3}}},
        {3, {p, p, {-2, 3}, {2, -3}, {-2, -3}}},  // five trails, one on the stroke itself
        {4, {p}},
        {-1, {p}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Painter_Rules::Stroke_Positions(Painter_Rules::Mirror_For_Level(c.level), p),
                  c.strokes);
    }
}

// The eraser takes the last index, so a start index must stay at or below count - 2. With count 4
// the 200 seeds must yield three different values, the largest being 2. With a count of 1 the
// answer is 0.
TEST(PainterRules, TheEraserIsNeverThePenAtStart) {
    for (int count : {2, 3, 4}) {
        std::set<int> seen;
        for (uint64_t seed = 0; seed < 200; ++seed) {
            engine::Random::InitState(seed);
            seen.insert(Painter_Rules::Start_Pen_Index(count));
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(count - 1)) << count;
        EXPECT_EQ(*seen.rbegin(), count - 2) << count;
    }
    EXPECT_EQ(Painter_Rules::Start_Pen_Index(1), 0);
}

TEST(PainterRules, ThePaletteIsOneColourALine) {
    struct Case {
        const char* what;
        const char* text;
        size_t colours;  // 0: refused
    };
    const Case cases[] = {
        {"two colours and a comment", "# palette\n#FF0000\n\n#00ff00\n", 2},
        {"one colour", "#FF0000\n", 0},
        {"a name", "#FF0000\nred\n", 0},
        {"short", "#FF0000\n#FF00\n", 0},  // skipped as a comment, leaving one colour
        {"thirteen",
         "#000001\n#000002\n#000003\n#000004\n#000005\n#000006\n#000007\n#000008\n#000009\n"
         "#00000a\n#00000b\n#00000c\n#00000d\n",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto palette = Painter_Rules::Parse_Palette(c.text);
        // A refused palette comes back empty and is counted as 0, which lets one column of the
        // table hold both outcomes.
        EXPECT_EQ(palette ? palette->size() : 0u, c.colours);
    }
    EXPECT_EQ(Painter_Rules::Parse_Palette("#FF0000\n#00ff00\n")->at(1),
              engine::Color::FromRGBA8(0, 255, 0));
}

TEST(PainterRules, AStrokeIsPaintedAlongItsPathWithRoundEnds) {
    engine::Texture2D picture(40, 20, {255, 255, 255, 255});
    const engine::Color32 before = picture.GetPixel32(0, 0);
    const uint64_t version = picture.version();
    // The path runs along y = 10 with a size of 3. Pixel (3, 10) lies 2 before the first point and
    // must still be inked, while (17, 16) and (36, 10) lie 6 away from the path and must keep the
    // old colour.
    Painter_Rules::Stamp_Stroke(picture, {{5, 10}, {30, 10}}, 3,
                                engine::Color::FromRGBA8(200, 0, 0));
    const engine::Color32 ink{200, 0, 0, 255};
    EXPECT_EQ(picture.GetPixel32(5, 10), ink);
    EXPECT_EQ(picture.GetPixel32(17, 11), ink);
    EXPECT_EQ(picture.GetPixel32(30, 9), ink);
    EXPECT_EQ(picture.GetPixel32(3, 10), ink) << "round end";
    EXPECT_EQ(picture.GetPixel32(17, 16), before) << "beyond the width";
    EXPECT_EQ(picture.GetPixel32(36, 10), before) << "beyond the end";
    EXPECT_GT(picture.version(), version);

    engine::Texture2D dot(10, 10, {255, 255, 255, 255});
    // A path of one point has no segment to follow, yet it must leave a dot.
    Painter_Rules::Stamp_Stroke(dot, {{5, 5}}, 2, engine::Color::FromRGBA8(0, 0, 0));
    EXPECT_EQ(dot.GetPixel32(5, 5), (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(dot.GetPixel32(9, 9), (engine::Color32{255, 255, 255, 255}));
}

class PainterLevelsTest : public rubo_test::EngineTest {};

// A fresh install's first opening stores three stars for levels 0 to 2; later openings write
// them again until level 3 holds stars of its own.
TEST_F(PainterLevelsTest, OpeningStoresThreeStarsUnlessLevelThreeHasStars) {
    using engine::PlayerPrefs;
    Painter_Rules::Open_Every_Level("000580");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PlayerPrefs::GetInt(Game_Results::StarsKey("000580", i)), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey(Game_Results::StarsKey("000580", 3)));
    // Level 1 is lowered by hand, so a 3 read afterwards can only come from the second opening.
    PlayerPrefs::SetInt(Game_Results::StarsKey("000580", 1), 1);
    Painter_Rules::Open_Every_Level("000580");
    EXPECT_EQ(PlayerPrefs::GetInt(Game_Results::StarsKey("000580", 1)), 3) << "written again";
    // Any stars on level 3 stop the rewriting: with 2 stored there, the 1 on level 1 survives the
    // next opening.
    PlayerPrefs::SetInt(Game_Results::StarsKey("000580", 3), 2);
    PlayerPrefs::SetInt(Game_Results::StarsKey("000580", 1), 1);
    Painter_Rules::Open_Every_Level("000580");
    EXPECT_EQ(PlayerPrefs::GetInt(Game_Results::StarsKey("000580", 1)), 1);
}

}  // namespace
}  // namespace rubo
