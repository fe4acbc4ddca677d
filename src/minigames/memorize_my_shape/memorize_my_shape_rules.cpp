/*
 * Works out turns from plain numbers and lists, keeping no state between calls. Level_Scale sizes
 * a turn, Turn_Plan splits it into new shapes and copies, Pick_Free_Shape draws each new one, and
 * Grid_Slots gives the places.
 */
#include "minigames/memorize_my_shape/memorize_my_shape_rules.h"

#include <algorithm>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

std::optional<std::vector<std::vector<std::string>>> Memorize_My_Shape_Rules::Parse_Groups(
    const std::string& text) {
    std::vector<std::vector<std::string>> groups;
    size_t total = 0;
    for (const auto& row : Level_Table_Rows(text)) {
        std::vector<std::string> group;
        for (const std::string& entry : row) {
            // One empty entry rejects the whole table, so no shape is left without a picture name.
            if (entry.empty()) return std::nullopt;
            group.push_back(entry);
        }
        if (group.empty()) return std::nullopt;
        total += group.size();
        groups.push_back(std::move(group));
    }
    if (groups.size() != static_cast<size_t>(GROUP_SPRITES_LENGTH) ||
        total < static_cast<size_t>(MIN_SHAPES))
        return std::nullopt;
    return groups;
}

Memorize_My_Shape_Rules::Turn Memorize_My_Shape_Rules::Level_Scale(int solvedPatterns,
                                                                   int totalShapes) {
    const int p = solvedPatterns;
    // Tested before the sizes, so it wins over them: with 14 shapes the run ends at 9 picks and
    // the turns of 8 are not reached.
    if (p >= totalShapes - SHAPES_LEFT_AT_THE_END) return {true, 0, 0};
    if (p >= 20) return {false, 8, 2};
    if (p >= 15) return {false, 8, 3};
    if (p >= 10) return {false, 8, 4};
    if (p >= 5) return {false, 6, 3};
    return {false, 4, 3};
}

// With picks A, B, C and a turn of 6 with 3 new, the plan is three empty entries, then C, B, A.
std::vector<std::optional<Shape_Id>> Memorize_My_Shape_Rules::Turn_Plan(
    const std::vector<Shape_Id>& selected, int shapes, int newShapes) {
    std::vector<std::optional<Shape_Id>> plan;
    size_t s = selected.size();
    for (int i = 0; i < shapes; ++i) {
        if (newShapes > 0) {
            --newShapes;
            plan.push_back(std::nullopt);
        } else if (s > 0) {
            --s;
            plan.push_back(selected[s]);
        } else {
            plan.push_back(std::nullopt);
        }
    }
    return plan;
}

std::optional<Shape_Id> Memorize_My_Shape_Rules::Pick_Free_Shape(
    const std::vector<int>& groupLengths, const std::vector<Shape_Id>& taken) {
    std::vector<Shape_Id> free;
    for (int g = 0; g < static_cast<int>(groupLengths.size()); ++g)
        for (int i = 0; i < groupLengths[static_cast<size_t>(g)]; ++i)
            if (std::find(taken.begin(), taken.end(), Shape_Id{g, i}) == taken.end())
                free.push_back({g, i});
    if (free.empty()) return std::nullopt;
    // The upper bound is exclusive, so the list's size reaches its last entry.
    return free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

std::vector<engine::Vector2> Memorize_My_Shape_Rules::Grid_Slots(int count, int perRow,
                                                                 float cell) {
    std::vector<engine::Vector2> slots;
    if (count <= 0 || perRow <= 0) return slots;
    // Rounds up: 6 cells at 4 a row make 2 rows.
    const int rows = (count + perRow - 1) / perRow;
    const int columns = std::min(count, perRow);
    for (int k = 0; k < count; ++k) {
        const int row = k / perRow, column = k % perRow;
        // The last row may be shorter: it is centred too.
        const int inRow = row == rows - 1 ? count - row * perRow : columns;
        // For those 6 cells at 300 apart, the first row stands at 450, 150, -150, -450 and the
        // second at 150, -150.
        const float x = cell * (static_cast<float>(inRow - 1) / 2 - static_cast<float>(column));
        const float y = cell * (static_cast<float>(rows - 1) / 2 - static_cast<float>(row));
        slots.push_back({x, y});
    }
    return slots;
}

}  // namespace rubo
