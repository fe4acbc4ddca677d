// The planet pairs' rules without a scene: the bundle's card sets and planets (checked as they
// are read), the pair of a card, the first planet of a level, the stars a level earns by its
// wrong attempts, and the cards' order on the grid.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rubo {

struct Planet_Pairs_Content {
    // Sets A, B and C: picture names, 2N a set; name i and name i + N make pair i.
    std::vector<std::vector<std::string>> sets;
    std::vector<std::string> planets;  // picture names, used in order across the levels
};

struct Planet_Pairs_Rules {
    static constexpr int LEVEL_COUNT = 3;
    static constexpr int MAX_CARDS = 12;  // what the grid holds

    // `levels`: one set a line, its picture names separated by spaces; `planets`: one planet
    // picture name a line. Empty when not three sets, a set is empty, odd or larger than the
    // grid, a name is not an entry name, or there are fewer planets than pairs in all sets.
    static std::optional<Planet_Pairs_Content> Parse(std::string_view levels,
                                                     std::string_view planets);

    // The pair of the card showing sprite `b` of a set of 2N sprites.
    static int Pair_Of(int b, int pairs);
    // Index in the planets of level `level`'s first planet: the pairs of the sets before it.
    static int First_Planet_Of(int level, const std::vector<int>& pairsBySet);
    // Seconds the cards stay face up at the start of level `level` (2, 3, 4).
    static int Seconds_Face_Up(int level);
    // 3 stars while the wrong attempts are at most the pairs, 1 when more than twice the
    // pairs, else 2.
    static int Stars_For(int score, int attempts);
    // The sprite indices 0 .. 2N - 1 in a random order without repetition (seeded random).
    static std::vector<int> Deal(int cards);
};

}  // namespace rubo
