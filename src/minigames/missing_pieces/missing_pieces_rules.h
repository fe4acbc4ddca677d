// The rules of the picture puzzle that need no scene: its level table, the inner pieces a
// level removes, the candidate patches, and where a patch shows its pieces.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rubo {

struct Missing_Pieces_Rules {
    static constexpr int GRID = 5;   // the picture is 5 x 5 pieces, 0 to 24 row by row
    static constexpr int PATCH = 3;  // a patch is the inner 3 x 3
    static constexpr int MAX_STARS = 3;
    static inline const std::string allowedIndexElmination = "6-7-8-11-12-13-16-17-18";

    // One level a line: the pieces it removes, 1 to 9. Empty when a line is malformed or the
    // table has no level.
    static std::optional<std::vector<int>> Parse_Levels(const std::string& text);

    // The inner indices that may be removed.
    static std::vector<int> Allowed();
    // A set written as numbers each followed by "-" ({6, 12, 17} -> "6-12-17-"), and back
    // (nothing for text that is not such a list).
    static std::string Set_String(const std::vector<int>& indices);
    static std::optional<std::vector<int>> Parse_Set(const std::string& text);

    // `count` distinct allowed indices at random (the engine's seeded random), ascending.
    static std::string Generate_Pattern(int count);
    // A wrong candidate: `count` distinct allowed indices in random order, never `answer` nor
    // one of `taken` (the other candidates) while another set can be drawn.
    static std::string Generate_Candidate(int count, const std::string& answer,
                                          const std::vector<std::string>& taken = {});

    // The cell (0 to 8, row by row) of the patch frame where inner index `b` sits; -1 for an
    // index outside the inner 3 x 3.
    static int Patch_Cell(int b);
    // What a patch of `set` shows: for each of its cells in cell order, the piece of the next
    // index of the set in the set's own order (cell, piece).
    static std::vector<std::pair<int, int>> Patch_Pieces(const std::string& set);

    // Stars after a wrong drop: one fewer, never below one.
    static int Stars_After_Wrong(int stars);
};

}  // namespace rubo
