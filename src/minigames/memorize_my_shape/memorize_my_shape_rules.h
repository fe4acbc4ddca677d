// The rules of the shapes memory game that need no scene: its table of shape groups, the size of
// each turn by the right picks made, the plan of a turn (new shapes and copies of the picks),
// the draw of a shape not yet on the board or picked, and where a turn's shapes stand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace rubo {

// A shape: its group of look-alike pictures and its place in the group.
struct Shape_Id {
    int group = 0;
    int index = 0;
    bool operator==(const Shape_Id&) const = default;
};

struct Memorize_My_Shape_Rules {
    static constexpr int16_t GROUP_SPRITES_LENGTH = 6;
    static constexpr int POINTS_PER_PICK = 100;
    // Shapes left unpicked when the run ends as complete.
    static constexpr int SHAPES_LEFT_AT_THE_END = 5;
    // A bundle with fewer shapes than this cannot lay out its largest turns.
    static constexpr int MIN_SHAPES = 14;

    // One group a line, its sprite entries separated by "|" ("Sprites/circle_0.png|..."); blank
    // and "#" lines skipped. Empty unless there are exactly six groups, none empty, with at least
    // MIN_SHAPES shapes in all.
    static std::optional<std::vector<std::vector<std::string>>> Parse_Groups(
        const std::string& text);

    struct Turn {
        bool runEnds = false;
        int shapes = 0;     // on the board
        int newShapes = 0;  // of them never shown before
    };
    // The turn after `solvedPatterns` right picks in a game of `totalShapes` shapes.
    static Turn Level_Scale(int solvedPatterns, int totalShapes);

    // The turn's shapes in creation order: the first `newShapes` new (empty), then copies of
    // the picks, the most recent first, while picks are left; new ones after that.
    static std::vector<std::optional<Shape_Id>> Turn_Plan(const std::vector<Shape_Id>& selected,
                                                          int shapes, int newShapes);

    // A shape drawn evenly among those of `groupLengths` that are not in `taken`, by the
    // engine's seeded generator; empty when every shape is taken.
    static std::optional<Shape_Id> Pick_Free_Shape(const std::vector<int>& groupLengths,
                                                   const std::vector<Shape_Id>& taken);

    // Centres of `count` cells in rows of at most `perRow`, first cell on the right (rows read
    // right to left), `cell` apart, the block centred on (0, 0).
    static std::vector<engine::Vector2> Grid_Slots(int count, int perRow, float cell);
};

}  // namespace rubo
