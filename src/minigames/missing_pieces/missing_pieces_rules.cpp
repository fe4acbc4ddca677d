/*
 * Writes sets of picture pieces as text such as 6-12-17- and draws both the answer and the wrong
 * patches in that form. The order of the numbers carries meaning: Generate_Pattern sorts its draw,
 * while Generate_Candidate keeps the shuffled order, so the right pieces in another order still
 * make a wrong patch. Patch_Pieces turns either kind of text into cells and the pieces they show.
 */
#include "minigames/missing_pieces/missing_pieces_rules.h"

#include <algorithm>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

std::optional<std::vector<int>> Missing_Pieces_Rules::Parse_Levels(const std::string& text) {
    std::vector<int> levels;
    for (const auto& row : Level_Table_Rows(text)) {
        int pieces = 0;
        if (row.size() != 1 || !Parse_Table_Int(row[0], pieces) || pieces < 1 ||
            pieces > PATCH * PATCH)
            return std::nullopt;
        levels.push_back(pieces);
    }
    if (levels.empty()) return std::nullopt;
    return levels;
}

std::vector<int> Missing_Pieces_Rules::Allowed() {
    // The list has no closing dash, so one is added: Parse_Set rejects text without it, and the
    // result is dereferenced unchecked.
    return *Parse_Set(allowedIndexElmination + "-");
}

std::string Missing_Pieces_Rules::Set_String(const std::vector<int>& indices) {
    std::string s;
    for (int i : indices) s += std::to_string(i) + "-";
    return s;
}

std::optional<std::vector<int>> Missing_Pieces_Rules::Parse_Set(const std::string& text) {
    std::vector<int> out;
    auto fields = Split_Table_Fields(text, '-');
    if (fields.empty() || !fields.back().empty()) return std::nullopt;  // a dash after each
    fields.pop_back();
    for (const auto& f : fields) {
        int v = 0;
        if (!Parse_Table_Int(f, v)) return std::nullopt;
        out.push_back(v);
    }
    return out;
}

namespace {
std::vector<int> Draw(int count) {
    std::vector<int> pool = Missing_Pieces_Rules::Allowed();
    std::shuffle(pool.begin(), pool.end(), engine::Random::generator());
    // A count above the nine allowed indices yields all nine, a negative one yields none.
    pool.resize(static_cast<size_t>(std::clamp(count, 0, static_cast<int>(pool.size()))));
    return pool;
}
}  // namespace

std::string Missing_Pieces_Rules::Generate_Pattern(int count) {
    std::vector<int> set = Draw(count);
    std::sort(set.begin(), set.end());
    return Set_String(set);
}

std::string Missing_Pieces_Rules::Generate_Candidate(int count, const std::string& answer,
                                                     const std::vector<std::string>& taken) {
    std::string candidate;
    for (int tries = 0;; ++tries) {
        candidate = Set_String(Draw(count));
        // Needs a count of at least 1, as Parse_Levels ensures, so that a set other than the
        // answer exists and the loop can end.
        if (candidate == answer) continue;
        // With one piece there are only eight wrong patches: after many draws a repeat is kept.
        if (tries < 64 && std::find(taken.begin(), taken.end(), candidate) != taken.end()) continue;
        return candidate;
    }
}

int Missing_Pieces_Rules::Patch_Cell(int b) {
    // Index 12 gives row 12 / 5 - 1 = 1 and column 12 % 5 - 1 = 1, so cell 4; index 9 gives column
    // 3 and is refused.
    const int row = b / GRID - 1, col = b % GRID - 1;
    if (b < 0 || row < 0 || row >= PATCH || col < 0 || col >= PATCH) return -1;
    return row * PATCH + col;
}

std::vector<std::pair<int, int>> Missing_Pieces_Rules::Patch_Pieces(const std::string& set) {
    const auto indices = Parse_Set(set).value_or(std::vector<int>{});
    std::vector<int> cells;
    for (int b : indices)
        if (int cell = Patch_Cell(b); cell >= 0) cells.push_back(cell);
    std::sort(cells.begin(), cells.end());
    std::vector<std::pair<int, int>> out;
    // Only the cells were sorted, so 12-6-17- puts piece 12 in cell 0, piece 6 in cell 4 and piece
    // 17 in cell 7. An ascending set puts each piece in its own place.
    for (size_t i = 0; i < cells.size(); ++i) out.emplace_back(cells[i], indices[i]);
    return out;
}

int Missing_Pieces_Rules::Stars_After_Wrong(int stars) {
    return std::max(1, stars - 1);
}

}  // namespace rubo
