/*
 * Checks that SVG documents are parsed, rasterized and drawn through the renderer as expected. The
 * plain tests call Parse and look at the pixels the picture's own Draw returns. The fixture's
 * tests wrap one black disc in a texture that carries its vector art, draw it over a white page
 * off screen and read the frame back. The renderer's counters then tell whether a frame came from
 * the texture's own pixels or from a new rasterization, so the order of draws within a test
 * matters.
 */
#include "platform/render/svg/svg_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/sdl_renderer.h"
#include "support/engine_fixture.h"

using namespace engine;
using render::SdlRenderer;
using render::SvgPicture;

namespace {

// A black disc filling a 32 x 32 document.
const std::string kDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)"
    R"(<circle cx="16" cy="16" r="12" fill="#000000"/></svg>)";

// Hands the text over with its byte count, so the empty case arrives with size zero. A caller that
// only needs the picture leaves error null.
std::shared_ptr<SvgPicture> Parse(const std::string& text, std::string* error = nullptr,
                                  std::string_view color = {}) {
    return SvgPicture::FromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error,
                                 color);
}

// Every case must give both no picture and a reason. The error string is made anew for each case,
// so a message left by the one before cannot satisfy the check.
TEST(SvgPicture, BadDocumentsAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string text;
        std::string color;
    };
    // In the oversized case the tags add 11 characters to a body that already fills maxBytes. The
    // last case uses the valid disc, so its refusal can come only from the colour text.
    const Case cases[] = {
        {"empty", "", ""},
        {"not XML", "hello, this is not a picture", ""},
        {"cut off", kDisc.substr(0, kDisc.size() / 2), ""},
        {"a root that is not svg", R"(<?xml version="1.0"?><html><body/></html>)", ""},
        {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)",
         ""},
        {"too wide", R"(<svg xmlns="http://www.w3.org/2000/svg" width="90000" height="10"/>)", ""},
        {"too many bytes", "<svg>" + std::string(render::SvgLimits::maxBytes, ' ') + "</svg>", ""},
        {"a colour that is not a colour", kDisc, "red; } svg { fill: url(x)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(Parse(c.text, &error, c.color), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(SvgPicture, DrawsAtItsOwnSizeAndAnyOther) {
    auto disc = Parse(kDisc);
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->width(), 32);
    EXPECT_EQ(disc->height(), 32);
    for (int side : {16, 32, 100}) {
        auto px = disc->Draw(side, side);
        // Fatal, because the pixel lookups below would read out of bounds in a shorter result.
        ASSERT_EQ(px.size(), size_t(side) * side);
        // Pixels lie row by row: for side 16 the middle is 8 * 16 + 8 = 136. The circle has radius
        // 12 about (16, 16), so at each of these sides the middle is fully covered and the corner,
        // over 22 units away, is empty.
        EXPECT_EQ(px[size_t(side / 2) * side + side / 2].a, 255) << "the middle is inside";
        EXPECT_EQ(px[0].a, 0) << "the corner is outside";
    }
}

TEST(SvgPicture, CurrentColorTakesTheGivenColour) {
    const std::string art = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                            R"(<rect width="8" height="8" fill="currentColor"/></svg>)";
    auto picture = Parse(art, nullptr, "#1E88E5");
    ASSERT_NE(picture, nullptr);
    auto px = picture->Draw(8, 8);
    // Index 27 is row 3, column 3 of an 8-wide picture, well inside the rectangle, so no edge
    // smoothing alters the colour.
    EXPECT_EQ(px[27], (Color32{0x1E, 0x88, 0xE5, 255}));
}

// Partly covered pixels on the centre row of a drawn disc, at its left edge: one for a sharp
// edge, more where a smaller picture was stretched.
int SoftPixelsAtLeftEdge(const Texture2D& frame) {
    const int y = frame.height() / 2;
    int soft = 0;
    // Stopping at half the width leaves out the right edge. With side 200 the disc has radius 75
    // about x = 100, so row 128 meets it near x = 30 and x = 170, and only the first is counted.
    for (int x = 0; x < frame.width() / 2; ++x) {
        const int v = frame.GetPixel32(x, y).r;
        // Black on white makes red the inverse of coverage: half covered reads about 128 and
        // counts, while nearly solid values such as 10 or 250 do not.
        if (v > 25 && v < 230) ++soft;
    }
    return soft;
}

class SvgDrawingTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        renderer = SdlRenderer::CreateOffscreen(256, 256);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use renderer
        // and disc without checking them.
        ASSERT_NE(renderer, nullptr);
        disc = render::SvgTexture(Parse(kDisc), "disc");
        ASSERT_NE(disc, nullptr);
    }
    // The texture on a white page, its bottom-left corner at the origin.
    std::shared_ptr<Texture2D> Draw(const std::shared_ptr<Texture2D>& texture, float side) {
        DrawList list;
        // The page fills the whole 256 x 256 target, so nothing of an earlier Draw by the same
        // test shows through.
        list.AddRect({0, 0, 256, 256}, Color::white());
        list.AddRect({0, 0, side, side}, Color::white(), texture);
        renderer->Draw(list);
        return renderer->ReadPixels();
    }
    std::unique_ptr<SdlRenderer> renderer;
    std::shared_ptr<Texture2D> disc;
};

TEST_F(SvgDrawingTest, VectorArtDrawnLargerKeepsSharpEdgesWhereABitmapBlurs) {
    // The same 32-pixel picture without its art: what an enlarged bitmap looks like.
    auto bitmap = std::make_shared<Texture2D>(*disc);
    // Only the copy loses its art; disc keeps its own for the vector cases.
    bitmap->vectorArt = nullptr;
    struct Case {
        std::shared_ptr<Texture2D> texture;
        float side;
        bool sharp;
    };
    // At side 200 each of the bitmap's 32 columns covers 6.25 frame pixels, so its smoothed edge
    // spreads over several of them.
    for (const Case& c : {Case{disc, 32, true}, Case{disc, 64, true}, Case{disc, 200, true},
                          Case{bitmap, 200, false}}) {
        SCOPED_TRACE((c.texture->vectorArt ? "vector at " : "bitmap at ") +
                     std::to_string(int(c.side)));
        const int soft = SoftPixelsAtLeftEdge(*Draw(c.texture, c.side));
        if (c.sharp)
            EXPECT_LE(soft, 1);
        else
            EXPECT_GE(soft, 3);
    }
}

TEST_F(SvgDrawingTest, APictureWhosePixelsWereChangedIsDrawnFromItsPixels) {
    // Painted over in white: the enlarged picture shows no trace of the black disc.
    for (auto& pixel : disc->mutablePixels()) pixel = {255, 255, 255, 255};
    disc->Apply();
    // Without the art, the draw at 128 has only the repainted 32 x 32 pixels to use, which is why
    // the counter below stays at zero.
    EXPECT_EQ(disc->vectorArt, nullptr);
    auto frame = Draw(disc, 128);
    // The middle of the 128-wide picture, where the disc would be black.
    EXPECT_EQ(frame->GetPixel32(64, 64), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(renderer->vectorRasterizations(), 0u);
}

TEST_F(SvgDrawingTest, VectorArtAtTwiceItsSizeLooksLikeTheArtDrawnThere) {
    auto frame = Draw(disc, 64);
    auto art = disc->vectorArt->Draw(64, 64);
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color32 a = art[size_t(y) * 64 + x];
            // Alpha 255 expects 0, alpha 100 expects 155, and alpha 0 leaves the page at 255. The
            // disc is the same upside down, so this comparison does not depend on the direction of
            // the rows.
            const int expected = 255 - a.a;  // black art over white
            if (std::abs(frame->GetPixel32(x, y).r - expected) > 8) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// The counter only adds up, so the expected totals hold for this order of draws: 32 adds none, the
// first 64 adds one, and 150 adds the second.
TEST_F(SvgDrawingTest, EachSizeIsDrawnOnceAndItsOwnSizeNever) {
    Draw(disc, 32);
    EXPECT_EQ(renderer->vectorRasterizations(), 0u) << "the texture's pixels serve";
    Draw(disc, 64);
    Draw(disc, 64);
    EXPECT_EQ(renderer->vectorRasterizations(), 1u);
    Draw(disc, 150);
    EXPECT_EQ(renderer->vectorRasterizations(), 2u);
    Draw(disc, 64);
    EXPECT_EQ(renderer->vectorRasterizations(), 2u) << "kept while within the budget";
    EXPECT_EQ(renderer->vectorDrawingCount(), 2u);
    // A scale animation: near sizes share a drawing.
    const uint64_t before = renderer->vectorRasterizations();
    // Twenty draws, from 150 to 159.5, may add at most two rasterizations.
    for (float side = 150; side < 160; side += 0.5f) Draw(disc, side);
    EXPECT_LE(renderer->vectorRasterizations() - before, 2u);
}

TEST_F(SvgDrawingTest, DrawingsStayWithinTheirBudgetAndGoWithTheirArt) {
    auto big = SdlRenderer::CreateOffscreen(2000, 2000);
    ASSERT_NE(big, nullptr);
    for (int side = 400; side <= 2000; side += 160) {
        DrawList list;
        list.AddRect({0, 0, float(side), float(side)}, Color::white(), disc);
        big->Draw(list);
        // The allowance above the budget is one 2048 x 2048 drawing at four bytes a pixel,
        // 16,777,216 bytes.
        EXPECT_LE(big->vectorDrawingBytes(),
                  SdlRenderer::kVectorBudgetBytes + size_t(4) * 2048 * 2048);
    }
    EXPECT_LE(big->vectorDrawingBytes(), SdlRenderer::kVectorBudgetBytes + size_t(4) * 2048 * 2048);
    // The lists of the loop are gone by now, so this drops the test's last reference to the
    // texture. The counters are read after one more draw, even an empty one.
    disc.reset();
    big->Draw(DrawList());
    EXPECT_EQ(big->vectorDrawingCount(), 0u);
    EXPECT_EQ(big->vectorDrawingBytes(), 0u);
}

// Only one of the four qualifies: the red picture grows from 16 to 64. The green one is drawn at
// its own 64, the blue one is stretched but flagged as a video frame, and the disc is stretched
// but has vector art.
TEST_F(SvgDrawingTest, StretchedBitmapsAreReportedByName) {
    auto bitmap = std::make_shared<Texture2D>(16, 16, Color32{255, 0, 0, 255});
    bitmap->name = "blurry";
    auto fine = std::make_shared<Texture2D>(64, 64, Color32{0, 255, 0, 255});
    fine->name = "fine";
    auto video = std::make_shared<Texture2D>(16, 16, Color32{0, 0, 255, 255});
    video->name = "video";
    video->videoFrame = true;
    DrawList list;
    list.AddRect({0, 0, 64, 64}, Color::white(), bitmap);
    list.AddRect({100, 0, 64, 64}, Color::white(), fine);
    list.AddRect({100, 100, 128, 72}, Color::white(), video);
    list.AddRect({0, 100, 200, 200}, Color::white(), disc);
    renderer->Draw(list);
    EXPECT_EQ(renderer->magnifiedPictures(), (std::set<std::string>{"blurry"}));
}

}  // namespace
