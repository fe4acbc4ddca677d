/*
 * Holds the melody rules apart from the scene: parsing the melodies, growing one at random and
 * judging a tapped note. Judging changes the caller's play state directly and returns a verdict;
 * canCompose is closed whenever a part ends or fails, and the caller has to open it again.
 */
#include "minigames/melody_memory/melody_memory_rules.h"

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

std::optional<std::vector<Game_000230_Level>> Melody_Memory_Rules::Parse_Levels(
    const std::string& text) {
    std::vector<Game_000230_Level> levels;
    for (const auto& row : Level_Table_Rows(text)) {
        int step = 0;
        // The length must be a multiple of the step. Five notes with step 2 would raise the target
        // to 6, and the sixth tap, past the end, could only be wrong.
        if (row.size() != 2 || row[0].empty() || !Parse_Table_Int(row[1], step) || step < 1 ||
            row[0].size() % static_cast<size_t>(step) != 0)
            return std::nullopt;
        for (char c : row[0])
            if (c < '1' || c > '0' + TILE_COUNT) return std::nullopt;
        levels.push_back({row[0], static_cast<uint8_t>(step)});
    }
    if (levels.empty()) return std::nullopt;
    return levels;
}

void Melody_Memory_Rules::Generate_Composition(Game_000230_Play_State& state, int tileCount) {
    // Range leaves out its upper bound, hence the + 1 to include the last tile. A note is one
    // digit, so tileCount must not exceed 9.
    for (int i = 0; i < state.amountOfIncrementByComposition; ++i)
        state.composition += static_cast<char>('0' + engine::Random::Range(1, tileCount + 1));
}

Game_000230_Note Melody_Memory_Rules::Check_My_Tile(Game_000230_Play_State& s, bool isLevel,
                                                    int index) {
    if (s.freeMode) return Game_000230_Note::Right;
    const size_t at = static_cast<size_t>(s.reachedComposeIndex);
    if (at >= s.composition.size() || s.composition[at] - '0' != index) {
        // A level keeps its last star, while the infinite run can drop to 0, which ends it.
        if (s.starsOwned > (isLevel ? 1 : 0)) --s.starsOwned;
        s.canCompose = false;
        return !isLevel && s.starsOwned == 0 ? Game_000230_Note::Run_Over : Game_000230_Note::Wrong;
    }
    ++s.reachedComposeIndex;
    if (s.reachedComposeIndex < s.targetComposeIndex) return Game_000230_Note::Right;
    s.canCompose = false;
    if (isLevel) {
        if (static_cast<size_t>(s.targetComposeIndex) >= s.composition.size())
            return Game_000230_Note::Won;
        s.targetComposeIndex += s.amountOfIncrementByComposition;
        return Game_000230_Note::Step_Done;
    }
    Generate_Composition(s);
    s.targetComposeIndex += s.amountOfIncrementByComposition;
    // Uses the count before it is raised: with 2 parts already solved, this one gives 300.
    s.score += s.patternSolvedCount * 100 + 100;
    ++s.patternSolvedCount;
    return Game_000230_Note::Step_Done;
}

}  // namespace rubo
