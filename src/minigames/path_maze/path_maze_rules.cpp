/*
 * Reads the maze's level table and computes what a scene needs from it: steps between cells,
 * corridor walls, stars and board positions. Parse_Levels takes two sides and a path from each
 * row, ParsePath and ParseCell turn the path's text into cells, and PathFits then checks the walk
 * against the grid. One bad row drops the whole table. Nothing here keeps state between calls; the
 * numbers from Direction_From_Previous_Point are the indices Walls_For looks up.
 */
#include "minigames/path_maze/path_maze_rules.h"

#include <algorithm>
#include <set>
#include <utility>

#include "minigames/framework/level_table.h"
#include "platform/engine/log.h"

namespace rubo {

namespace {

bool ParseCell(const std::string& text, Maze_Cell& cell) {
    const auto parts = Split_Table_Fields(text, ',');
    return parts.size() == 2 && Parse_Table_Int(parts[0], cell.row) &&
           Parse_Table_Int(parts[1], cell.column);
}

// Cells read before a bad field stay in `path`, and the caller then drops the level. An empty text
// passes here and fails later on the length test in PathFits.
bool ParsePath(const std::string& text, std::vector<Maze_Cell>& path) {
    for (const std::string& field : Split_Table_Fields(text, ' ')) {
        // Without this, the empty field between two spaces would reach ParseCell and reject the
        // path.
        if (field.empty()) continue;  // runs of spaces
        Maze_Cell cell;
        if (!ParseCell(field, cell)) return false;
        path.push_back(cell);
    }
    return true;
}

bool PathFits(const Maze_Level& level) {
    if (static_cast<int>(level.path.size()) < Path_Maze_Rules::MIN_PATH) return false;
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < level.path.size(); ++i) {
        const Maze_Cell c = level.path[i];
        if (c.row < 0 || c.row >= level.rows || c.column < 0 || c.column >= level.columns)
            return false;
        if (!seen.insert({c.row, c.column}).second) return false;
        // Row and column distances must add up to exactly 1: from 2,3 to 2,4 gives 0 + 1 and
        // passes, the diagonal 3,4 gives 2 and fails. The first cell has no predecessor to compare
        // with.
        if (i > 0 && std::abs(c.row - level.path[i - 1].row) +
                             std::abs(c.column - level.path[i - 1].column) !=
                         1)
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<Maze_Level>> Path_Maze_Rules::Parse_Levels(std::string_view text) {
    std::vector<Maze_Level> levels;
    for (const auto& row : Level_Table_Rows(text)) {
        Maze_Level level;
        if (row.size() != 3 || !Parse_Table_Int(row[0], level.rows) ||
            !Parse_Table_Int(row[1], level.columns) || !ParsePath(row[2], level.path))
            return std::nullopt;
        if (level.rows < MIN_SIDE || level.rows > MAX_SIDE || level.columns < MIN_SIDE ||
            level.columns > MAX_SIDE || !PathFits(level)) {
            engine::Debug::LogError("path maze: level table line " + std::to_string(row.line) +
                                    ": the path does not fit its grid");
            return std::nullopt;
        }
        levels.push_back(std::move(level));
    }
    if (levels.empty() || static_cast<int>(levels.size()) > MAX_LEVELS) return std::nullopt;
    return levels;
}

int Path_Maze_Rules::Direction_From_Previous_Point(Maze_Cell a, Maze_Cell b) {
    if (b.column == a.column && b.row == a.row + 1) return DOWN;
    if (b.column == a.column && b.row == a.row - 1) return UP;
    if (b.row == a.row && b.column == a.column + 1) return RIGHT;
    if (b.row == a.row && b.column == a.column - 1) return LEFT;
    engine::Debug::Log("Unexepected Direction");
    return -1;
}

// Take UP then RIGHT: kTable[0][1] shows the up and left walls, leaving open the bottom the path
// came in by and the right side it leaves by. The empty entries are the reversals, such as UP then
// DOWN.
Maze_Walls Path_Maze_Rules::Walls_For(int previousDirection, int nextDirection) {
    // Rows: the direction the path came in by; columns: the one it goes on in.
    //                        up, down, right, left
    static const Maze_Walls kTable[4][4] = {
        {{false, false, true, true}, {true, false, false, true}, {}, {true, false, true, false}},
        {{false, true, true, false}, {true, true, false, false}, {true, false, true, false}, {}},
        {{}, {false, true, false, true}, {false, false, true, true}, {false, true, true, false}},
        {{false, true, false, true}, {}, {true, false, false, true}, {true, true, false, false}},
    };
    if (previousDirection < 0 || previousDirection > 3 || nextDirection < 0 || nextDirection > 3)
        return {};
    return kTable[previousDirection][nextDirection];
}

int Path_Maze_Rules::Stars_After_Wrong_Step(int stars) {
    return std::max(1, stars - 1);
}

// Rows count downward while y grows upward, hence the swapped subtraction. In 3 rows by 5 columns
// of 100 units, cell 0,0 lies at (-200, 100) and cell 1,2 at (0, 0).
engine::Vector2 Path_Maze_Rules::Cell_Centre(Maze_Cell cell, int rows, int columns,
                                             engine::Vector2 cellSize) {
    return {(static_cast<float>(cell.column) - static_cast<float>(columns - 1) / 2) * cellSize.x,
            (static_cast<float>(rows - 1) / 2 - static_cast<float>(cell.row)) * cellSize.y};
}

}  // namespace rubo
