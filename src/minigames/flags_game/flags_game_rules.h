// The flags and capitals game's rules that need no scene: the country table, the three
// answers of a question and its stars, the colour buttons of a flag, the colouring of its
// parts, the step after a country's last phase, and how far the menu's plane has come.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace rubo::flags_game {

struct Country {
    std::string name;         // in Arabic
    std::string capital;      // in Arabic
    std::string voice;        // clip name prefix: <voice>_name and <voice>_capital
    bool vertical = true;     // stripes side by side (else one above the other)
    std::string combination;  // palette index of each part, in part order (2 to 4 digits)
    std::string monument;     // the picture entry shown beside the country
    engine::Vector2 mapPosition;
};

struct Countries_Table {
    std::vector<engine::Color> palette;  // at most 10 colours
    std::vector<Country> countries;      // at least 3
};

// "palette|#RRGGBB|..." then one line a country:
// "name|capital|voice|v or h|combination|monument entry|x|y". Comments start with #.
// Empty (logged) when malformed: fewer than 3 countries, a part index outside the palette, a
// combination of other than 2 to 4 parts, more than 64 countries.
std::optional<Countries_Table> Parse_Countries(const std::string& text);

// Three distinct indices of a list of `listSize` (at least 3) drawn at random; when
// `correct` is not among them it replaces one of the three chosen at random.
std::array<int, 3> Draw_Answers(int listSize, int correct);

// One question: each answer takes one press; a wrong press costs a star.
class Question {
public:
    enum class Outcome { Ignored, Wrong, Right };
    Outcome Press(int answerSlot, bool isCorrect);
    int starsCount() const { return starsCount_; }
    bool answered() const { return answered_; }

private:
    int starsCount_ = 3;
    bool answered_ = false;
    std::array<bool, 3> pressed_{};
};

// The four colour buttons' palette indices for a flag's combination: the combination's own
// digits, topped up with colours it does not use, in random order.
std::vector<int> Color_Button_Indices(const std::string& combination, int paletteSize);

// The colouring of one flag: the colour picked and the parts painted so far.
class Flag_Colouring {
public:
    explicit Flag_Colouring(std::string combination);
    // False (nothing happens) when the same colour as the last pick is picked again.
    bool Pick_Color(int paletteIndex);
    bool Has_Picked_Color() const { return pendingColor_; }
    // Paints `part` with the picked colour and uses the pick up. True when the flag is now
    // coloured as it should be.
    bool Paint(int part);
    const std::string& selectedCombination() const { return selected_; }
    int selectedIndex() const { return selectedIndex_; }

private:
    std::string combination_;
    std::string selected_;
    int selectedIndex_ = 255;
    bool pendingColor_ = false;
};

// After a country's three phases: the next country's phase A, or the end of the game.
struct Next_Country {
    uint8_t levelIndex = 0;
    bool finished = false;
};
Next_Country After_Last_Phase(uint8_t levelIndex, int countryCount);

// The countries the child has reached: for every country e from 1 on, whether country e - 1
// holds a stored result; their count is how far the plane has come.
int Reached_Countries(const std::vector<bool>& hasResult);

}  // namespace rubo::flags_game
