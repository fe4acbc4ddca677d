/*
 * Checks the drawing of the game's pictures and the reading of the text list that describes them.
 * CountDots sorts the pixels of a letter picture by exact colour, and two tests use its counts and
 * mean heights to judge the tracing dots. Another test fills in PictureSpec values by hand and
 * samples the rendered result. The remaining tests parse single lines, then a whole list, and
 * finally the application's own list, which is found through an environment variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "content/art/picture.h"
#include "platform/engine/assets/image_codec.h"

using namespace engine;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255}, kBlue{0, 0, 255, 255}, kRed{255, 0, 0, 255};

// Counts pixels, not separate dots. The means are in texture rows, where y grows upwards, so a
// larger mean lies higher in the picture.
struct DotCounts {
    int black = 0, blue = 0, red = 0, other = 0;
    float blackMeanY = 0, blueMeanY = 0;
};

// Reads a tracing picture as the game does: exact float comparison per component.
DotCounts CountDots(const Texture2D& t) {
    DotCounts c;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            Color p = t.GetPixel(x, y);
            // Exact comparison works because the bytes 0 and 255 become exactly 0 and 1; a channel
            // of 254 would already miss.
            if (p == Color(0, 0, 0, 1)) {
                ++c.black;
                c.blackMeanY += y;
            } else if (p == Color(0, 0, 1, 1)) {
                ++c.blue;
                c.blueMeanY += y;
            } else if (p == Color(1, 0, 0, 1)) {
                ++c.red;
            } else if (t.GetPixel32(x, y).a != 0) {
                ++c.other;
            }
        }
    // The means hold sums up to this point. With no pixels of a colour the division is skipped and
    // the mean stays 0.
    if (c.black) c.blackMeanY /= c.black;
    if (c.blue) c.blueMeanY /= c.blue;
    return c;
}

TEST(ArtPictures, LetterPicturesHoldOnlyPureDotsWithinTheGameLimits) {
    struct Case {
        const char* letter;
        int size;
    };
    for (Case c : {Case{"ب", 32}, Case{"ا", 32}, Case{"ج", 40}, Case{"ث", 128}}) {
        SCOPED_TRACE(std::string(c.letter) + " at " + std::to_string(c.size));
        // Through PNG, as the picture reaches the game.
        Texture2D t(1, 1);
        ASSERT_TRUE(LoadImage(t, EncodeToPNG(*art::RenderLetterDots(c.letter, c.size, c.size))));
        DotCounts d = CountDots(t);
        EXPECT_EQ(d.other, 0) << "no antialiased or stray colours";
        EXPECT_GT(d.black, 3);
        EXPECT_GT(d.blue, 0);
        EXPECT_GT(d.red, 0);
        // The limit covers black and blue together; red pixels are not part of the sum.
        EXPECT_LE(d.black + d.blue, 255);
    }
}

TEST(ArtPictures, StagesFollowTheLetter) {
    // Ba: the body first, its dot (below the body) second.
    DotCounts ba = CountDots(*art::RenderLetterDots("ب", 32, 32));
    EXPECT_GT(ba.black, ba.blue);
    // Rows count from the bottom, so a dot below the body has the smaller mean.
    EXPECT_LT(ba.blueMeanY, ba.blackMeanY);
    // Alef, one stroke written downwards: top half first.
    DotCounts alef = CountDots(*art::RenderLetterDots("ا", 32, 32));
    // The single stroke is split into two halves, which may differ by one pixel when the total is
    // odd.
    EXPECT_NEAR(alef.black, alef.blue, 1);
    EXPECT_GT(alef.blackMeanY, alef.blueMeanY + 4);
}

TEST(ArtPictures, ShapesAreFilledWithTheirColourAndEmojiKeepTheirs) {
    art::PictureSpec star;
    star.width = star.height = 128;
    star.background = art::Background::Star;
    star.fill = {255, 193, 7, 255};
    auto s = art::RenderPicture(star);
    EXPECT_EQ(s->GetPixel32(64, 60), star.fill);
    EXPECT_EQ(s->GetPixel32(2, 2).a, 0) << "outside the star is transparent";

    art::PictureSpec apple;
    apple.width = apple.height = 128;
    apple.background = art::Background::Circle;
    apple.fill = {255, 255, 255, 255};
    apple.content = art::Content::Text;
    apple.text = "🍎";
    auto a = art::RenderPicture(apple);
    int red = 0;
    // Each comparison adds 0 or 1. The white circle fails the green and blue tests, so what is
    // counted comes from the emoji; 500 is about 3 percent of the 16384 pixels.
    for (const auto& p : a->pixels()) red += p.r > 180 && p.g < 90 && p.b < 90;
    EXPECT_GT(red, 500);

    art::PictureSpec sky;
    sky.width = 8;
    sky.height = 100;
    sky.background = art::Background::Gradient;
    sky.fill = {0, 0, 255, 255};
    sky.fill2 = {255, 255, 255, 255};
    auto g = art::RenderPicture(sky);
    // Over 100 rows red changes by about 2.6 a row, so the end rows stay within 10 of the pure
    // colours. Row 99 is the top one.
    EXPECT_LT(g->GetPixel32(4, 99).r, 10) << "the first colour is at the top";
    EXPECT_GT(g->GetPixel32(4, 0).r, 245);
}

TEST(ArtPictures, ListLinesAreReadOrRejectedWithAReason) {
    std::string error;
    // The fields are name, size, background with its values, content, and foreground. A colour of
    // six digits gets alpha 255, while the eight digits of #FFFFFF80 set alpha to 0x80, which is
    // 128.
    auto p = art::ParsePictureLine(
        "button_ok | 96x64 | roundrect #43A047 0.4 | text ✔️ حسنا | #FFFFFF80", &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->name, "button_ok");
    EXPECT_EQ(p->width, 96);
    EXPECT_EQ(p->height, 64);
    EXPECT_EQ(p->background, art::Background::RoundRect);
    EXPECT_EQ(p->fill, (Color32{0x43, 0xA0, 0x47, 255}));
    EXPECT_FLOAT_EQ(p->radius, 0.4f);
    EXPECT_EQ(p->content, art::Content::Text);
    EXPECT_EQ(p->text, "✔️ حسنا");
    EXPECT_EQ(p->foreground, (Color32{255, 255, 255, 0x80}));

    struct Bad {
        const char* line;
        const char* reason;
    };
    // Each reason is just a fragment of the expected message, so the wording around it can change
    // without touching this table.
    for (Bad b :
         {Bad{"a | 10x10 | none | none", "5 fields"}, Bad{"a b | 10x10 | none | none | -", "name"},
          Bad{"a | 10 | none | none | -", "size"}, Bad{"a | 0x10 | none | none | -", "size"},
          Bad{"a | 99999x10 | none | none | -", "size"},
          Bad{"a | 10x10 | hexagon #fff | none | -", "background"},
          Bad{"a | 10x10 | circle #ggg000 | none | -", "colour"},
          Bad{"a | 10x10 | gradient #000000 | none | -", "number of values"},
          Bad{"a | 10x10 | roundrect #000000 2 | none | -", "radius"},
          Bad{"a | 10x10 | none | text | -", "needs a value"},
          Bad{"a | 10x10 | none | sparkles | -", "content"},
          Bad{"a | 10x10 | none | none | white", "colour"}}) {
        SCOPED_TRACE(b.line);
        EXPECT_FALSE(art::ParsePictureLine(b.line, &error));
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
    // A comment line gives no picture, just as a bad line does. The emptied error tells the two
    // apart, and it must be cleared here because the loop above left a message in it.
    EXPECT_FALSE(art::ParsePictureLine("  # a comment", &error));
    EXPECT_EQ(error, "");
}

TEST(ArtPictures, ListErrorsNameTheirLineAndRepeatedNames) {
    auto list = art::ParsePictureList(
        "# pictures\n\na | 4x4 | none | none | -\nb | 4x4 | oops | none | -\na | 8x8 | none | "
        "none | -\n");
    EXPECT_EQ(list.pictures.size(), 1u);
    ASSERT_EQ(list.errors.size(), 2u);
    EXPECT_EQ(list.errors[0].rfind("line 4: ", 0), 0u) << list.errors[0];
    EXPECT_NE(list.errors[1].find("line 5: picture 'a' listed twice"), std::string::npos);
}

TEST(ArtPictures, TheAppListIsValidAndHoldsTheFirstScenesPictures) {
    const char* src = std::getenv("RUBO_SOURCE_DIR");
    // This has to stop the test, because building a std::string from a null pointer is undefined.
    ASSERT_TRUE(src);
    auto text = File::ReadAllText(std::string(src) + "/content/art/pictures.txt");
    ASSERT_TRUE(text);
    auto list = art::ParsePictureList(*text);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(list.errors.empty()) << list.errors.front();
    std::set<std::string> names;
    for (const auto& p : list.pictures) names.insert(p.name);
    for (const char* needed :
         {"rubo", "logo", "button_play", "button_back", "button_settings", "button_sound_on",
          "button_sound_off", "button_map", "button_gallery", "button_profile", "button_home",
          "button_close", "button_ok", "star_filled", "star_empty", "lock", "panel_white", "bg_sky",
          "letter_dots_ba"})
        EXPECT_TRUE(names.count(needed)) << needed;
}

}  // namespace
