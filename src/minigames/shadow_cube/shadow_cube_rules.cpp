/*
 * Works out the cube's input and picture choices from plain numbers and checks the question
 * table's text. The functions keep no state of their own; the one random draw goes through
 * engine::Random.
 */
#include "minigames/shadow_cube/shadow_cube_rules.h"

#include <algorithm>
#include <cmath>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

Game_110_Rules::Release Game_110_Rules::Release_Of(float pressedX, float releasedX) {
    if (std::fabs(releasedX - pressedX) < TAP_DISTANCE) return Release::Tap;
    return releasedX > pressedX ? Release::TurnLeft : Release::TurnRight;
}

int Game_110_Rules::Face_After_Turn(int face, int faceCount, bool turningRight) {
    if (faceCount <= 0) return 0;
    // Adding faceCount first keeps the left turn from going negative: face 0 of 4 gives 3 % 4 = 3.
    return turningRight ? (face + 1) % faceCount : (face + faceCount - 1) % faceCount;
}

int Game_110_Rules::Draw_Other_Picture(int right, int count) {
    const int pick = engine::Random::Range(0, count - 1);
    // Picks at or past the right index move up by one: for right 1 of 4, draws 0, 1, 2 become 0,
    // 2, 3.
    return pick >= right ? pick + 1 : pick;
}

std::string Game_110_Rules::Entry_Stem(const std::string& entry) {
    const size_t slash = entry.rfind('/');
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = entry.rfind('.');
    // A dot before the last slash belongs to a folder, so it is not taken as the start of an
    // extension.
    return entry.substr(from,
                        dot == std::string::npos || dot < from ? std::string::npos : dot - from);
}

std::optional<std::vector<std::string>> Game_110_Rules::Parse_Questions(std::string_view text) {
    std::vector<std::string> names;
    for (const auto& row : Level_Table_Rows(text)) {
        if (row.size() != 1 || !Is_Entry_Name(row[0]) ||
            std::find(names.begin(), names.end(), row[0]) != names.end())
            return std::nullopt;
        names.push_back(row[0]);
    }
    if (names.size() < MIN_QUESTIONS || names.size() > MAX_QUESTIONS) return std::nullopt;
    return names;
}

}  // namespace rubo
