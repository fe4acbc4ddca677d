// The rules of letter tracing that need no scene: reading a letter picture into its dots,
// the outcome of a touch, the stars by errors, the bundle's letter table and the camera that
// frames a picture's pixel grid.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/texture.h"

namespace rubo {

struct Letter_Picture_Dots {
    // Positions in picture pixels (column, row), in scan order: column by column, each column
    // from row 0 up.
    std::vector<engine::Vector2> firstStage;   // pure black
    std::vector<engine::Vector2> secondStage;  // pure blue
    std::vector<engine::Vector2> wrongSpots;   // pure red
};

// One level of the bundle's table: the clip and picture name, the letter, the word with it.
struct Letter_Entry {
    std::string name;
    std::string letter;
    std::string word;
};

struct Draw_Letter_Game_Rules {
    // At most 255 right dots in all (the game's counters are 8-bit).
    static constexpr int MAX_RIGHT_DOTS = 255;

    // Colours compared exactly, component by component; every other colour is empty. Empty
    // when the picture holds more right dots than the counters take.
    static std::optional<Letter_Picture_Dots> Scan_Letter_Picture(const engine::Texture2D& picture);

    enum class Outcome { Playing, Lost, Won };
    // W >= R loses at once; every right dot touched wins; otherwise play goes on.
    static Outcome Evaluate(int rightTouched, int rightTotal, int wrongTouched);
    // 3 stars up to R / 5 errors, 2 up to R / 2, else 1 (integer division).
    static int Stars_For(int wrongTouched, int rightTotal);

    // Off the letter: a finger farther than PATH_TOLERANCE (picture pixels) from every right
    // dot of both stages is off the letter's path; each OFF_PATH_STEP it travels there counts
    // one error, like a wrong spot. A child who follows the letter makes none; a scribble over
    // the picture makes more errors than the letter has dots and earns no star.
    static constexpr float PATH_TOLERANCE = 1.5f;
    static constexpr float OFF_PATH_STEP = 1.5f;
    static float Distance_To_Path(engine::Vector2 at, const Letter_Picture_Dots& dots);

    // Where the first stroke starts and where it heads: its top-right dot (Arabic letters are
    // begun there) and the direction toward the dots that follow it, found by walking from the
    // start to the nearest untouched dot a few times. Empty without first-stage dots.
    struct Stroke_Start {
        engine::Vector2 at;
        engine::Vector2 direction;  // unit length; straight down for a one-dot stroke
    };
    static std::optional<Stroke_Start> First_Stroke_Start(
        const std::vector<engine::Vector2>& firstStage);

    // "name|letter|word" a line; "#" lines and blank lines skipped. Empty when a line is
    // malformed or the table holds no letter.
    static std::optional<std::vector<Letter_Entry>> Parse_Letters(std::string_view text);

    // The orthographic camera that shows a picture of this size with its pixels at world
    // (x, y): centred on the grid with a margin for the finished letter's bounce.
    struct Camera_Frame {
        engine::Vector2 centre;
        float orthographicSize;
    };
    static Camera_Frame Frame_For(int width, int height);
};

}  // namespace rubo
