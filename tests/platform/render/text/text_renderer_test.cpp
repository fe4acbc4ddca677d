/*
 * Exercises the text rasteriser directly: a request is turned into a texture, and the tests read
 * its size and pixels to judge shaping, colour, direction, wrapping, alignment and weight. Further
 * tests cover the shared cache, its byte budget, malformed requests and the route through the
 * installed text service. Cache and budget are static state, so the fixture resets both before
 * each test.
 */
#include "platform/render/text/text_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextRenderer::ClearCache();
        // 64 MiB. It has to be set again each time because one test shrinks the budget and
        // TearDown only empties the cache.
        TextRenderer::SetCacheBudget(size_t{64} << 20);
    }
    void TearDown() override { TextRenderer::ClearCache(); }

    static TextRequest Arabic(std::string text, float size = 32) {
        TextRequest r;
        r.text = std::move(text);
        r.fontSize = size;
        return r;
    }
};

int InkedPixels(const Texture2D& t) {
    int n = 0;
    // Any alpha above zero counts, including the faint pixels along glyph edges.
    for (const auto& p : t.pixels()) n += p.a > 0;
    return n;
}

bool Colourful(Color32 p) {
    // Black, white and grey have no spread between channels, so plain text in those colours is not
    // mistaken for an emoji.
    return p.a > 200 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 100;
}

// Mean x (0 = left edge, 1 = right edge) of the colourful (emoji) pixels.
float EmojiCentreX(const Texture2D& t) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (Colourful(t.GetPixel32(x, y))) {
                sum += x;
                ++n;
            }
    // Returns -1 when no colourful pixel was found, which callers must rule out before comparing.
    // With a mean x of 30 in a texture 200 wide the result is 0.15.
    return n ? static_cast<float>(sum / n / t.width()) : -1.0f;
}

TEST_F(TextRendererTest, ArabicTextInksPixelsAndLongerTextIsWider) {
    auto shortText = TextRenderer::Rasterize(Arabic("مرحبا"));
    auto longText = TextRenderer::Rasterize(Arabic("مرحبا يا أصدقائي الصغار"));
    ASSERT_TRUE(shortText);
    ASSERT_TRUE(longText);
    EXPECT_GT(InkedPixels(*shortText), 100);
    EXPECT_GT(longText->width(), shortText->width() * 2);
    // Measure has to agree with the texture that Rasterize really produces, since layout relies on
    // one and drawing on the other.
    EXPECT_EQ(
        TextRenderer::Measure(Arabic("مرحبا")),
        Vector2(static_cast<float>(shortText->width()), static_cast<float>(shortText->height())));
}

TEST_F(TextRendererTest, GlyphsAreStraightAlphaInTheRequestColour) {
    TextRequest r = Arabic("بيت", 64);
    r.color = Color(0.2f, 0.4f, 0.6f, 1);
    auto t = TextRenderer::Rasterize(r);
    ASSERT_TRUE(t);
    int solid = 0, edge = 0;
    for (const auto& p : t->pixels()) {
        if (p.a == 0) continue;
        (p.a == 255 ? solid : edge)++;
        // Faint edge pixels carry the rounding of Cairo's premultiplied 8-bit values.
        const double slack = 1 + 255.0 / p.a;
        // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153. Premultiplied storage would show at the
        // edges: at alpha 128 red would be about 26, while the slack there is only about 3.
        EXPECT_NEAR(p.r, 51, slack);
        EXPECT_NEAR(p.g, 102, slack);
        EXPECT_NEAR(p.b, 153, slack);
    }
    EXPECT_GT(solid, 50);
    // Edge pixels must exist, because on fully opaque pixels straight and premultiplied alpha look
    // the same.
    EXPECT_GT(edge, 10);
}

TEST_F(TextRendererTest, TheFirstLetterOfAParagraphSitsOnItsStartSide) {
    // The emoji comes first in memory; it lands at the right end in Arabic, the left in
    // English, and takes the requested direction when nothing else decides.
    struct Case {
        const char* text;
        bool rightToLeft;
        bool emojiOnRight;
    };
    // The first two cases show that Arabic letters outweigh the requested direction; the last two
    // differ only in that flag, since digits do not settle a direction.
    for (Case c : {Case{"🍎 تفاحة حمراء", true, true}, Case{"🍎 تفاحة حمراء", false, true},
                   Case{"🍎 red apple", true, false}, Case{"🍎 123 456", true, true},
                   Case{"🍎 123 456", false, false}}) {
        SCOPED_TRACE(std::string(c.text) + (c.rightToLeft ? " rtl" : " ltr"));
        TextRequest r = Arabic(c.text);
        r.rightToLeft = c.rightToLeft;
        auto t = TextRenderer::Rasterize(r);
        ASSERT_TRUE(t);
        float x = EmojiCentreX(*t);
        // The -1 for a missing emoji would otherwise pass the left-side check below.
        ASSERT_GE(x, 0) << "emoji drawn in colour";
        if (c.emojiOnRight)
            EXPECT_GT(x, 0.75f);
        else
            EXPECT_LT(x, 0.25f);
    }
}

TEST_F(TextRendererTest, EmojiKeepTheirColoursWhateverTheTextColour) {
    TextRequest r = Arabic("🍎");
    r.color = Color::black();
    auto t = TextRenderer::Rasterize(r);
    ASSERT_TRUE(t);
    int red = 0;
    // Counts strongly red, nearly opaque pixels, which black text could not supply.
    for (const auto& p : t->pixels()) red += p.a > 200 && p.r > 180 && p.g < 90;
    EXPECT_GT(red, 50);
}

TEST_F(TextRendererTest, WrappingAtMaxWidthStacksLines) {
    TextRequest r = Arabic("كان يا ما كان في قديم الزمان ولد صغير يحب القراءة والرسم");
    Vector2 oneLine = TextRenderer::Measure(r);
    r.maxWidth = 200;
    Vector2 wrapped = TextRenderer::Measure(r);
    EXPECT_LE(wrapped.x, 200 + 4);
    // More than 2.5 times the single line's height means the text broke into at least three lines.
    EXPECT_GT(wrapped.y, oneLine.y * 2.5f);
    r.lineSpacing = 1.5f;
    EXPECT_GT(TextRenderer::Measure(r).y, wrapped.y * 1.3f);
}

TEST_F(TextRendererTest, LinesFollowTheHorizontalAlignment) {
    // Two lines: a short one on top, a long one below. Where the short line's ink sits
    // tells the alignment.
    auto shortLineCentre = [](TextAlignment a) {
        TextRequest r = Arabic("بب\nبببببببببببب", 40);
        r.alignment = a;
        auto t = TextRenderer::Rasterize(r);
        double sum = 0;
        int n = 0;
        // Rows count upwards, so the last quarter of them is the top of the image and holds only
        // the short line.
        for (int y = t->height() * 3 / 4; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x)
                if (t->GetPixel32(x, y).a > 128) {
                    sum += x;
                    ++n;
                }
        return n ? static_cast<float>(sum / n / t->width()) : -1.0f;
    };
    EXPECT_GT(shortLineCentre(TextAlignment::TopRight), 0.7f);
    EXPECT_LT(shortLineCentre(TextAlignment::Left), 0.3f);
    EXPECT_NEAR(shortLineCentre(TextAlignment::Center), 0.5f, 0.1f);
}

TEST_F(TextRendererTest, BoldInksMore) {
    TextRequest r = Arabic("الحروف العربية");
    int regular = InkedPixels(*TextRenderer::Rasterize(r));
    r.bold = true;
    EXPECT_GT(InkedPixels(*TextRenderer::Rasterize(r)), regular * 1.1);
}

TEST_F(TextRendererTest, TheCacheAnswersTheSameRequestWithTheSameTexture) {
    TextRequest r = Arabic("نجمة");
    auto first = TextRenderer::Rasterize(r);
    // Compares the handles, not the pixels: a hit returns the very same texture.
    EXPECT_EQ(TextRenderer::Rasterize(r), first);
    r.color = Color::white();
    // The request's colour is part of the cache key here.
    EXPECT_NE(TextRenderer::Rasterize(r), first);
    EXPECT_EQ(TextRenderer::cacheEntries(), 2u);
}

TEST_F(TextRendererTest, TheCacheStaysWithinItsBudgetDroppingTheOldestFirst) {
    TextRequest probe = Arabic("قطة", 48);
    auto one = TextRenderer::Rasterize(probe);
    // The cache holds just the probe at this point, so this is the cost of one entry and the unit
    // for the budget below.
    size_t entryBytes = TextRenderer::cacheBytes();
    TextRenderer::SetCacheBudget(entryBytes * 5);
    for (int i = 0; i < 20; ++i) TextRenderer::Rasterize(Arabic("قطة " + std::to_string(i), 48));
    EXPECT_LE(TextRenderer::cacheBytes(), entryBytes * 5);
    EXPECT_GE(TextRenderer::cacheEntries(), 2u);
    // The probe went in first, and 20 more entries cannot fit a budget of about five. The old
    // texture is still held by the test, so a fresh one cannot appear at the same address.
    EXPECT_NE(TextRenderer::Rasterize(probe), one) << "the oldest entry was dropped";
    EXPECT_EQ(one->width(), TextRenderer::Rasterize(probe)->width());
}

TEST_F(TextRendererTest, OddRequestsNeitherCrashNorDefeatTheCache) {
    EXPECT_FALSE(TextRenderer::Rasterize(Arabic("")));
    EXPECT_GT(TextRenderer::Measure(Arabic("")).y, 0) << "an empty line still has a height";
    // NaN never equals itself, so a key that compared the raw floats would miss every time and
    // grow the cache; the second call must return the same texture.
    TextRequest nan = Arabic("نص", std::nanf(""));
    nan.maxWidth = -5;
    nan.lineSpacing = std::nanf("");
    auto t = TextRenderer::Rasterize(nan);
    ASSERT_TRUE(t);
    EXPECT_EQ(TextRenderer::Rasterize(nan), t);
    // The explicit length passes all five bytes, which are not valid UTF-8 as a whole; the text
    // must still leave some ink.
    auto broken = TextRenderer::Rasterize(Arabic(std::string("\xd8\xa8\xff\xfe\xd8", 5)));
    ASSERT_TRUE(broken);
    EXPECT_GT(InkedPixels(*broken), 0);
    TextRequest huge = Arabic(std::string(4000, 'W'), 100000);
    auto h = TextRenderer::Rasterize(huge);
    ASSERT_TRUE(h);
    // However large the font or long the line, the texture's width stays within the limit.
    EXPECT_LE(h->width(), TextRenderer::maxTextureSide);
}

TEST_F(TextRendererTest, InstalledServiceMeasuresAndRasterises) {
    InstallTextService();
    ASSERT_TRUE(TextService::installed());
    TextRequest r = Arabic("مدرسة");
    auto t = TextService::Rasterize(r);
    ASSERT_TRUE(t);
    EXPECT_EQ(TextService::Measure(r),
              Vector2(static_cast<float>(t->width()), static_cast<float>(t->height())));
}

}  // namespace
