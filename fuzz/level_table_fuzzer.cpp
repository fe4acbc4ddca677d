// Fuzzes the games' level tables, as their bundles carry them: the first byte picks the game,
// the rest is the table's text.
#include <cstdint>
#include <string>

#include "minigames/balloon_pop/balloon_pop_rules.h"
#include "minigames/flags_game/flags_game_rules.h"
#include "minigames/framework/level_table.h"
#include "minigames/fruit_cutting/fruit_cutting_rules.h"
#include "minigames/letter_snake/letter_snake_rules.h"
#include "minigames/letter_tracing/letter_tracing_rules.h"
#include "minigames/memory_cards/memory_cards_rules.h"

// The parsers' results are dropped; a run only shows something by crashing, hanging or tripping a
// sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no byte to pick a parser with, and size - 1 below would wrap around.
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The remainder spreads all byte values over the seven branches: 9 gives 9 % 7 = 2, the
    // Fruity_Numbers_Rules parser.
    switch (data[0] % 7) {
        case 0:
            rubo::Balloon_Pop_Rules::Parse_Levels(text);
            break;
        case 1:
            rubo::flags_game::Parse_Countries(text);
            break;
        case 2:
            rubo::Fruity_Numbers_Rules::Parse_Levels(text);
            break;
        case 3:
            rubo::SnakeGame_Rules::Parse_Levels(text);
            break;
        case 4:
            rubo::Draw_Letter_Game_Rules::Parse_Letters(text);
            break;
        case 5:
            rubo::Memory_Game_Rules::Parse_Levels(text);
            break;
        // Only remainder 6 lands here; it runs Level_Table_Rows directly instead of through a
        // game's parser.
        default:
            rubo::Level_Table_Rows(text);
            break;
    }
    return 0;
}
