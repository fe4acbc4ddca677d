/*
 * Works on frequencies as strings with one digit per point, '0' to '4' for the heights -2 to 2, so
 * that targets from the level table, random targets and slider values can be compared character by
 * character. Nothing is stored between calls: lengths, counts and seconds come in as arguments,
 * and the difficulty step writes its results back through references.
 */
#include "minigames/frequency_tuning/frequency_tuning_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

// All or nothing: a single bad row refuses the whole table. "2|04" passes, while "2|4" fails for
// having one digit for two points and "1|5" for a digit above 4.
std::optional<std::vector<Game_000260_Level>> Frequency_Tuning_Rules::Parse_Levels(
    const std::string& text) {
    std::vector<Game_000260_Level> levels;
    for (const auto& row : Level_Table_Rows(text)) {
        Game_000260_Level level;
        if (row.empty() || row.size() > 2 || !Parse_Table_Int(row[0], level.points) ||
            level.points < 1 || level.points > MAX_POINTS)
            return std::nullopt;
        if (row.size() == 2) {
            level.target = row[1];
            if (level.target.size() != static_cast<size_t>(level.points)) return std::nullopt;
            for (char c : level.target)
                if (c < '0' || c > '0' + MAX_DIGIT) return std::nullopt;
        }
        levels.push_back(level);
    }
    if (levels.empty()) return std::nullopt;
    return levels;
}

int Frequency_Tuning_Rules::Distance(const std::string& target, const std::string& written) {
    int distance = 0;
    for (size_t i = 0; i < std::max(target.size(), written.size()); ++i) {
        // "40" against "4" is 0 for the first point and 4 for the missing one.
        if (i >= target.size() || i >= written.size()) {
            distance += MAX_DIGIT;
            continue;
        }
        distance += std::abs(target[i] - written[i]);
    }
    return distance;
}

float Frequency_Tuning_Rules::Music_Volume(int distance, int length) {
    if (distance <= 0) return 1;
    if (distance < length) return 0.5f;
    if (distance < 2 * length) return 0.3f;
    return 0.1f;
}

std::string Frequency_Tuning_Rules::Generate_Frequency(int length, const std::string& written) {
    std::string f;
    // Draws whole strings until one differs from written. When written is empty, length has to be
    // at least 1, or the loop could draw nothing but the same empty string.
    do {
        f.clear();
        for (int i = 0; i < length; ++i)
            f += static_cast<char>('0' + engine::Random::Range(0, MAX_DIGIT + 1));
    } while (f == written);
    return f;
}

std::string Frequency_Tuning_Rules::Written_Frequency(const std::vector<float>& values) {
    std::string f;
    for (float v : values) {
        // Rounded before the shift, so 1.6 becomes 2 and then digit 4; the clamp keeps values out
        // of range on a valid digit.
        const int digit = std::clamp(static_cast<int>(std::lround(v)) + 2, 0, MAX_DIGIT);
        f += static_cast<char>('0' + digit);
    }
    return f;
}

void Frequency_Tuning_Rules::Difficulty_Step(int solvedPatternCount, int& frequencyLengh,
                                             float& seconds) {
    // Below 4 matches the length is left as the caller had it.
    if (solvedPatternCount > 20)
        frequencyLengh = 4;
    else if (solvedPatternCount >= 11)
        frequencyLengh = 3;
    else if (solvedPatternCount >= 4)
        frequencyLengh = 2;
    if (seconds > 2) seconds -= 0.2f;
}

std::vector<engine::Vector2> Frequency_Tuning_Rules::Curve_Through(
    const std::vector<engine::Vector2>& points, int samplesPerSegment) {
    std::vector<engine::Vector2> out;
    if (points.size() < 2 || samplesPerSegment < 1) return points;
    // Indexes past either end repeat the end point, which gives the first and last segments the
    // outer neighbours the formula needs.
    auto at = [&](int i) {
        return points[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(points.size()) - 1))];
    };
    for (int seg = 0; seg + 1 < static_cast<int>(points.size()); ++seg) {
        const engine::Vector2 p0 = at(seg - 1), p1 = at(seg), p2 = at(seg + 1), p3 = at(seg + 2);
        // Stops short of t = 1, since that point is the next segment's t = 0; this way no joint is
        // doubled, and only the very last point has to be added after the loops.
        for (int k = 0; k < samplesPerSegment; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(samplesPerSegment);
            const float t2 = t * t, t3 = t2 * t;
            // Catmull-Rom: through p1 at t = 0 and p2 at t = 1.
            out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                           (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                          0.5f);
        }
    }
    out.push_back(points.back());
    return out;
}

}  // namespace rubo
