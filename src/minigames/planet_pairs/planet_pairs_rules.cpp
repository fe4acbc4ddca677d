/*
 * Turns the two text tables into checked card sets and planets, and holds the game's arithmetic.
 * Parse returns either complete content or nothing, so callers do not meet a half-filled result.
 * The other functions keep no state between calls, and Deal alone draws on the engine's random
 * generator.
 */
#include "minigames/planet_pairs/planet_pairs_rules.h"

#include <algorithm>

#include "minigames/framework/level_table.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace rubo {

std::optional<Planet_Pairs_Content> Planet_Pairs_Rules::Parse(std::string_view levels,
                                                              std::string_view planets) {
    Planet_Pairs_Content c;
    size_t pairs = 0;
    for (const auto& row : Level_Table_Rows(levels)) {
        std::vector<std::string> set;
        // A row with more than one field is read as an empty string, which gives an empty set and
        // is refused below.
        for (const std::string& name : Split_Table_Fields(row.size() == 1 ? row[0] : "", ' '))
            if (!name.empty()) set.push_back(name);
        const bool namesOk = std::all_of(set.begin(), set.end(), Is_Entry_Name);
        if (set.empty() || set.size() % 2 != 0 || static_cast<int>(set.size()) > MAX_CARDS ||
            !namesOk) {
            engine::Debug::LogError("planet pairs: line " + std::to_string(row.line) +
                                    " is not an even set of picture names");
            return std::nullopt;
        }
        pairs += set.size() / 2;
        c.sets.push_back(std::move(set));
    }
    for (const auto& row : Level_Table_Rows(planets)) {
        if (row.size() != 1 || !Is_Entry_Name(row[0])) return std::nullopt;
        c.planets.push_back(row[0]);
    }
    if (c.sets.size() != LEVEL_COUNT) return std::nullopt;
    // Levels do not share planets, so sets of 3, 4 and 5 pairs need 12; extra planets are
    // accepted.
    if (c.planets.size() < pairs) {
        engine::Debug::LogError("planet pairs: " + std::to_string(c.planets.size()) +
                                " planets for " + std::to_string(pairs) + " pairs");
        return std::nullopt;
    }
    return c;
}

int Planet_Pairs_Rules::Pair_Of(int b, int pairs) {
    // With 4 pairs, sprites 1 and 5 both give pair 1.
    return b < pairs ? b : b - pairs;
}

int Planet_Pairs_Rules::First_Planet_Of(int level, const std::vector<int>& pairsBySet) {
    int first = 0;
    // With pairs {3, 4, 5}, level 2 starts at planet 3 + 4 = 7.
    for (int i = 0; i < level && i < static_cast<int>(pairsBySet.size()); ++i)
        first += pairsBySet[static_cast<size_t>(i)];
    return first;
}

int Planet_Pairs_Rules::Seconds_Face_Up(int level) {
    return 2 + std::clamp(level, 0, LEVEL_COUNT - 1);
}

int Planet_Pairs_Rules::Stars_For(int score, int attempts) {
    // With a score of 4, 4 attempts earn 3 stars, 8 earn 2 and 9 earn 1.
    if (score >= attempts) return 3;
    if (2 * score < attempts) return 1;
    return 2;
}

std::vector<int> Planet_Pairs_Rules::Deal(int cards) {
    std::vector<int> order;
    for (int i = 0; i < cards; ++i) order.push_back(i);
    std::shuffle(order.begin(), order.end(), engine::Random::generator());
    return order;
}

}  // namespace rubo
