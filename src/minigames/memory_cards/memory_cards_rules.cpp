/*
 * Holds the counting and parsing behind the memory cards as functions without state of their own;
 * only Deal depends on the engine's random numbers. Parse_Levels limits the number of pairs, and
 * the scene and board then work with sets of that size.
 */
#include "minigames/memory_cards/memory_cards_rules.h"

#include <algorithm>
#include <charconv>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

int Memory_Game_Rules::Stars_For(int failedAttempts, int pairs) {
    // With 4 pairs, up to 4 failed tries give 3 stars, 5 to 8 give 2, and 9 or more give 1.
    if (failedAttempts <= pairs) return 3;
    if (failedAttempts > 2 * pairs) return 1;
    return 2;
}

std::vector<int> Memory_Game_Rules::Deal(int pairs) {
    std::vector<int> left;
    for (int i = 0; i < 2 * pairs; ++i) left.push_back(i);
    std::vector<int> places;
    while (!left.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(left.size()));
        places.push_back(left[static_cast<size_t>(pick)]);
        // Removing the drawn index is what keeps a picture from being dealt twice.
        left.erase(left.begin() + pick);
    }
    return places;
}

std::optional<std::vector<Memory_Level>> Memory_Game_Rules::Parse_Levels(std::string_view text) {
    std::vector<Memory_Level> levels;
    for (const auto& row : Level_Table_Rows(text)) {
        if (row.size() != 2) return std::nullopt;
        Memory_Level level{row[0], 0};
        const std::string& count = row[1];
        const auto [ptr, ec] =
            std::from_chars(count.data(), count.data() + count.size(), level.pairs);
        // The end pointer must reach the end of the field, or "4x" would pass as 4.
        if (ec != std::errc() || ptr != count.data() + count.size() || !Is_Entry_Name(level.set) ||
            level.pairs < 2 || level.pairs > MAX_PAIRS)
            return std::nullopt;
        levels.push_back(level);
    }
    if (levels.size() != LEVEL_COUNT) return std::nullopt;
    return levels;
}

}  // namespace rubo
