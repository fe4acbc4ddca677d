// The rules of the shadow cube that need no scene: what a release on the cube does, the face
// shown after a turn, the stars left after a wrong tap, the silhouette of a wrong face, the
// question a row of questions opens next and the bundle's question table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rubo {

struct Game_110_Rules {
    // A release nearer than this (world units) to its press is a tap.
    static constexpr float TAP_DISTANCE = 0.05f;
    // One right picture and at least one other to draw the wrong faces from.
    static constexpr size_t MIN_QUESTIONS = 2;
    static constexpr size_t MAX_QUESTIONS = 8;

    enum class Release { Tap, TurnLeft, TurnRight };
    // A release at world x `releasedX` after a press at `pressedX`: a tap, else a swipe to the
    // right turns the cube left and a swipe to the left turns it right.
    static Release Release_Of(float pressedX, float releasedX);
    // The face turned to the child after a quarter turn, from the last face back to 0 and
    // from 0 to the last face.
    static int Face_After_Turn(int face, int faceCount, bool turningRight);
    // A wrong tap costs a star, never the last one.
    static int16_t Stars_After_Wrong(int16_t stars) {
        return stars > 1 ? static_cast<int16_t>(stars - 1) : stars;
    }
    // One silhouette index other than `right` among `count` (>= 2), all equally likely, in
    // one draw (engine::Random).
    static int Draw_Other_Picture(int right, int count);
    // Question i may be opened when it is the first or question i - 1 is solved.
    static bool Is_Question_Open(int index, bool previousSolved) {
        return index == 0 || previousSolved;
    }
    // "Sprites/cat.png" -> "cat".
    static std::string Entry_Stem(const std::string& entry);

    // The question table: one picture name a line (its picture "Sprites/<name>.png"), from
    // MIN_QUESTIONS to MAX_QUESTIONS distinct entry names; empty when malformed.
    static std::optional<std::vector<std::string>> Parse_Questions(std::string_view text);
};

}  // namespace rubo
