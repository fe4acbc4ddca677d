// The rules of the quiz items that need no scene: the question table of a bundle, where the
// match activity puts its right column, and the pairing rule of a line drawn between two match
// items.
//
// A question table ("Levels/questions.txt") holds one question a line, fields separated by "|":
//
//   selection | instruction | +right | other | other      (2 to 4 options, one marked "+")
//   slide     | instruction | +right | other | other      (2 to 3 options, one marked "+")
//   match     | instruction | left=right | left=right    (2 to 4 pairs)
//   like      | instruction | card | card | card         (2 to 4 cards, none marked)
//
// Options and cards name pictures of the bundle ("apple" is "Sprites/apple.png"); names are
// lower-case letters, digits and "_".
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math.h"

namespace rubo {

enum class Quiz_Kind { Selection, Slide, Match, Like };

struct Quiz_Option {
    std::string picture;
    bool isRightAnswer = false;
};

struct Quiz_Question {
    Quiz_Kind kind = Quiz_Kind::Selection;
    std::string instruction;
    std::vector<Quiz_Option> options;                        // selection, slide, like
    std::vector<std::pair<std::string, std::string>> pairs;  // match: left, right
};

namespace Quiz_Rules {

inline constexpr size_t MAX_QUESTIONS = 20;

// The questions of a table, or nothing when a line does not follow the form above (or the
// table holds no question, or more than MAX_QUESTIONS).
std::optional<std::vector<Quiz_Question>> Parse_Questions(const std::string& table);

// An answer field: a picture name, marked right by a leading "+" where `marksAllowed`; false
// when the name is no entry name.
bool Read_Option(const std::string& field, bool marksAllowed, Quiz_Option& out);

// The bundle entry of a picture name ("Sprites/apple.png").
std::string Picture_Entry(const std::string& name);

// The row of the right column that shows the partner of left item `left`, for `count` pairs:
// each partner one row further down (the last on the first row), so that no pair lies straight
// across.
int Right_Row_Of(int left, int count);
// The match table of `count` pairs: entry i holds in y the row of left item i's partner.
std::vector<engine::Vector2> Right_Answers(int count);

// Whether a line between match items named `aName` and `bName` (their indexes in their columns
// as decimal numbers), `aIsLeft` telling which of the two is the left one, makes a right pair by
// `rightAnswers`. A name that is no index of the table makes a wrong pair.
bool Is_Right_Pair(const std::vector<engine::Vector2>& rightAnswers, const std::string& aName,
                   bool aIsLeft, const std::string& bName);

}  // namespace Quiz_Rules

}  // namespace rubo
