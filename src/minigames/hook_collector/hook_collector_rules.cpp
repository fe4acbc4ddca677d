/*
 * Checks the game's text tables and works out the numbers play depends on, without touching a
 * scene. Parsing is all or nothing: one bad row makes the whole result empty. Kinds have to be
 * parsed first, since their count bounds the entries a level may name. Strict_Entries vets a
 * sequence at load, while the later helpers reread the same dash text through the lenient
 * Sequence_Entries. No state is kept between calls; Speed_Up changes just the pace it is given.
 */
#include "minigames/hook_collector/hook_collector_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

namespace {

// The number has to fill the whole text, so "2.5" passes and "2.5x" does not. A parsed NaN fails
// the range comparisons too.
bool Parse_Weight(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0.5f && out <= 5;
}

// The entries of a sequence as written: whole numbers only, each below `kindCount`, no repeat.
std::optional<std::vector<int>> Strict_Entries(const std::string& sequence, int kindCount) {
    std::vector<int> kinds;
    std::set<int> seen;
    for (const std::string& field : Split_Table_Fields(sequence, '-')) {
        int kind = 0;
        // insert is reached just for a kind in range and refuses one seen before, so "0-2-0" fails
        // at its last entry.
        if (!Parse_Table_Int(field, kind) || kind < 0 || kind >= kindCount ||
            !seen.insert(kind).second)
            return std::nullopt;
        kinds.push_back(kind);
    }
    return kinds;
}

}  // namespace

std::optional<std::vector<Hook_Kind>> Hook_Collector_Rules::Parse_Kinds(const std::string& text) {
    std::vector<Hook_Kind> kinds;
    for (const auto& row : Level_Table_Rows(text)) {
        Hook_Kind kind;
        if (row.size() != 2 || !Parse_Weight(row[0], kind.weight) || row[1].empty())
            return std::nullopt;
        kind.name = row[1];
        kinds.push_back(kind);
    }
    if (kinds.size() < 3) return std::nullopt;
    return kinds;
}

std::optional<std::vector<Hook_Level>> Hook_Collector_Rules::Parse_Levels(const std::string& text,
                                                                          int kindCount) {
    std::vector<Hook_Level> levels;
    for (const auto& row : Level_Table_Rows(text)) {
        Hook_Level level;
        if (row.size() != 2 || !Parse_Table_Int(row[1], level.obstacles) || level.obstacles < 0 ||
            level.obstacles > MAX_OBSTACLES)
            return std::nullopt;
        auto kinds = Strict_Entries(row[0], kindCount);
        if (!kinds || kinds->empty() || kinds->size() > MAX_ITEMS) return std::nullopt;
        level.sequence = row[0];
        levels.push_back(level);
    }
    if (levels.empty()) return std::nullopt;
    return levels;
}

std::vector<int> Hook_Collector_Rules::Sequence_Entries(const std::string& sequence) {
    std::vector<int> kinds;
    for (const std::string& field : Split_Table_Fields(sequence, '-')) {
        int kind = 0;
        if (Parse_Table_Int(field, kind)) kinds.push_back(kind);
    }
    return kinds;
}

bool Hook_Collector_Rules::Sequence_Holds(const std::string& sequence, int kind) {
    const auto kinds = Sequence_Entries(sequence);
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::string Hook_Collector_Rules::Without_First_Entry(const std::string& sequence) {
    const size_t dash = sequence.find('-');
    return dash == std::string::npos ? std::string() : sequence.substr(dash + 1);
}

std::string Hook_Collector_Rules::With_Entry(const std::string& sequence, int kind) {
    // An empty sequence gets no dash, so adding 3 makes "3" and not "-3".
    return sequence.empty() ? std::to_string(kind) : sequence + "-" + std::to_string(kind);
}

std::optional<int> Hook_Collector_Rules::Draw_Kind_Not_In(const std::string& sequence,
                                                          int kindCount) {
    // "0-2" with four kinds leaves 1 and 3. Listing the free kinds first takes a single draw,
    // however few are left.
    std::vector<int> free;
    for (int kind = 0; kind < kindCount; ++kind)
        if (!Sequence_Holds(sequence, kind)) free.push_back(kind);
    if (free.empty()) return std::nullopt;
    return free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

std::optional<float> Hook_Collector_Rules::Hook_Angle(engine::Vector2 pivot, engine::Vector2 tap) {
    const float a = std::fabs(pivot.y - tap.y);
    const float b = (tap - pivot).magnitude();
    if (b < 1e-4f) return std::nullopt;
    // The height over the distance is the cosine of the angle from straight down: a tap 3 right
    // and 4 below gives 4 / 5, about 36.9 degrees, and one 3 left gives 323.1. The clamp keeps a
    // ratio rounded above 1 from turning acos into NaN.
    const float theta = std::acos(std::clamp(a / b, 0.0f, 1.0f)) * 57.29578f;
    return tap.x >= pivot.x ? theta : 360 - theta;
}

bool Hook_Collector_Rules::Swing_Out_Of_Range(float zDegrees) {
    const float z = std::fabs(zDegrees);
    return z > 70 && z < 290;
}

int Hook_Collector_Rules::Swing_Sense_Back(float zDegrees) {
    // Past the right turning point (70) the hook swings back clockwise, past the left one
    // (290) counter-clockwise.
    return std::fabs(zDegrees) < 180 ? -1 : 1;
}

int Hook_Collector_Rules::Stars_For(float totalTime, int wantedItems) {
    // 90 seconds over 4 items average 22.5 and give 3 stars. The floor of one item keeps a zero
    // count from dividing.
    const float average = totalTime / static_cast<float>(std::max(1, wantedItems));
    if (average >= 20) return 3;
    if (average >= 10) return 2;
    return 1;
}

int Hook_Collector_Rules::Score_Increment(float timerLeft, int collectedCount) {
    // Fractions of a second are cut off: 12.7 seconds left with 3 items collected give 12 + 3 +
    // 100 = 115.
    return static_cast<int>(std::max(0.0f, timerLeft)) + collectedCount + 100;
}

bool Hook_Collector_Rules::Speed_Up(Hook_Pace& pace, int collectedCount) {
    // The target is matched exactly, so the caller has to ask at each new count; a count already
    // past the target does not match. From the default of 2, the targets 2 to 19 speed up once
    // each, 18 times in all.
    if (collectedCount != pace.diffIncTarget || pace.diffIncTarget >= MAX_SPEED_UPS_AT)
        return false;
    pace.diffIncTarget = collectedCount + 1;
    pace.timeScale += 0.1f;
    if (pace.obstaclesLength < MAX_OBSTACLES) ++pace.obstaclesLength;
    return true;
}

engine::Vector2 Hook_Collector_Rules::Free_Position(
    const std::function<engine::Vector2()>& draw, const std::vector<engine::Vector2>& taken,
    float minDistance, const std::function<bool(engine::Vector2)>& reachable) {
    engine::Vector2 best;
    float bestGap = -1;
    bool haveBest = false;
    for (int i = 0; i < POSITION_DRAWS; ++i) {
        const engine::Vector2 p = draw();
        const bool inReach = !reachable || reachable(p);
        // With nothing taken the gap stays infinite, so the first point in reach is returned.
        float gap = std::numeric_limits<float>::infinity();
        for (const engine::Vector2& t : taken) gap = std::min(gap, (p - t).magnitude());
        if (inReach && gap >= minDistance) return p;
        // Out of reach only counts while nothing in reach was drawn.
        const float score = inReach ? gap : -1;
        // An out-of-reach point scores -1 and stays best just until a point in reach, whose gap is
        // 0 or more, beats it.
        if (!haveBest || score > bestGap) {
            best = p;
            bestGap = score;
            haveBest = true;
        }
    }
    return best;
}

}  // namespace rubo
