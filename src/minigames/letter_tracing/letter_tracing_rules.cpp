/*
 * Turns a picture's pixels into lists of dots, then answers what the game asks about those lists
 * and their counts: outcome, stars, distance from the path and where the first stroke begins. It
 * also parses the letter table and works out the camera frame. Nothing is remembered between
 * calls, and unusable input gives an empty optional instead of a partial result. Dots, distances
 * and the camera frame share one coordinate system, with a pixel's column as x and its row as y.
 */
#include "minigames/letter_tracing/letter_tracing_rules.h"

#include <algorithm>
#include <limits>

#include "minigames/framework/level_table.h"

namespace rubo {

namespace {
bool Is(const engine::Color& c, float r, float g, float b) {
    return c.r == r && c.g == g && c.b == b && c.a == 1.0f;
}
}  // namespace

std::optional<Letter_Picture_Dots> Draw_Letter_Game_Rules::Scan_Letter_Picture(
    const engine::Texture2D& picture) {
    Letter_Picture_Dots dots;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y) {
            const engine::Color c = picture.GetPixel(x, y);
            const engine::Vector2 at{static_cast<float>(x), static_cast<float>(y)};
            if (Is(c, 0, 0, 0))
                dots.firstStage.push_back(at);
            else if (Is(c, 0, 0, 1))
                dots.secondStage.push_back(at);
            else if (Is(c, 1, 0, 0))
                dots.wrongSpots.push_back(at);
        }
    // The limit covers black and blue together: 200 and 56 make 256 and reject the picture. Red
    // dots do not count toward it.
    if (dots.firstStage.size() + dots.secondStage.size() > MAX_RIGHT_DOTS) return std::nullopt;
    return dots;
}

Draw_Letter_Game_Rules::Outcome Draw_Letter_Game_Rules::Evaluate(int rightTouched, int rightTotal,
                                                                 int wrongTouched) {
    // Loss is tested first, so counts that meet both conditions lose. With a total of 0 the result
    // is Lost even before a touch.
    if (wrongTouched >= rightTotal) return Outcome::Lost;
    if (rightTouched >= rightTotal) return Outcome::Won;
    return Outcome::Playing;
}

int Draw_Letter_Game_Rules::Stars_For(int wrongTouched, int rightTotal) {
    // For 12 right dots the bounds are 12 / 5 = 2 and 12 / 2 = 6: up to 2 errors give three stars,
    // 3 to 6 give two, 7 or more give one.
    if (wrongTouched <= rightTotal / 5) return 3;
    if (wrongTouched <= rightTotal / 2) return 2;
    return 1;
}

std::optional<std::vector<Letter_Entry>> Draw_Letter_Game_Rules::Parse_Letters(
    std::string_view text) {
    std::vector<Letter_Entry> letters;
    for (auto& row : Level_Table_Rows(text)) {
        if (row.size() != 3 || !Is_Entry_Name(row[0]) || row[1].empty() || row[2].empty())
            return std::nullopt;
        letters.push_back({row[0], row[1], row[2]});
    }
    if (letters.empty()) return std::nullopt;
    return letters;
}

Draw_Letter_Game_Rules::Camera_Frame Draw_Letter_Game_Rules::Frame_For(int width, int height) {
    // Pixels sit at whole coordinates from 0 to width - 1, so a 32 by 32 picture is centred at
    // 15.5, and its orthographic size is 16 + 2.5 = 18.5.
    const float centreX = static_cast<float>(width - 1) / 2;
    const float centreY = static_cast<float>(height - 1) / 2;
    return {{centreX, centreY}, static_cast<float>(std::max(width, height)) * 0.5f + 2.5f};
}

float Draw_Letter_Game_Rules::Distance_To_Path(engine::Vector2 at,
                                               const Letter_Picture_Dots& dots) {
    // Stays infinite when both stages are empty, so a picture without right dots has no point near
    // its path.
    float best = std::numeric_limits<float>::infinity();
    for (const auto* stage : {&dots.firstStage, &dots.secondStage})
        for (engine::Vector2 d : *stage) best = std::min(best, engine::Vector2::Distance(at, d));
    return best;
}

std::optional<Draw_Letter_Game_Rules::Stroke_Start> Draw_Letter_Game_Rules::First_Stroke_Start(
    const std::vector<engine::Vector2>& firstStage) {
    if (firstStage.empty()) return std::nullopt;
    auto start = std::max_element(
        firstStage.begin(), firstStage.end(), [](engine::Vector2 a, engine::Vector2 b) {
            // The largest x + y is the most top-right dot; on a tie the higher one wins, so (3, 5)
            // beats (4, 4).
            return a.x + a.y < b.x + b.y || (a.x + a.y == b.x + b.y && a.y < b.y);
        });
    std::vector<bool> used(firstStage.size(), false);
    size_t current = static_cast<size_t>(start - firstStage.begin());
    used[current] = true;
    constexpr int kSteps = 3;
    for (int step = 0; step < kSteps; ++step) {
        size_t next = current;
        float nearest = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < firstStage.size(); ++i) {
            if (used[i]) continue;
            const float d = engine::Vector2::Distance(firstStage[current], firstStage[i]);
            if (d < nearest) nearest = d, next = i;
        }
        // No unused dot is left, so a stroke of fewer than four dots ends the walk early.
        if (next == current) break;
        used[next] = true;
        current = next;
    }
    // Measured from the start to the last dot reached, not to the first neighbour, which evens out
    // the single-pixel steps of the grid.
    const engine::Vector2 toward = firstStage[current] - *start;
    const float length = toward.magnitude();
    return Stroke_Start{*start, length > 0 ? toward / length : engine::Vector2{0, -1}};
}

}  // namespace rubo
