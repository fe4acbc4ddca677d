/*
 * Picks the wrong cards' drawings without repeats, and turns the level table's text into a list
 * that is accepted whole or refused whole.
 */
#include "minigames/drawing_choice/drawing_choice_rules.h"

#include <algorithm>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

std::vector<int> Game_160_Rules::Draw_Other_Drawings(int right, int drawingCount, int wrongCount) {
    std::vector<int> free;
    for (int d = 0; d < drawingCount; ++d)
        if (d != right) free.push_back(d);
    std::vector<int> drawn;
    while (static_cast<int>(drawn.size()) < wrongCount && !free.empty()) {
        // With right 1, four drawings and two wanted, free starts as 0, 2, 3; pick 1 takes drawing
        // 2 and leaves 0, 3, so no drawing can come twice.
        const int pick = engine::Random::Range(0, static_cast<int>(free.size()));
        drawn.push_back(free[static_cast<size_t>(pick)]);
        free.erase(free.begin() + pick);
    }
    return drawn;
}

std::optional<std::vector<Drawing_Level>> Game_160_Rules::Parse_Levels(std::string_view text) {
    std::vector<Drawing_Level> levels;
    for (const auto& row : Level_Table_Rows(text)) {
        if (row.size() != 3 || !Is_Entry_Name(row[0]) || row[1].empty() || row[2].empty())
            return std::nullopt;
        const bool repeated = std::any_of(levels.begin(), levels.end(),
                                          [&](const Drawing_Level& l) { return l.name == row[0]; });
        if (repeated) return std::nullopt;
        levels.push_back({row[0], row[1], row[2]});
    }
    // The lower bound exists because the wrong cards take their drawings from the other levels:
    // three cards need two levels besides the one played.
    if (levels.size() < static_cast<size_t>(CARD_COUNT) || levels.size() > MAX_LEVELS)
        return std::nullopt;
    return levels;
}

}  // namespace rubo
