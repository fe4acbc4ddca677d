/*
 * Turns a level table into checked levels, deals the same elements to both rings, and computes
 * turning sense, stars, points and pace. The functions keep no state between calls; results come
 * back as return values, in the output vectors or in the caller's pace.
 */
#include "minigames/matching_cylinders/matching_cylinders_rules.h"

#include <algorithm>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

std::optional<std::vector<Cylinders_Level>> Matching_Cylinders_Rules::Parse_Levels(
    const std::string& text, int elementCount) {
    std::vector<Cylinders_Level> levels;
    for (const auto& row : Level_Table_Rows(text)) {
        Cylinders_Level level;
        if (row.size() != 2 || !Parse_Table_Int(row[0], level.difficultyLength) ||
            !Parse_Table_Int(row[1], level.minRangeElements))
            return std::nullopt;
        // With 12 elements the lowest may be 0 to 7, since 7 + 5 just reaches 12. One bad row
        // rejects the whole table.
        if (level.difficultyLength < 1 || level.difficultyLength > 9 ||
            level.minRangeElements < 0 || level.minRangeElements + FILL_SPAN > elementCount ||
            level.difficultyLength > elementCount)
            return std::nullopt;
        levels.push_back(level);
    }
    if (levels.empty()) return std::nullopt;
    return levels;
}

void Matching_Cylinders_Rules::Distribute(int slots, int minRange, std::vector<int>& upper,
                                          std::vector<int>& lower) {
    upper.clear();
    lower.clear();
    for (int i = 0; i < slots; ++i)
        upper.push_back(engine::Random::Range(minRange, minRange + FILL_SPAN));
    // Each pick leaves the copy, so every upper half gets exactly one partner below, repeats
    // included: 2, 4, 2 may become 4, 2, 2 but never 4, 4, 2.
    std::vector<int> left = upper;
    while (!left.empty()) {
        const size_t pick =
            static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left.size())));
        lower.push_back(left[pick]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

int Matching_Cylinders_Rules::Auto_Rotate_Direction(float cameraX, float slotX) {
    return cameraX < slotX ? 1 : -1;
}

int Matching_Cylinders_Rules::Stars_For(int wrongAttempLength) {
    return std::clamp(wrongAttempLength, 1, 3);
}

int Matching_Cylinders_Rules::Score_Increment(int rightChoicesCount) {
    return rightChoicesCount * 10 + 100;
}

void Matching_Cylinders_Rules::Difficulty_Inc(Cylinders_Pace& pace, int rightChoicesCount,
                                              int elementCount) {
    if (rightChoicesCount < SPEED_UPS_UNTIL) pace.timeScale += 0.05f;
    // With 6 elements, matches 1 to 4 each widen the range; starting at 3 that would give 7, so
    // the clamp below holds it at 6.
    if (rightChoicesCount < elementCount - 1) ++pace.difficultyLength;
    pace.difficultyLength = std::min(pace.difficultyLength, elementCount);
}

}  // namespace rubo
