/*
 * Holds the heads-up game's tilt decisions, scoring and word list parsing, plus a draw that goes
 * through the whole list before refilling it.
 */
#include "minigames/heads_up/heads_up_rules.h"

#include <algorithm>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

// The factor is 180/pi: 0.5 becomes about 28.6.
float HeadsUp_Rules::Tilt_Value(float accelerationZ) {
    return accelerationZ * 57.29578f;
}

bool HeadsUp_Rules::Is_Raised(float accelerationY) {
    return accelerationY <= RAISED_Y;
}

// A verdict is possible only while waiting, and Upright only after one, so a single long tilt
// can't count twice. A tilt of exactly VERDICT_DEGREES gives None.
HeadsUp_Rules::Tilt_Action HeadsUp_Rules::Tilt_Action_For(int canTilt, float directionz) {
    if (canTilt == TILT_WAITING) {
        if (directionz < -VERDICT_DEGREES) return Tilt_Action::Passed;
        if (directionz > VERDICT_DEGREES) return Tilt_Action::Guessed;
    } else if (canTilt == TILT_VERDICT_SHOWN) {
        if (directionz >= -UPRIGHT_DEGREES && directionz <= UPRIGHT_DEGREES)
            return Tilt_Action::Upright;
    }
    return Tilt_Action::None;
}

int HeadsUp_Rules::Total_Score(int guessed, int passed) {
    // 5 guessed and 2 passed give 500 - 70 = 430; 0 guessed and 3 passed would give -30, raised to
    // 0.
    return std::max(0, 100 * guessed - 10 * (guessed + passed));
}

std::string HeadsUp_Rules::Right_Answers_Text(int guessed, int passed) {
    return std::to_string(guessed) + "/" + std::to_string(guessed + passed);
}

std::optional<std::vector<std::string>> HeadsUp_Rules::Parse_Word_List(const std::string& text) {
    std::vector<std::string> words;
    for (const auto& row : Level_Table_Rows(text)) {
        if (row.size() != 1 || row[0].empty()) return std::nullopt;
        words.push_back(row[0]);
    }
    if (words.empty()) return std::nullopt;
    return words;
}

// Members initialise in declaration order, so words must be declared before backup, which moves
// the list away, and before length.
HeadsUp_Word_Draw::HeadsUp_Word_Draw(std::vector<std::string> list)
    : words(list), backup(std::move(list)), length(static_cast<int>(words.size())) {}

std::string HeadsUp_Word_Draw::Draw() {
    if (words.empty()) return "";
    if (length <= 0) {
        words = backup;
        length = static_cast<int>(words.size());
    }
    index = engine::Random::Range(0, length);
    std::string word = words[static_cast<size_t>(index)];
    // Closes the gap without shrinking the vector: drawing B from A B C D leaves A C D D, and
    // length 3 hides the stale last entry.
    for (int i = index; i + 1 < length; ++i)
        words[static_cast<size_t>(i)] = words[static_cast<size_t>(i) + 1];
    --length;
    // Refilling at once means the word just drawn may come up again on the next draw.
    if (length == 0) {
        words = backup;
        length = static_cast<int>(words.size());
    }
    return word;
}

}  // namespace rubo
