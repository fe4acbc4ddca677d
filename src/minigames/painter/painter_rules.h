// The rules of the painter that need no scene: the symmetry mode of each level and where the
// mirrored strokes of a finger stroke go, the pen chosen at start, the levels opened by the
// menu, and the stamping of a finished stroke into the board's picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/texture.h"

namespace rubo {

enum class Painter_Mirror { None, Vertical, Horizontal, Both };

struct Painter_Rules {
    static constexpr int LEVEL_COUNT = 4;
    // Stars the menu stores for levels 0 to 2, which opens every level.
    static constexpr int OPENING_STARS = 3;

    // The palette: one colour a line, "#RRGGBB"; blank lines and other lines starting with "#"
    // are skipped. Empty for any other line, or for fewer than 2 or more than 12 colours.
    static std::optional<std::vector<engine::Color>> Parse_Palette(const std::string& text);

    // Level 1: across the vertical axis; 2: across the horizontal axis; 3: both; else none.
    static Painter_Mirror Mirror_For_Level(int levelIndex);

    // Where the strokes of one finger at `p` go, the finger's own first: in the double mirror the
    // finger's stroke and four more at (x, y), (-x, y), (x, -y), (-x, -y), five in all.
    static std::vector<engine::Vector2> Stroke_Positions(Painter_Mirror mirror, engine::Vector2 p);

    // The pen selected at start among `penCount` buttons, the eraser last: never the eraser
    // (0 with fewer than two buttons).
    static int Start_Pen_Index(int penCount);

    // Unless level 3 of `levelMapGameName` has stars stored, stores 3 stars for levels 0, 1, 2.
    static void Open_Every_Level(const std::string& levelMapGameName);

    // Paints the path `points` (picture pixels, (0, 0) the bottom-left) `radius` pixels thick on
    // each side with round ends into `picture`, its edge smoothed over one pixel; one point
    // paints a disc. Only the pixels the path covers are touched.
    static void Stamp_Stroke(engine::Texture2D& picture, const std::vector<engine::Vector2>& points,
                             float radius, engine::Color color);
};

}  // namespace rubo
