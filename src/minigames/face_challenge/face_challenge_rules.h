// The rules of the three-stage face challenge that need no scene: the stars by the time left,
// the clock's colour, when a colour change has arrived, and the level table.
//
// The level table ("Levels/levels.txt") holds one pack a line, fields separated by "|":
//
//   word | picture | empty places | eyebrows | outline dots | dots | dots
//
// the word to complete and its picture (a bundle picture name), the places left empty
// ("0-2"), the eyebrow options (picture names, the right one marked "+"), and the face's three
// dot layers ("x,y x,y ..." in world units, "-" for an empty layer).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "minigames/quiz_activities/quiz_rules.h"
#include "platform/engine/math.h"

namespace rubo {

struct Face_Pack {
    std::string word;
    std::string picture;
    std::vector<int> emptyPlaces;
    std::vector<Quiz_Option> eyebrows;
    std::array<std::vector<engine::Vector2>, 3> dots;
};

namespace Face_Challenge_Rules {

inline constexpr int TOTAL_TIME = 100;
// A colour change has arrived when every channel is this close to its target.
inline constexpr float COLOUR_TOLERANCE = 0.004f;

// 3 stars with more than half the time left, 2 with more than a quarter, else 1.
int Stars_For(float remainingTime, float totalTime);
// The clock's colour entry: 0 above one half, 1 above one quarter, else 2.
int Clock_Colour_Index(float fraction);
bool Colour_Reached(engine::Color current, engine::Color target);

// The packs of a table, or nothing when a line does not follow the form above, its word has
// fewer than two letters, an empty place lies outside the word, or its dot layers cannot be
// drawn (Connect_Dots_Rules::Layers_Can_Be_Drawn).
std::optional<std::vector<Face_Pack>> Parse_Packs(const std::string& table);

}  // namespace Face_Challenge_Rules

}  // namespace rubo
