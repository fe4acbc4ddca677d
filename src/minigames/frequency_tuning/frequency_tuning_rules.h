// The rules of the tuning game that need no scene: its level table, how far the child's
// frequency is from the target and how loud the music plays for it, the infinite run's
// difficulty, new targets, and the smooth curve drawn through a line's points.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace rubo {

// One level: its points (and sliders), and its fixed target ("" for a random one).
struct Game_000260_Level {
    int points = 1;
    std::string target;
};

struct Frequency_Tuning_Rules {
    static constexpr int MAX_POINTS = 4;
    static constexpr int MAX_DIGIT = 4;  // digit d stands for the height d - 2

    // One level a line: "points" or "points|target" ("1|4"): 1 to MAX_POINTS points, a target
    // of one digit 0 to 4 per point. Empty when a line is malformed or there is no level.
    static std::optional<std::vector<Game_000260_Level>> Parse_Levels(const std::string& text);

    // The sum over the points of the digits' differences; the longer string's extra points
    // count as far as they can be.
    static int Distance(const std::string& target, const std::string& written);
    // The music's volume for `distance` with `length` points: 1 on a match, 0.5 under
    // `length`, 0.3 under twice `length`, else 0.1.
    static float Music_Volume(int distance, int length);

    // A random frequency of `length` digits that differs from `written`.
    static std::string Generate_Frequency(int length, const std::string& written);
    // The digits of slider values -2 to 2 (each value + 2).
    static std::string Written_Frequency(const std::vector<float>& values);

    // One difficulty step after a match: the points for `solvedPatternCount` matches (2 from
    // 4, 3 from 11, 4 above 20; as they were up to 3), the seconds per target 0.2 shorter
    // while above 2.
    static void Difficulty_Step(int solvedPatternCount, int& frequencyLengh, float& seconds);

    // `samplesPerSegment` points on each segment of a smooth curve through `points` (ordered
    // by x), the last point included.
    static std::vector<engine::Vector2> Curve_Through(const std::vector<engine::Vector2>& points,
                                                      int samplesPerSegment);
};

}  // namespace rubo
