/*
 * Turns a picture description into a texture by one of three routes. Letters go straight to the
 * dot renderer. Contents none, svg and robot become one SVG document wrapped as a vector texture,
 * with no Cairo surface made here. Text and targets start from the background's SVG drawn into a
 * Cairo image surface, which is painted over and then turned into a pixel texture. The painting
 * steps share one Cairo context, so state left behind by one reaches the next.
 */
#include "content/art/picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/render/svg/svg_picture.h"
#include "platform/render/text/cairo_texture.h"
#include "platform/render/text/text_renderer.h"

namespace art {

namespace {

using engine::Color32;

void SetColor(cairo_t* cr, Color32 c) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

// The text module's picture of the text, shrunk until it fits 80% of the picture.
void DrawText(cairo_t* cr, const PictureSpec& p) {
    engine::TextRequest request;
    request.text = p.text;
    request.bold = true;
    request.color = p.foreground.ToColor();
    request.fontSize = p.height * 0.5f;
    const float maxW = p.width * 0.8f, maxH = p.height * 0.8f;
    // Scales the font by the tighter of the two ratios and measures again, since text need not
    // shrink exactly with its font size; eight passes bound the work. maxH * 1.25 is the picture's
    // full height, so only the width is held to 80%. In a 160x160 picture the font starts at 80;
    // text measuring 256x100 gives min(128/256, 160/100) = 0.5, so 40 is tried next.
    for (int i = 0; i < 8; ++i) {
        engine::Vector2 size = engine::TextRenderer::Measure(request);
        if (size.x <= maxW && size.y <= maxH * 1.25f) break;
        request.fontSize *=
            std::min(maxW / std::max(size.x, 1.0f), maxH * 1.25f / std::max(size.y, 1.0f));
    }
    auto texture = engine::TextRenderer::Rasterize(request);
    if (!texture) return;
    cairo_surface_t* s = engine::CairoSurfaceFromTexture(*texture);
    cairo_set_source_surface(cr, s, (p.width - texture->width()) / 2.0,
                             (p.height - texture->height()) / 2.0);
    cairo_paint(cr);
    cairo_surface_destroy(s);
}

// A printable AR target: features everywhere but in the middle, where the text says what the
// card is. The shapes come from the picture's name.
void DrawTarget(cairo_t* cr, const PictureSpec& p) {
    const double w = p.width, h = p.height, side = std::min(w, h);
    // The name is hashed and folded to 32 bits to seed the generator, so a name repeats its own
    // card. The shapes depend on the order of the random draws below: adding, removing or moving
    // one changes what follows it.
    uint64_t seed = 1469598103934665603ull;
    for (unsigned char c : p.name) seed = (seed ^ c) * 1099511628211ull;
    std::mt19937 rng(static_cast<uint32_t>(seed ^ (seed >> 32)));
    auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(rng);
    };
    SetColor(cr, {255, 255, 255, 255});
    cairo_paint(cr);
    // The frame: a solid edge, then a ring of blocks (corners always black).
    SetColor(cr, {0, 0, 0, 255});
    const double edge = side * 0.03;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_rectangle(cr, edge, h - edge, w - 2 * edge, -(h - 2 * edge));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    // The even-odd rule was needed only to leave the hole inside the frame. It must not stay on:
    // sides 0 and 2 both add the block at the top left corner, and under even-odd the doubled
    // block would cancel to white.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    constexpr int kCells = 14;
    const double inset = side * 0.05, cell = (side - 2 * inset) / kCells;
    for (int i = 0; i < kCells; ++i)
        for (int sideIndex = 0; sideIndex < 4; ++sideIndex) {
            const bool corner = i == 0 || i == kCells - 1;
            if (!corner && (rng() & 1)) continue;
            double x = inset + i * cell, y = inset;
            if (sideIndex == 1) y = h - inset - cell;
            if (sideIndex == 2) std::swap(x, y);
            if (sideIndex == 3) x = w - inset - cell, y = inset + i * cell;
            cairo_rectangle(cr, x, y, cell, cell);
        }
    cairo_fill(cr);
    // Dark shapes in the margin around the middle.
    const Color32 inks[] = {{26, 35, 126, 255}, {183, 28, 28, 255}, {27, 94, 32, 255},
                            {230, 81, 0, 255},  {74, 20, 140, 255}, {0, 0, 0, 255}};
    const double lo = inset + cell * 1.3, hi = side - lo;
    for (int n = 0; n < 70; ++n) {
        double x = uniform(lo, hi), y = uniform(lo, hi);
        // Tests the shape's centre only, so a shape may reach inward by its radius, at most 0.035
        // of the side. Beside the text that leaves 0.24 - 0.035 = 0.205 from the centre, just
        // clear of text held to 80% of a half-side square (0.2 either way).
        const bool middle =
            std::fabs(x - w / 2) < side * 0.24 && std::fabs(y - h / 2) < side * 0.24;
        if (middle) continue;
        const double r = side * uniform(0.012, 0.035);
        SetColor(cr, inks[rng() % 6]);
        switch (rng() % 3) {
            case 0:
                cairo_arc(cr, x, y, r, 0, 2 * M_PI);
                break;
            case 1:
                cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r * uniform(0.4, 1.0));
                break;
            default:
                cairo_move_to(cr, x, y - r);
                cairo_line_to(cr, x + r, y + r);
                cairo_line_to(cr, x - r * uniform(0.3, 1.0), y + r * 0.6);
                cairo_close_path(cr);
        }
        cairo_fill(cr);
    }
    // The text in the middle.
    PictureSpec middle = p;
    // DrawText centres within the size of the spec it gets, so a copy with a smaller square and a
    // matching translation puts the text mid-card.
    middle.width = middle.height = static_cast<int>(side * 0.5);
    cairo_save(cr);
    cairo_translate(cr, (w - middle.width) / 2.0, (h - middle.height) / 2.0);
    DrawText(cr, middle);
    cairo_restore(cr);
}

}  // namespace

std::shared_ptr<engine::Texture2D> RenderPicture(const PictureSpec& spec, std::string* error) {
    if (error) error->clear();
    PictureSpec p = spec;
    // Parsed lines are already within these limits; the clamp covers specs filled in by code.
    p.width = std::clamp(p.width, 1, kMaxPictureSide);
    p.height = std::clamp(p.height, 1, kMaxPictureSide);
    if (p.content == Content::Letter) {
        auto t = RenderLetterDots(p.text, p.width, p.height);
        t->name = p.name;
        return t;
    }
    const std::string document =
        IsVectorPicture(p) ? PictureSvgDocument(p, error) : BackgroundSvgDocument(p);
    if (document.empty()) return nullptr;
    auto svg = render::SvgPicture::FromBytes(reinterpret_cast<const uint8_t*>(document.data()),
                                             document.size(), error);
    if (!svg) return nullptr;
    if (IsVectorPicture(p)) return render::SvgTexture(svg, p.name, p.width, p.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    cairo_t* cr = cairo_create(surface);
    svg->DrawInto(cr, 0, 0, p.width, p.height);
    if (p.content == Content::Text) DrawText(cr, p);
    if (p.content == Content::Target) DrawTarget(cr, p);
    cairo_destroy(cr);
    auto texture = engine::TextureFromCairoSurface(surface);
    cairo_surface_destroy(surface);
    texture->name = p.name;
    return texture;
}

}  // namespace art
