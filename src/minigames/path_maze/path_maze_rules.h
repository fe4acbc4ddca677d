// The maze's rules without a scene: its level table (grid sizes and paths, checked as they are
// read), the direction between neighbouring cells, the walls a cell shows for the way the path
// enters and leaves it, the stars left after a wrong cell, and where a cell sits on the board.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace rubo {

// A cell by row (downward from 0) and column (rightward from 0).
struct Maze_Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Maze_Cell&) const = default;
};

struct Maze_Level {
    int rows = 0;
    int columns = 0;
    std::vector<Maze_Cell> path;  // from the start to the destination
};

// The walls shown on a cell's four sides.
struct Maze_Walls {
    bool up = false, down = false, right = false, left = false;
    bool operator==(const Maze_Walls&) const = default;
};

struct Path_Maze_Rules {
    static constexpr int MAX_LEVELS = 8;
    static constexpr int MIN_SIDE = 2;
    static constexpr int MAX_SIDE = 8;
    static constexpr int MIN_PATH = 3;  // both ends count as visited from the start
    static constexpr int UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3;

    // One level a line: "rows|columns|r,c r,c ..." (the path's cells in order). Empty when the
    // table is malformed: no level or more than eight, a side outside 2..8, or a path that
    // leaves the grid, skips a cell (each cell next to the previous one), comes back to a cell
    // or holds fewer than three cells (a gap would feed the wall table no direction, a repeat
    // would leave the level unwinnable).
    static std::optional<std::vector<Maze_Level>> Parse_Levels(std::string_view text);

    // 2 if `b` is one row below `a`, 0 one row above, 1 one column to the right, 3 one to the
    // left; otherwise -1 (logged).
    static int Direction_From_Previous_Point(Maze_Cell a, Maze_Cell b);

    // The two sides the path neither enters nor leaves by, for the direction it came in
    // (`previous`) and the one it goes on in (`next`); none for a reversal or a direction
    // that is none of 0..3.
    static Maze_Walls Walls_For(int previousDirection, int nextDirection);

    // The stars left after a wrong cell: one less, never below one.
    static int Stars_After_Wrong_Step(int stars);

    // A cell's centre on a board of `rows` x `columns` cells of `cellSize`, centred on 0.
    static engine::Vector2 Cell_Centre(Maze_Cell cell, int rows, int columns,
                                       engine::Vector2 cellSize);
};

}  // namespace rubo
