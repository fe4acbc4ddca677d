// The rules of the memory cards that need no scene: the deal, the stars, the level wrap and
// the bundle's level table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rubo {

// One level of the bundle's table: its picture set and its number of pairs P. The set's
// pictures are "Sprites/<set>_<k>.png" for k from 0 to 2P - 1; picture k pairs with k + P.
struct Memory_Level {
    std::string set;
    int pairs = 0;
};

struct Memory_Game_Rules {
    static constexpr int LEVEL_COUNT = 5;
    static constexpr int MAX_PAIRS = 8;

    // 3 stars with at most P failed tries, 1 with more than 2P, else 2.
    static int Stars_For(int failedAttempts, int pairs);
    // The picture index of each of the 2P card places, each index drawn uniformly among
    // those not drawn yet (engine::Random).
    static std::vector<int> Deal(int pairs);
    // The pair number of picture `index`.
    static int Pair_Of(int index, int pairs) { return index < pairs ? index : index - pairs; }
    // "set|pairs" a line, exactly LEVEL_COUNT levels; empty when malformed.
    static std::optional<std::vector<Memory_Level>> Parse_Levels(std::string_view text);
};

}  // namespace rubo
