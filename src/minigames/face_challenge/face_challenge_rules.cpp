/*
 * Turns the level table's text into checked packs and answers the small numeric questions of the
 * running game: the stars, the clock's colour and whether a fade has ended. Parse_Packs hands each
 * row to Read_Pack, which reads the dot layers through Read_Dots and Read_Number. A failure at any
 * depth comes back as nullopt and rejects the whole table. No function here keeps state between
 * calls.
 */
#include "minigames/face_challenge/face_challenge_rules.h"

#include <cmath>
#include <cstdlib>

#include "minigames/elements/connect_dots_rules.h"
#include "minigames/elements/words_completer_rules.h"
#include "minigames/framework/level_table.h"
#include "platform/engine/log.h"

namespace rubo::Face_Challenge_Rules {

using engine::Vector2;

// The comparisons are strict, so a boundary falls to the lower award: of 100 seconds, 51 left
// gives 3 stars, 50 gives 2 and 25 gives 1. A total of zero skips the division and gives 1.
int Stars_For(float remainingTime, float totalTime) {
    const float f = totalTime > 0 ? remainingTime / totalTime : 0;
    return f > 0.5f ? 3 : f > 0.25f ? 2 : 1;
}

int Clock_Colour_Index(float fraction) {
    return fraction > 0.5f ? 0 : fraction > 0.25f ? 1 : 2;
}

// Alpha is not compared, so a change in alpha alone counts as arrived at once.
bool Colour_Reached(engine::Color current, engine::Color target) {
    return std::fabs(current.r - target.r) <= COLOUR_TOLERANCE &&
           std::fabs(current.g - target.g) <= COLOUR_TOLERANCE &&
           std::fabs(current.b - target.b) <= COLOUR_TOLERANCE;
}

namespace {

bool Read_Number(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The end pointer must reach the end of the text, so "1.5x" fails; isfinite refuses "nan" and
    // "inf", which strtof accepts.
    return end == text.c_str() + text.size() && std::isfinite(out) && std::fabs(out) < 100;
}

// An empty list means a layer without dots, while nullopt means a malformed point, so callers must
// keep the two apart.
std::optional<std::vector<Vector2>> Read_Dots(const std::string& field) {
    std::vector<Vector2> dots;
    if (field == "-") return dots;
    for (const std::string& point : Split_Table_Fields(field, ' ')) {
        // Doubled spaces between points leave empty pieces, which are skipped.
        if (point.empty()) continue;
        const auto xy = Split_Table_Fields(point, ',');
        Vector2 p;
        if (xy.size() != 2 || !Read_Number(xy[0], p.x) || !Read_Number(xy[1], p.y))
            return std::nullopt;
        dots.push_back(p);
    }
    return dots;
}

std::optional<Face_Pack> Read_Pack(const Level_Table_Row& row) {
    if (row.size() != 7 || row[0].empty() || !Is_Entry_Name(row[1])) return std::nullopt;
    Face_Pack pack;
    pack.word = row[0];
    pack.picture = row[1];
    // The empty places are checked against this count of letters, not against the byte length of
    // the string.
    const size_t letters = Words_Completer_Rules::Letters_Of(pack.word).size();
    auto places = Words_Completer_Rules::Parse_Empty_Places(row[2], letters);
    if (letters < 2 || !places) return std::nullopt;
    pack.emptyPlaces = std::move(*places);
    int right = 0;
    for (const std::string& field : Split_Table_Fields(row[3], ',')) {
        Quiz_Option o;
        if (!Quiz_Rules::Read_Option(field, true, o)) return std::nullopt;
        right += o.isRightAnswer ? 1 : 0;
        pack.eyebrows.push_back(o);
    }
    // Exactly one option may be right, among two or three in all.
    if (right != 1 || pack.eyebrows.size() < 2 || pack.eyebrows.size() > 3) return std::nullopt;
    std::array<int, 3> counts{};
    for (size_t k = 0; k < 3; ++k) {
        auto dots = Read_Dots(row[4 + k]);
        if (!dots) return std::nullopt;
        pack.dots[k] = std::move(*dots);
        counts[k] = static_cast<int>(pack.dots[k].size());
    }
    if (!Connect_Dots_Rules::Layers_Can_Be_Drawn(counts)) return std::nullopt;
    return pack;
}

}  // namespace

std::optional<std::vector<Face_Pack>> Parse_Packs(const std::string& table) {
    std::vector<Face_Pack> packs;
    for (const Level_Table_Row& row : Level_Table_Rows(table)) {
        auto pack = Read_Pack(row);
        // One bad line drops the packs already read, so a table is used whole or not at all.
        if (!pack) {
            engine::Debug::LogError("face challenge: level line " + std::to_string(row.line) +
                                    " is not a pack");
            return std::nullopt;
        }
        packs.push_back(std::move(*pack));
    }
    if (packs.empty()) return std::nullopt;
    return packs;
}

}  // namespace rubo::Face_Challenge_Rules
