/*
 * Turns palette text into colours, chooses a level's mirror and the first pen, and paints finished
 * strokes into a texture. The functions keep no state between calls: what lasts is the star counts
 * written to PlayerPrefs and the pixels of the picture passed in. Parsing refuses bad text by
 * returning nothing, while stamping ignores an empty path or a radius of zero or less.
 */
#include "minigames/painter/painter_rules.h"

#include <algorithm>
#include <cmath>

#include "minigames/framework/game_results.h"
#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"
#include "platform/engine/settings_store.h"

namespace rubo {

using engine::Vector2;

std::optional<std::vector<engine::Color>> Painter_Rules::Parse_Palette(const std::string& text) {
    std::vector<engine::Color> colors;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string line = Trim_Table_Text(rest.substr(0, end));
        // On the last line `end` is npos, and npos + 1 wraps to 0. Taking that substring would
        // give the same text again and the loop would never end.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty()) continue;
        const bool hex = line.size() == 7 && line[0] == '#' &&
                         line.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) {
            // A "#" line that is not exactly six hex digits counts as a comment, so "#FF80" is
            // skipped, while "FF8000" without the "#" rejects the whole palette.
            if (line[0] == '#') continue;  // a comment
            return std::nullopt;
        }
        const unsigned long v = std::stoul(line.substr(1), nullptr, 16);
        // The casts keep the low byte of each shift: "#FF8000" gives 255, then 0xFF80 cut to 128,
        // then 0.
        colors.push_back(engine::Color::FromRGBA8(static_cast<uint8_t>(v >> 16),
                                                  static_cast<uint8_t>(v >> 8),
                                                  static_cast<uint8_t>(v), 255));
    }
    if (colors.size() < 2 || colors.size() > 12) return std::nullopt;
    return colors;
}

Painter_Mirror Painter_Rules::Mirror_For_Level(int levelIndex) {
    switch (levelIndex) {
        case 1:
            return Painter_Mirror::Vertical;
        case 2:
            return Painter_Mirror::Horizontal;
        case 3:
            return Painter_Mirror::Both;
        default:
            return Painter_Mirror::None;
    }
}

// Mirroring is only a change of sign, so `p` must be measured from the point where the two axes
// cross.
std::vector<Vector2> Painter_Rules::Stroke_Positions(Painter_Mirror mirror, Vector2 p) {
    switch (mirror) {
        case Painter_Mirror::None:
            return {p};
        case Painter_Mirror::Vertical:
            return {p, {-p.x, p.y}};
        case Painter_Mirror::Horizontal:
            return {p, {p.x, -p.y}};
        case Painter_Mirror::Both:
            return {p, p, {-p.x, p.y}, {p.x, -p.y}, {-p.x, -p.y}};
    }
    return {p};
}

int Painter_Rules::Start_Pen_Index(int penCount) {
    if (penCount < 2) return 0;
    // Four buttons give Range(0, 3). Keeping the eraser at index 3 out relies on the upper bound
    // being exclusive.
    return engine::Random::Range(0, penCount - 1);
}

void Painter_Rules::Open_Every_Level(const std::string& levelMapGameName) {
    // Level 3's entry is the marker. Until it exists, each call writes the opening stars over
    // whatever levels 0 to 2 hold.
    if (engine::PlayerPrefs::HasKey(Game_Results::StarsKey(levelMapGameName, 3))) return;
    for (int i = 0; i < 3; ++i)
        engine::PlayerPrefs::SetInt(Game_Results::StarsKey(levelMapGameName, i), OPENING_STARS);
}

namespace {

// Distance from `p` to the segment a-b.
float Distance_To_Segment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab{b.x - a.x, b.y - a.y};
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    float t = 0;
    // When both ends coincide, t stays 0 and the distance is to `a`. This avoids dividing by zero
    // and turns a single point into a disc.
    if (length2 > 0)
        t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0f, 1.0f);
    const float dx = p.x - (a.x + t * ab.x), dy = p.y - (a.y + t * ab.y);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void Painter_Rules::Stamp_Stroke(engine::Texture2D& picture, const std::vector<Vector2>& points,
                                 float radius, engine::Color color) {
    if (points.empty() || radius <= 0) return;
    const int w = picture.width(), h = picture.height();
    auto& pixels = picture.mutablePixels();
    const engine::Color32 ink = engine::Color32::FromColor(color);
    for (size_t s = 0; s < points.size(); ++s) {
        const Vector2 a = points[s];
        const Vector2 b = s + 1 < points.size() ? points[s + 1] : a;
        // The last point of a longer path starts no segment, so three points give two segments. A
        // lone point passes through with b equal to a.
        if (s + 1 == points.size() && points.size() > 1) break;
        // The box is the segment grown by the radius and a margin for the soft edge, then cut to
        // the picture, so points outside it never index past the pixels.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - radius - 1)));
        const int x1 =
            std::min(w - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + radius + 1)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - radius - 1)));
        const int y1 =
            std::min(h - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + radius + 1)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float d = Distance_To_Segment(
                    {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, a, b);
                // With radius 6, a pixel centre 5.5 away is fully covered, one at 6 is half
                // covered and one at 6.5 is left alone.
                const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
                if (cover <= 0) continue;
                engine::Color32& px = pixels[static_cast<size_t>(y) * w + x];
                auto mix = [cover](uint8_t from, uint8_t to) {
                    const float v =
                        static_cast<float>(from) + (static_cast<float>(to) - from) * cover;
                    return static_cast<uint8_t>(std::lround(v));
                };
                if (cover >= 1) {
                    // The ink's own alpha is not used: painted pixels come out opaque.
                    px = {ink.r, ink.g, ink.b, 255};
                } else {
                    px = {mix(px.r, ink.r), mix(px.g, ink.g), mix(px.b, ink.b), 255};
                }
            }
    }
    picture.Apply();
}

}  // namespace rubo
