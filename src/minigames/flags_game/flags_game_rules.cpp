/*
 * Holds the game's decisions as plain data and indices, so the scene code only has to display
 * them. Parse_Countries turns the text into a checked table, and the other functions lean on its
 * limits: at least three countries for a draw, and single-digit palette indices for a combination.
 * The colouring works in pairs of calls, in which Pick_Color arms one colour and Paint spends it.
 * Randomness comes from the engine, with ranges whose upper bound is excluded.
 */
#include "minigames/flags_game/flags_game_rules.h"

#include <algorithm>

#include "minigames/framework/level_table.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace rubo::flags_game {

namespace {

// "#FF8000" gives red 1, green 128 / 255 or about 0.5, blue 0, and alpha fixed at 1. A pair that
// stoi cannot read becomes -1, which rejects the whole colour.
std::optional<engine::Color> ParseColor(const std::string& hex) {
    if (hex.size() != 7 || hex[0] != '#') return std::nullopt;
    auto byte = [&](int i) -> int {
        try {
            return std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16);
        } catch (...) {
            return -1;
        }
    };
    int r = byte(0), g = byte(1), b = byte(2);
    if (r < 0 || g < 0 || b < 0) return std::nullopt;
    return engine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

std::optional<float> ParseFloat(const std::string& s) {
    try {
        size_t used = 0;
        float v = std::stof(s, &used);
        // stof stops quietly at the first character it cannot use, so "12px" would read as 12;
        // comparing the length used rejects it.
        if (used != s.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

constexpr size_t kMaxCountries = 64;

}  // namespace

std::optional<Countries_Table> Parse_Countries(const std::string& text) {
    Countries_Table t;
    int lineNo = 0;
    auto fail = [&](const std::string& why) -> std::optional<Countries_Table> {
        engine::Debug::LogError("flags game: countries line " + std::to_string(lineNo) + ": " +
                                why);
        return std::nullopt;
    };
    for (const auto& f : Level_Table_Rows(text)) {
        lineNo = f.line;
        if (f[0] == "palette") {
            // The tag counts as a field, so 3 to 11 fields mean 2 to 10 colours. Ten is the limit
            // because a combination names each colour with one digit.
            if (f.size() < 3 || f.size() > 11) return fail("a palette of 2 to 10 colours");
            t.palette.clear();
            for (size_t i = 1; i < f.size(); ++i) {
                auto c = ParseColor(f[i]);
                if (!c) return fail("bad colour " + f[i]);
                t.palette.push_back(*c);
            }
            continue;
        }
        if (f.size() != 8) return fail("8 fields expected");
        Country c;
        c.name = f[0];
        c.capital = f[1];
        c.voice = f[2];
        if (f[3] != "v" && f[3] != "h") return fail("stripes are v or h");
        c.vertical = f[3] == "v";
        c.combination = f[4];
        if (c.combination.size() < 2 || c.combination.size() > 4) return fail("2 to 4 parts");
        // Digits are checked against the palette read so far, so the palette row must come before
        // the countries.
        for (char d : c.combination)
            if (d < '0' || d > '9' || static_cast<size_t>(d - '0') >= t.palette.size())
                return fail("part colour outside the palette");
        c.monument = f[5];
        auto x = ParseFloat(f[6]), y = ParseFloat(f[7]);
        if (!x || !y) return fail("bad map position");
        c.mapPosition = {*x, *y};
        if (c.name.empty() || c.capital.empty()) return fail("a name and a capital");
        t.countries.push_back(c);
        if (t.countries.size() > kMaxCountries) return fail("too many countries");
    }
    // Draw_Answers fills three slots with different countries, which takes at least three of them.
    if (t.countries.size() < 3) return fail("at least 3 countries");
    // The colour buttons need four distinct colours besides a flag's own.
    if (t.palette.size() < 4) return fail("at least 4 colours");
    return t;
}

// A partial shuffle: each round swaps a random remaining index into place i, so no index is drawn
// twice. With 5 entries and a draw of {3, 0, 4}, a correct index of 1 overwrites one random slot,
// for example giving {3, 0, 1}. The three stay distinct, as the correct index is added only when
// absent.
std::array<int, 3> Draw_Answers(int listSize, int correct) {
    std::vector<int> all(static_cast<size_t>(listSize));
    for (int i = 0; i < listSize; ++i) all[static_cast<size_t>(i)] = i;
    std::array<int, 3> out{};
    for (int i = 0; i < 3; ++i) {
        int pick = engine::Random::Range(i, listSize);
        std::swap(all[static_cast<size_t>(i)], all[static_cast<size_t>(pick)]);
        out[static_cast<size_t>(i)] = all[static_cast<size_t>(i)];
    }
    if (std::find(out.begin(), out.end(), correct) == out.end())
        out[static_cast<size_t>(engine::Random::Range(0, 3))] = correct;
    return out;
}

// A wrong press leaves the question open, so the other answers can still be tried; a right one
// closes it for good.
Question::Outcome Question::Press(int answerSlot, bool isCorrect) {
    if (answered_ || answerSlot < 0 || answerSlot > 2 || pressed_[static_cast<size_t>(answerSlot)])
        return Outcome::Ignored;
    pressed_[static_cast<size_t>(answerSlot)] = true;
    if (isCorrect) {
        answered_ = true;
        return Outcome::Right;
    }
    if (starsCount_ > 0) --starsCount_;
    return Outcome::Wrong;
}

std::vector<int> Color_Button_Indices(const std::string& combination, int paletteSize) {
    std::string colours = combination;
    // "01" with 5 colours may grow to "013" and then "0134". Repeats in the combination are kept,
    // so "0101" already fills four buttons and gets no extra colour.
    while (colours.size() <= 3) {
        std::vector<int> unused;
        for (int p = 0; p < paletteSize && p < 10; ++p)
            if (colours.find(static_cast<char>('0' + p)) == std::string::npos) unused.push_back(p);
        if (unused.empty()) break;
        colours += static_cast<char>(
            '0' +
            unused[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unused.size())))]);
    }
    std::vector<int> order;
    // Drawing and erasing one entry at a time shuffles the buttons, so their order does not give
    // away the combination.
    while (!colours.empty()) {
        int pick = engine::Random::Range(0, static_cast<int>(colours.size()));
        order.push_back(colours[static_cast<size_t>(pick)] - '0');
        colours.erase(static_cast<size_t>(pick), 1);
    }
    return order;
}

Flag_Colouring::Flag_Colouring(std::string combination)
    : combination_(std::move(combination)), selected_(combination_.size(), 'x') {}

bool Flag_Colouring::Pick_Color(int paletteIndex) {
    // Painting leaves selectedIndex_ as it is, so the same colour can be picked again only after
    // another one. The starting 255 lies outside any palette, so the first pick is accepted.
    if (paletteIndex == selectedIndex_) return false;
    selectedIndex_ = paletteIndex;
    pendingColor_ = true;
    return true;
}

bool Flag_Colouring::Paint(int part) {
    if (!pendingColor_ || part < 0 || part >= static_cast<int>(selected_.size())) return false;
    selected_[static_cast<size_t>(part)] = static_cast<char>('0' + selectedIndex_);
    pendingColor_ = false;
    // For "010", painting the parts in order gives "0xx", "01x" and then "010", which returns
    // true. A wrong part can simply be painted over.
    return selected_ == combination_;
}

Next_Country After_Last_Phase(uint8_t levelIndex, int countryCount) {
    Next_Country n;
    n.levelIndex = static_cast<uint8_t>(levelIndex + 1);
    // The index is not wrapped here: with 5 countries, 4 gives 5 and finished, and the caller
    // returns it to 0.
    n.finished = n.levelIndex >= countryCount;
    return n;
}

int Reached_Countries(const std::vector<bool>& hasResult) {
    int reached = 0;
    // A result for the last country adds nothing, as no country follows it: {true, true, true}
    // gives 2.
    for (size_t e = 1; e < hasResult.size(); ++e)
        if (hasResult[e - 1]) ++reached;
    return reached;
}

}  // namespace rubo::flags_game
