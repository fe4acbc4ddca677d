// The rules of the melody game that need no scene: its level table, the notes added to the
// infinite run's melody, and what one tapped tile does to a round.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rubo {

// One level: the melody (tile numbers 1 to the tile count) and the notes each step adds.
struct Game_000230_Level {
    std::string composition;
    uint8_t amountOfIncrementByComposition = 1;
};

// Where a round stands.
struct Game_000230_Play_State {
    std::string composition;
    uint8_t amountOfIncrementByComposition = 1;
    int32_t targetComposeIndex = 0;   // length of the part played so far
    int32_t reachedComposeIndex = 0;  // notes played back right in this attempt
    bool canCompose = false;
    bool freeMode = false;
    uint8_t starsOwned = 3;
    int32_t score = 0;
    int32_t patternSolvedCount = 0;
};

// What a tapped tile leads to.
enum class Game_000230_Note {
    Right,      // the next note of the attempt
    Step_Done,  // the part is played back: a longer part is played next
    Won,        // the whole melody is played back (level mode)
    Wrong,      // the part is played again from its first note
    Run_Over,   // the infinite run's last star is gone: play stops
};

struct Melody_Memory_Rules {
    static constexpr int TILE_COUNT = 7;

    // One level a line: "melody|notes per step" ("1324|2"). Empty when a line is malformed,
    // a melody holds anything but the digits 1 to TILE_COUNT, its length is not a multiple
    // of its step, or the table has no level.
    static std::optional<std::vector<Game_000230_Level>> Parse_Levels(const std::string& text);

    // Appends amountOfIncrementByComposition random tile numbers (the engine's seeded random).
    static void Generate_Composition(Game_000230_Play_State& state, int tileCount = TILE_COUNT);

    // The tile `index` tapped: moves the round on and says what follows.
    static Game_000230_Note Check_My_Tile(Game_000230_Play_State& state, bool isLevel, int index);
};

}  // namespace rubo
