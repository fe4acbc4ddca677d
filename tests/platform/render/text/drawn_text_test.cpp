/*
 * Checks text as it ends up on screen: text requests go into a draw list, an offscreen renderer
 * draws it, and the brightest pixel of an area tells which colour arrived. The fixture installs
 * the text service before drawing and removes it afterwards, clearing the shared glyph cache on
 * both sides so that entry counts start from zero. A separate test covers the check for colour
 * glyphs.
 */
#include <gtest/gtest.h>

#include "platform/render/sdl_renderer.h"
#include "platform/render/text/text_renderer.h"
#include "platform/render/text_tint.h"

using namespace engine;

namespace {

class DrawnTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextRenderer::ClearCache();
        InstallTextService();
        renderer = render::SdlRenderer::CreateOffscreen(400, 100);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        TextService::Install({});
        TextRenderer::ClearCache();
    }
    // The strongest channel mix of the most opaque pixel inside `area` (black background).
    Color32 Brightest(Rect area) {
        // Starts from black and replaces it only on a strictly larger channel sum, so an area
        // without ink yields black. The area must lie within the 400 by 100 target.
        auto px = renderer->ReadPixels();
        Color32 best{0, 0, 0, 255};
        for (int y = int(area.y); y < int(area.yMax()); ++y)
            for (int x = int(area.x); x < int(area.xMax()); ++x) {
                Color32 p = px->GetPixel32(x, y);
                if (p.r + p.g + p.b > best.r + best.g + best.b) best = p;
            }
        return best;
    }
    std::unique_ptr<render::SdlRenderer> renderer;
};

TextRequest Request(const std::string& text, Color color) {
    TextRequest r;
    r.text = text;
    r.fontSize = 40;
    r.color = color;
    return r;
}

TEST_F(DrawnTextTest, OneRasterisedCopyServesEveryColourAndFade) {
    const Rect left{0, 0, 130, 100}, middle{130, 0, 130, 100}, right{260, 0, 140, 100};
    DrawList list;
    list.AddText(Request("مدرسة", Color::red()), left);
    list.AddText(Request("مدرسة", Color::blue()), middle);
    list.AddText(Request("مدرسة", Color::white()), right, Color{1, 1, 1, 0.5f});
    renderer->Draw(list);
    // Three colours leave one entry, so the colour must be applied while drawing and not be part
    // of what is cached.
    EXPECT_EQ(TextRenderer::cacheEntries(), 1u);
    Color32 r = Brightest(left), b = Brightest(middle), faded = Brightest(right);
    EXPECT_GT(r.r, 200);
    EXPECT_LT(r.b, 40);
    EXPECT_GT(b.b, 200);
    EXPECT_LT(b.r, 40);
    EXPECT_NEAR(faded.g, 128, 12);  // white at half alpha over black
}

TEST_F(DrawnTextTest, EmojiAreNotDarkenedByTheTextColour) {
    DrawList list;
    list.AddText(Request("🍎", Color::black()), {0, 0, 400, 100});
    renderer->Draw(list);
    Color32 p = Brightest({0, 0, 400, 100});
    // If the text colour were multiplied in, the emoji would be black on black and this would read
    // 0.
    EXPECT_GT(p.r, 150);  // the apple's red, not black
}

TEST(TextTintTest, ColourGlyphsAreTold) {
    const std::pair<std::string, bool> cases[] = {
        {"مرحبا يا روبو", false},           {"Rubo 123 !?", false}, {"أحسنت 🍎", true}, {"★", true},
        {"\xe2\x9d\xa4\xef\xb8\x8f", true}, {"\xf0\x9f", false},  // cut short: no code point
    };
    // One colour glyph is enough to mark a mixed string.
    for (const auto& [text, colour] : cases)
        EXPECT_EQ(render::HasColourGlyphs(text), colour) << text;
}

}  // namespace
