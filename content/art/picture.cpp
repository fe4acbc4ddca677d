/*
 * Turns a picture description into a texture by painting it with Cairo. RenderPicture clamps the
 * size, passes letters to RenderLetterDots, and otherwise paints onto one surface: the background
 * first, then the text, robot or target over it. The drawing functions share one Cairo context, so
 * each builds a path and uses it up or clears it before the next shape, and coordinate shifts stay
 * between save and restore. A target reuses the text drawing for its middle by handing it a
 * smaller copy of the description.
 */
#include "content/art/picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/render/text/cairo_texture.h"
#include "platform/render/text/text_renderer.h"

namespace art {

namespace {

using engine::Color32;

void SetColor(cairo_t* cr, Color32 c) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

// Four quarter arcs, clockwise from the top right corner since y grows downwards; Cairo joins each
// arc to the last with a straight line, which makes the sides.
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without the cap opposite corners would overlap: a 40 x 28 box asked for radius 20 gets 14.
    r = std::min({r, w / 2, h / 2});
    // Keeps Cairo from drawing a line from an earlier point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer) {
    const double inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting at -90 (straight up): even ones lie on the outer
        // radius, odd ones on the inner.
        double angle = -M_PI / 2 + i * M_PI / 5;
        double r = i % 2 ? inner : outer;
        double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// f must stay between 0 and 1, as a larger one could push a channel past 255; 200 at 0.75 gives
// 150.
Color32 Darker(Color32 c, float f) {
    auto d = [f](uint8_t v) { return static_cast<uint8_t>(v * f); };
    return {d(c.r), d(c.g), d(c.b), c.a};
}

void DrawBackground(cairo_t* cr, const PictureSpec& p) {
    const double w = p.width, h = p.height, side = std::min(w, h);
    const double line = std::max(2.0, side * 0.06);
    switch (p.background) {
        case Background::None:
            return;
        case Background::Rect:
            cairo_rectangle(cr, 0, 0, w, h);
            break;
        case Background::RoundRect:
            // A stroke lies half on each side of its path, so the inset of line / 2 keeps the
            // outer half of the rim in the picture.
            RoundRectPath(cr, line / 2, line / 2, w - line, h - line, p.radius * side);
            break;
        case Background::Circle:
            cairo_arc(cr, w / 2, h / 2, side / 2 - line / 2, 0, 2 * M_PI);
            break;
        case Background::Star:
        case Background::StarOutline:
            // The top point reaches the full radius but the two lowest only about 0.81 of it
            // downwards; the centre sits 4% of the side lower.
            StarPath(cr, w / 2, h / 2 + side * 0.04, side / 2 - line);
            break;
        case Background::Gradient: {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
            auto stop = [g](double at, Color32 c) {
                cairo_pattern_add_color_stop_rgba(g, at, c.r / 255.0, c.g / 255.0, c.b / 255.0,
                                                  c.a / 255.0);
            };
            stop(0, p.fill);
            stop(1, p.fill2);
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            // The context holds its own reference to the pattern; this drops ours.
            cairo_pattern_destroy(g);
            return;
        }
    }
    if (p.background != Background::StarOutline) {
        SetColor(cr, p.fill);
        cairo_fill_preserve(cr);
    }
    // A darker rim gives buttons and panels an edge on any backdrop.
    if (p.background != Background::Rect) {
        SetColor(cr, Darker(p.fill, 0.75f));
        cairo_set_line_width(cr, line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Rect skips the stroke and still has its path here, which the next fill would pick up.
    cairo_new_path(cr);
}

// The text module's picture of the text, shrunk until it fits 80% of the picture.
void DrawText(cairo_t* cr, const PictureSpec& p) {
    engine::TextRequest request;
    request.text = p.text;
    request.bold = true;
    request.color = p.foreground.ToColor();
    request.fontSize = p.height * 0.5f;
    const float maxW = p.width * 0.8f, maxH = p.height * 0.8f;
    // Each pass measures and rescales, since the measured size need not follow the font size
    // exactly; eight passes at most. The height limit works out to the full height, as 0.8 * 1.25
    // is 1.
    for (int i = 0; i < 8; ++i) {
        engine::Vector2 size = engine::TextRenderer::Measure(request);
        if (size.x <= maxW && size.y <= maxH * 1.25f) break;
        // The smaller ratio wins, so both limits count: text 320 wide with room for 160 is halved
        // if its height fits. The max with 1 avoids a division by zero.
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

// Rubo: a round-cornered head with an antenna, big eyes, a smile and a body with a heart
// light, in the foreground colour.
void DrawRobot(cairo_t* cr, const PictureSpec& p) {
    const double s = std::min(p.width, p.height);
    cairo_save(cr);
    cairo_translate(cr, (p.width - s) / 2, (p.height - s) / 2);
    // From here on the shorter side is 100 units, centred in the picture; at 200 x 100 the drawing
    // shifts right by 50 and scales by 1.
    cairo_scale(cr, s / 100.0, s / 100.0);
    cairo_set_line_width(cr, 2.5);
    const Color32 body = p.foreground, rim = Darker(body, 0.6f);
    // Uses up the current path; the stroke comes second so that the rim lies over the fill.
    auto fillStroke = [&](Color32 fill) {
        SetColor(cr, fill);
        cairo_fill_preserve(cr);
        SetColor(cr, rim);
        cairo_stroke(cr);
    };
    // Antenna.
    cairo_move_to(cr, 50, 22);
    cairo_line_to(cr, 50, 10);
    SetColor(cr, rim);
    cairo_stroke(cr);
    cairo_arc(cr, 50, 8, 5, 0, 2 * M_PI);
    fillStroke({239, 83, 80, 255});
    // Body and arms.
    RoundRectPath(cr, 30, 66, 40, 28, 8);
    fillStroke(body);
    RoundRectPath(cr, 18, 70, 10, 20, 5);
    fillStroke(body);
    RoundRectPath(cr, 72, 70, 10, 20, 5);
    fillStroke(body);
    cairo_arc(cr, 50, 80, 5, 0, 2 * M_PI);
    fillStroke({255, 112, 67, 255});
    // Head with ears.
    cairo_arc(cr, 16, 43, 6, 0, 2 * M_PI);
    fillStroke(rim);
    cairo_arc(cr, 84, 43, 6, 0, 2 * M_PI);
    fillStroke(rim);
    // Drawn after the ears to cover their inner part: the left ear spans x 10 to 22 and the head
    // starts at 18.
    RoundRectPath(cr, 18, 22, 64, 44, 14);
    fillStroke(body);
    // Face plate, eyes, cheeks and smile.
    RoundRectPath(cr, 25, 29, 50, 30, 10);
    fillStroke({38, 50, 56, 255});
    for (double x : {39.0, 61.0}) {
        cairo_arc(cr, x, 41, 6, 0, 2 * M_PI);
        SetColor(cr, {128, 222, 234, 255});
        cairo_fill(cr);
        cairo_arc(cr, x + 1.5, 39.5, 2, 0, 2 * M_PI);
        SetColor(cr, {255, 255, 255, 255});
        cairo_fill(cr);
    }
    // With y downwards, 36 to 144 degrees is the lower part of the circle, hence a smile.
    cairo_arc(cr, 50, 47, 8, 0.2 * M_PI, 0.8 * M_PI);
    SetColor(cr, {128, 222, 234, 255});
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A printable AR target: features everywhere but in the middle, where the text says what the
// card is. The shapes come from the picture's name.
void DrawTarget(cairo_t* cr, const PictureSpec& p) {
    const double w = p.width, h = p.height, side = std::min(w, h);
    uint64_t seed = 1469598103934665603ull;
    // The product wraps modulo 2^64; the next line folds both halves into the generator's 32-bit
    // seed.
    for (unsigned char c : p.name) seed = (seed ^ c) * 1099511628211ull;
    std::mt19937 rng(static_cast<uint32_t>(seed ^ (seed >> 32)));
    // Blocks and shapes draw from one random sequence, so adding, dropping or reordering a draw
    // changes what follows on existing targets.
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
    // On a square card two sides add the same corner cell; under the even-odd rule the pair would
    // cancel out to white.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    constexpr int kCells = 14;
    const double inset = side * 0.05, cell = (side - 2 * inset) / kCells;
    for (int i = 0; i < kCells; ++i)
        for (int sideIndex = 0; sideIndex < 4; ++sideIndex) {
            const bool corner = i == 0 || i == kCells - 1;
            // Corners take no random number; another cell is black when its number is even.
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
        const bool middle =
            std::fabs(x - w / 2) < side * 0.24 && std::fabs(y - h / 2) < side * 0.24;
        // Skipped spots still count towards the 70. On a 1000 x 1000 card, centres between 260 and
        // 740 both ways are left out.
        if (middle) continue;
        const double r = side * uniform(0.012, 0.035);
        // The 6 must match the number of inks, or some are never picked or the index runs past the
        // end.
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
    // DrawText centres within the size it is given, so it gets a half-size square that the
    // translate moves to the middle: at 1000, a 500 box starting at 250.
    middle.width = middle.height = static_cast<int>(side * 0.5);
    cairo_save(cr);
    cairo_translate(cr, (w - middle.width) / 2.0, (h - middle.height) / 2.0);
    DrawText(cr, middle);
    cairo_restore(cr);
}

}  // namespace

std::shared_ptr<engine::Texture2D> RenderPicture(const PictureSpec& spec) {
    PictureSpec p = spec;
    // A spec filled in by code has not passed the parser's size check; a side of 0 becomes 1.
    p.width = std::clamp(p.width, 1, kMaxPictureSide);
    p.height = std::clamp(p.height, 1, kMaxPictureSide);
    if (p.content == Content::Letter) {
        auto t = RenderLetterDots(p.text, p.width, p.height);
        t->name = p.name;
        return t;
    }
    // A new image surface starts fully transparent, and Background::None leaves it so.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    cairo_t* cr = cairo_create(surface);
    DrawBackground(cr, p);
    if (p.content == Content::Text) DrawText(cr, p);
    if (p.content == Content::Robot) DrawRobot(cr, p);
    if (p.content == Content::Target) DrawTarget(cr, p);
    cairo_destroy(cr);
    // The pixels are read here, so the surface is destroyed only afterwards.
    auto texture = engine::TextureFromCairoSurface(surface);
    cairo_surface_destroy(surface);
    texture->name = p.name;
    return texture;
}

}  // namespace art
