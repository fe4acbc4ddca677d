// The letter snake's rules that need no scene: the board's geometry for a screen's aspect
// ratio and its wrap-around, the head's grid step, steering by quarter turns, the stars a
// level's health earns, the infinite mode's letter table, the level table of words, the
// letters of a word in reading order as they look inside the word, and the bounded search for
// a free place on the board.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace rubo {

// Sizes and bounds of the board for a screen whose width / height is `x`.
struct Snake_Board {
    float x = 16.0f / 9.0f;

    float width() const { return 13 * x; }     // spawn area: x in [-width, width]
    float heigth() const { return 3.5f * x; }  // spawn area: y in [-3.8x, heigth]
    float bottom() const { return -3.8f * x; }
    // The head's place after the wrap-around at the board's edges.
    engine::Vector2 Wrap(engine::Vector2 head) const;
    float HeadScale() const { return 0.735632f + 0.574713f * x; }
    float LocalScale() const { return 0.235632f + 0.574713f * x; }
    // A body segment's size in interface units; the board draws 50 of them to a world unit.
    float SegmentSize() const { return 10.6685f * x * x - 60.345f * x + 153.387f + 1; }
    float SegmentWorldSize() const { return SegmentSize() / 50; }
};

enum class Snake_Swipe { None, Left, Right, Up, Down };

// The head's direction and which turns it may take: only quarter turns, never back.
struct Snake_Steering {
    engine::Vector2 direction{1, 0};
    bool canGoUpAndDwon = true;
    bool canGoRightAndLeft = false;
    // Applies a swipe; true when the snake turned (it then makes one step at once).
    bool Turn(Snake_Swipe swipe);
};

// One level: three words, each with its picture.
struct Snake_Level {
    std::array<std::string, 3> words;
};

// What the free-place search keeps away from: a place and the distance to keep from it.
struct Snake_Occupant {
    engine::Vector2 position;
    float spacing = 0;
};

struct SnakeGame_Rules {
    static constexpr float GRID = 2;
    static constexpr float maxHealth = 12;
    static constexpr float maxTime = 60;
    static constexpr int MAX_ADDED_SEGMENTS = 30;
    static constexpr int START_LENGTH = 4;  // parts at start, head included
    static constexpr int MAX_LEVELS = 20;
    static constexpr int MAX_WORD_LETTERS = 12;
    // Draws of the free-place search before it settles for the roomiest place it drew.
    static constexpr int MAX_POSITION_DRAWS = 64;

    // The infinite mode's letters, in order.
    static const std::array<std::string, 28> arrayOfLetter;

    // 3 stars from 9 health, 2 from 6, 1 below.
    static int Stars_For(float health);
    // The head's next place: its coordinates taken to whole numbers (halves to even), plus one
    // grid step along the direction.
    static engine::Vector2 Step(engine::Vector2 head, engine::Vector2 direction);
    // The index after `counter` in the letter table, back to 0 after the last.
    static int Next_Letter(int counter);

    // One level a line, "word|word|word" (blank lines and "#" lines skipped). Empty when
    // malformed: not three words, an empty word or one longer than 12 letters, or no level
    // at all, or more than 20.
    static std::optional<std::vector<Snake_Level>> Parse_Levels(const std::string& text);

    // The letters of a word in reading order, each in the form it takes inside the word (the
    // joins to its neighbours kept with zero-width joiners), marks kept on their letter.
    static std::vector<std::string> Word_Letters(const std::string& word);

    // A whole-numbered place in the spawn area at least each occupant's spacing away from it.
    // `draw(lo, hi)` draws a number uniformly in [lo, hi]. After MAX_POSITION_DRAWS misses
    // (a crowded board) it returns the drawn place with the most room left.
    static engine::Vector2 Free_Position(const Snake_Board& board,
                                         const std::vector<Snake_Occupant>& occupants,
                                         const std::function<float(float, float)>& draw);
};

}  // namespace rubo
