// The rules of the balloon game that need no scene: its level table, the stars a level earns
// by the mistakes made, and where the pictures of a round go on the board.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace rubo {

struct Balloon_Level {
    int balloons = 0;  // pictures to pop
    int others = 0;    // pictures not to touch
};

struct Balloon_Pop_Rules {
    static constexpr int MISTAKES_TO_LOSE = 3;
    static constexpr int MAX_PICTURES = 10;  // slots on the board
    static constexpr float INFINITE_RUN_SECONDS = 30;

    // One level a line: "balloons|others" (blank lines and "#" lines skipped). Empty when the
    // table is malformed: a bad line, counts outside 1..10 balloons and 0..9 others, more than
    // ten pictures, or no level at all.
    static std::optional<std::vector<Balloon_Level>> Parse_Levels(const std::string& text);

    // 3 stars without a mistake, 2 with one, 1 with two.
    static int Stars_For(int mistakes);

    // The board positions of a round's pictures, `count` distinct slots chosen with the
    // engine's seeded random generator.
    static std::vector<engine::Vector2> Board_Slots(int count);
};

}  // namespace rubo
