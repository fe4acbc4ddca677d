/*
 * Turns the quiz table's text into sets, one per level, and sizes the letter tray. Parsing is all
 * or nothing: one bad row discards the whole table.
 */
#include "minigames/guess_the_word/guess_the_word_rules.h"

#include "minigames/elements/words_completer_rules.h"
#include "minigames/framework/level_table.h"

namespace rubo {

// Limits are tested from the largest down, so the first match decides: 9 letters give 16 tiles, 8
// give 12.
int Guess_The_Word_Rules::Tray_Size_For(size_t letters) {
    if (letters > 20) return 32;
    if (letters > 12) return 24;
    if (letters > 8) return 16;
    if (letters > 5) return 12;
    return Words_Completer_Rules::DEFAULT_TRAY_SIZE;
}

std::optional<std::vector<Guess_The_Word_Quiz_Set>> Guess_The_Word_Rules::Parse_Quiz_Sets(
    const std::string& text) {
    std::vector<Guess_The_Word_Quiz_Set> sets;
    for (const auto& row : Level_Table_Rows(text)) {
        int level = 0;
        if (row.size() != 4 || !Parse_Table_Int(row[0], level)) return std::nullopt;
        const int last = static_cast<int>(sets.size());
        // After two sets, level 3 opens a third, level 2 extends the second, and 1 or 4 rejects
        // the table. The last == 0 test stops a first row of level 0 from reaching sets.back()
        // with no set.
        if (level == last + 1)
            sets.emplace_back();
        else if (level != last || last == 0)
            return std::nullopt;
        Guess_The_Word_Quiz quiz;
        quiz.picture = row[1];
        quiz.myName = row[2];
        quiz.indexesToRemoveLetters = row[3];
        if (!Is_Entry_Name(quiz.picture) || quiz.myName.empty() ||
            !Words_Completer_Rules::Parse_Empty_Places(
                quiz.indexesToRemoveLetters, Words_Completer_Rules::Letters_Of(quiz.myName).size()))
            return std::nullopt;
        sets.back().quizes.push_back(std::move(quiz));
    }
    if (sets.empty()) return std::nullopt;
    return sets;
}

}  // namespace rubo
