/*
 * Checks the level table as a whole, turns mistakes into stars and scatters a round's pictures
 * over a fixed set of slots.
 */
#include "minigames/balloon_pop/balloon_pop_rules.h"

#include <algorithm>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

std::optional<std::vector<Balloon_Level>> Balloon_Pop_Rules::Parse_Levels(const std::string& text) {
    std::vector<Balloon_Level> levels;
    for (const auto& row : Level_Table_Rows(text)) {
        Balloon_Level level;
        // The size test comes first because both cells are read right after it; one bad row
        // rejects the whole table.
        if (row.size() != 2 || !Parse_Table_Int(row[0], level.balloons) ||
            !Parse_Table_Int(row[1], level.others))
            return std::nullopt;
        if (level.balloons < 1 || level.others < 0 || level.balloons + level.others > MAX_PICTURES)
            return std::nullopt;
        levels.push_back(level);
    }
    if (levels.empty()) return std::nullopt;
    return levels;
}

int Balloon_Pop_Rules::Stars_For(int mistakes) {
    return std::clamp(3 - mistakes, 1, 3);
}

std::vector<engine::Vector2> Balloon_Pop_Rules::Board_Slots(int count) {
    // Five columns, two rows, each slot nudged a little so the board does not look like a grid.
    std::vector<engine::Vector2> slots;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col)
            slots.push_back(
                {330.0f * static_cast<float>(2 - col), 170.0f - 340.0f * static_cast<float>(row)});
    // Shuffling all ten slots before cutting the list to the count gives a random choice without
    // repeats.
    std::shuffle(slots.begin(), slots.end(), engine::Random::generator());
    slots.resize(static_cast<size_t>(std::clamp(count, 0, MAX_PICTURES)));
    for (auto& s : slots) {
        // Neighbours in a row are 330 apart, so two opposite nudges of 40 still leave 250, more
        // than the 240 width of a picture.
        s.x += engine::Random::Range(-40.0f, 40.0f);
        s.y += engine::Random::Range(-30.0f, 30.0f);
    }
    return slots;
}

}  // namespace rubo
