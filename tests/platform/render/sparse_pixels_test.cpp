/*
 * Checks that blending a picture from only its visible pixels matches ordinary blending, at two
 * levels. The SparsePixels tests build a synthetic layer, pack it for one surface's pixel format,
 * and compare the blended surface with the straight-alpha formula worked out in floating point.
 * The pattern test goes through SdlRenderer instead: two offscreen renderers draw the same list,
 * one of them with sparse drawing switched on, and their pixels are compared. Packed pixels belong
 * to the layout they were made for, so FromRows must be given the format of the surface that
 * BlendInto will later write to.
 */
#include "platform/render/sparse_pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "platform/render/sdl_renderer.h"
#include "support/engine_fixture.h"

using engine::Color;
using engine::Color32;
using engine::DrawCommand;
using engine::DrawList;
using engine::Texture2D;
using render::SdlRenderer;
using render::SparsePixels;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The caller owns the result, which frees itself through SDL_FreeSurface. The pitch counts bytes
// and may include padding, so it is divided by 4 to step in pixels; that holds only for formats of
// 32 bits per pixel.
SurfacePtr Surface(Uint32 format, int w, int h, Color32 fill) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a);
    return s;
}

// For a format without an alpha channel SDL_GetRGBA reports alpha 255, so the alpha returned here
// means something only when the surface stores one.
Color32 At(const SDL_Surface* s, int x, int y) {
    Color32 c;
    SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &c.r, &c.g,
                &c.b, &c.a);
    return c;
}

// A layer row by row: transparent gaps, opaque runs and translucent runs long enough for the
// four-pixel steps, with a ragged end.
std::vector<Color32> Layer(int w, int h) {
    std::vector<Color32> px(static_cast<size_t>(w) * h, Color32{0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The bands run diagonally, so each row starts at another point of the cycle: 2
            // transparent pixels, 3 opaque ones, then 6 translucent ones.
            const int band = (x + y) % 11;
            if (band < 2) continue;  // transparent
            // The product is taken before the remainder, so band 7 gives 20 + 259 % 230 = 49. The
            // result stays within 20 to 249, so a translucent pixel never turns fully transparent
            // or opaque.
            const uint8_t a = band < 5 ? 255 : static_cast<uint8_t>(20 + 37 * band % 230);
            // The red value wraps past 255, as at x = 12, where 276 becomes 20; only neighbouring
            // pixels that differ matter here.
            px[static_cast<size_t>(y) * w + x] = {static_cast<uint8_t>(23 * x),
                                                  static_cast<uint8_t>(41 * y),
                                                  static_cast<uint8_t>(90 + x * y), a};
        }
    return px;
}

TEST(SparsePixelsTest, BlendsLikeTheStraightAlphaFormulaInEveryLayoutAndCut) {
    constexpr int kW = 19, kH = 7;
    const std::vector<Color32> layer = Layer(kW, kH);
    struct Case {
        const char* name;
        Uint32 format;
        SDL_Rect source;
        int x, y;
        SDL_Rect clip;
        SDL_Color tint;
    };
    const Case cases[] = {
        {"whole, with alpha",
         SDL_PIXELFORMAT_RGBA32,
         {0, 0, kW, kH},
         0,
         0,
         {0, 0, 40, 20},
         {255, 255, 255, 255}},
        {"whole, no alpha",
         SDL_PIXELFORMAT_RGB888,
         {0, 0, kW, kH},
         3,
         2,
         {0, 0, 40, 20},
         {255, 255, 255, 255}},
        {"part, off the target's edge",
         SDL_PIXELFORMAT_ARGB8888,
         {5, 1, 14, 6},
         30,
         -2,
         {0, 0, 40, 20},
         {255, 255, 255, 255}},
        {"clipped",
         SDL_PIXELFORMAT_BGRA32,
         {0, 0, kW, kH},
         2,
         3,
         {6, 4, 9, 3},
         {255, 255, 255, 255}},
        {"tinted",
         SDL_PIXELFORMAT_RGB888,
         {2, 0, 12, kH},
         1,
         1,
         {0, 0, 40, 20},
         {200, 120, 255, 150}},
    };
    // Half-transparent, so that the target's own alpha takes part in the result on layouts that
    // store it.
    const Color32 under{10, 200, 60, 128};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr target = Surface(c.format, 40, 20, under);
        const SparsePixels sparse = SparsePixels::FromRows(layer.data(), kW, kH, *target->format);
        ASSERT_TRUE(sparse.BlendInto(target.get(), c.source, c.x, c.y, c.clip, c.tint));
        const bool targetAlpha = target->format->Amask != 0;
        int worst = 0;
        for (int ty = 0; ty < 20; ++ty)
            for (int tx = 0; tx < 40; ++tx) {
                // Maps a target pixel back to the layer. In the case placed at (30, -2) with
                // source corner (5, 1), target (30, 0) reads layer (5, 3); its first two rows and
                // last four columns fall outside the target.
                const int sx = c.source.x + tx - c.x, sy = c.source.y + ty - c.y;
                const bool inside = tx - c.x >= 0 && tx - c.x < c.source.w && ty - c.y >= 0 &&
                                    ty - c.y < c.source.h && tx >= c.clip.x &&
                                    tx < c.clip.x + c.clip.w && ty >= c.clip.y &&
                                    ty < c.clip.y + c.clip.h;
                // The layer is indexed only when the pixel is inside, because sx and sy may be
                // negative or too large otherwise. Outside, a transparent pixel makes the formula
                // return the old target colour, so stray writes beyond the source or clip are
                // caught too.
                Color32 p = inside ? layer[static_cast<size_t>(sy) * kW + sx] : Color32{0, 0, 0, 0};
                const float a = p.a / 255.0f * c.tint.a / 255.0f;
                // The tint scales the colour, and its alpha scales the coverage. An opaque pixel
                // under tint alpha 150 covers 150 / 255, about 0.59, and leaves 0.41 of the
                // target.
                auto mix = [&](int s, int m, int d) { return s * m / 255.0f * a + d * (1 - a); };
                const Color32 got = At(target.get(), tx, ty);
                // Alpha adds up rather than being mixed with the tint's colour: a layer alpha of
                // 86 over 128 gives 86 + 128 * 0.663, about 171.
                const float want[] = {mix(p.r, c.tint.r, under.r), mix(p.g, c.tint.g, under.g),
                                      mix(p.b, c.tint.b, under.b), a * 255 + under.a * (1 - a)};
                const int have[] = {got.r, got.g, got.b, got.a};
                for (int k = 0; k < (targetAlpha ? 4 : 3); ++k)
                    worst = std::max(worst, static_cast<int>(std::lround(
                                                std::fabs(want[k] - static_cast<float>(have[k])))));
            }
        // The worst channel of the whole target counts, so a single wrong pixel fails the case.
        // One step of difference is left for integer rounding.
        EXPECT_LE(worst, 1);
    }
    // Pixels made for one layout are not blended into another.
    SurfacePtr rgba = Surface(SDL_PIXELFORMAT_RGBA32, 4, 4, under);
    SurfacePtr xrgb = Surface(SDL_PIXELFORMAT_RGB888, 4, 4, under);
    const SparsePixels forRgba = SparsePixels::FromRows(layer.data(), kW, kH, *rgba->format);
    EXPECT_FALSE(
        forRgba.BlendInto(xrgb.get(), {0, 0, 4, 4}, 0, 0, {0, 0, 4, 4}, {255, 255, 255, 255}));
    // Layer pixel (3, 3) has alpha 242 and green 123, so a blend would have pulled the green from
    // 200 down to about 127.
    EXPECT_EQ(At(xrgb.get(), 3, 3).g, under.g);
}

TEST(SparsePixelsTest, KeepsOnlyTheVisiblePixels) {
    const std::vector<Color32> layer = Layer(19, 7);
    SurfacePtr target = Surface(SDL_PIXELFORMAT_RGB888, 1, 1, {});
    size_t visible = 0;
    // Visible means any alpha above zero, so faint pixels count as well.
    for (const Color32& c : layer) visible += c.a != 0;
    EXPECT_EQ(SparsePixels::FromRows(layer.data(), 19, 7, *target->format).visiblePixels(),
              visible);
    // Without transparent pixels in the layer, the check above would also hold for a container
    // that keeps everything.
    EXPECT_LT(visible, layer.size());
}

// A repeating pattern scrolled across the target, cut into the pieces of whole tiles that the
// engine's meshes produce: one tile spans the target, four times the texture's size.
class PatternTest : public rubo_test::EngineTest {
protected:
    static std::shared_ptr<Texture2D> Pattern(bool sparse) {
        auto tex = std::make_shared<Texture2D>(16, 12);
        tex->wrapMode = engine::TextureWrapMode::Repeat;
        tex->filterMode = engine::FilterMode::Point;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                // Dots cover 6 pixels of each 8 by 6 cell, 24 of the 192 in all. The dense variant
                // colours every pixel.
                const bool dot = (x % 8 < 3 && y % 6 < 2) || !sparse;
                tex->SetPixel(
                    x, y, dot ? Color{1, 0.9f, 0.5f, 0.4f + 0.1f * (x % 3)} : Color{0, 0, 0, 0});
            }
        tex->Apply();
        return tex;
    }
    static DrawList Frame(const std::shared_ptr<Texture2D>& tex, float offset) {
        DrawList list;
        list.AddRect({0, 0, 64, 48}, Color{0.2f, 0.3f, 0.7f, 1});
        // At offset 0.25 the first piece is 48 wide and shows u from 0.25 to 1, the second is 16
        // wide and shows u from 0 to 0.25, so both keep 64 pixels per tile. At offset 0 the second
        // piece has no width.
        const float split = 64 * (1 - offset);
        DrawCommand pieces =
            DrawList::MakeQuad(Corners({0, 0, split, 48}).data(), Color{0.9f, 1, 0.8f, 0.9f}, tex,
                               {offset, 0, 1 - offset, 1});
        DrawCommand second = DrawList::MakeQuad(Corners({split, 0, 64 - split, 48}).data(),
                                                Color{0.9f, 1, 0.8f, 0.9f}, tex, {0, 0, offset, 1});
        // Both pieces travel in one command, so the renderer has to cope with a mesh of more than
        // one quad.
        pieces.vertices.insert(pieces.vertices.end(), second.vertices.begin(),
                               second.vertices.end());
        list.Add(std::move(pieces));
        return list;
    }
    static std::array<engine::Vector2, 4> Corners(engine::Rect r) {
        return {engine::Vector2{r.xMin(), r.yMin()},
                {r.xMin(), r.yMax()},
                {r.xMax(), r.yMax()},
                {r.xMax(), r.yMin()}};
    }
};

TEST_F(PatternTest, AMagnifiedSparsePatternIsDrawnFromItsVisiblePixelsAlike) {
    for (bool sparsePattern : {true, false}) {
        SCOPED_TRACE(sparsePattern ? "mostly transparent" : "dense");
        auto tex = Pattern(sparsePattern);
        auto sdl = SdlRenderer::CreateOffscreen(64, 48);
        auto sparse = SdlRenderer::CreateOffscreen(64, 48);
        ASSERT_TRUE(sdl && sparse);
        // The only setting that differs between the two renderers; everything else they are given
        // is the same.
        sparse->SetSparseDrawing(true);
        for (float offset : {0.0f, 0.25f, 0.53f, 0.9f}) {
            SCOPED_TRACE(offset);
            const DrawList list = Frame(tex, offset);
            sdl->Draw(list);
            sparse->Draw(list);
            auto a = sdl->ReadPixels(), b = sparse->ReadPixels();
            // Positions may round a pixel apart at a piece's edge; colours otherwise agree.
            double total = 0;
            for (size_t i = 0; i < a->pixels().size(); ++i) {
                const Color32 p = a->pixels()[i], q = b->pixels()[i];
                total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            }
            // The mean difference per channel, on the 0 to 255 scale.
            EXPECT_LT(total / (3.0 * a->pixels().size()), 3.0);
        }
        // Only the mostly transparent pattern takes the sparse path.
        EXPECT_EQ(sparse->sparseDraws() > 0, sparsePattern);
    }
}

}  // namespace
