/*
 * Moves the snake's head, steers it, and turns level text into words and words into letters. A
 * turn picks the direction, Step carries the head along it, and Wrap brings a head past the edge
 * back on the far side. Parse_Levels and Word_Letters share SplitLetters, so the length limit
 * counts the same letters that are later handed out. Snake_Steering holds the only state changed
 * here; the rest works from its arguments.
 */
#include "minigames/letter_snake/letter_snake_rules.h"

#include <cmath>
#include <limits>

#include "minigames/framework/level_table.h"

namespace rubo {

using engine::Vector2;

const std::array<std::string, 28> SnakeGame_Rules::arrayOfLetter = {
    "أ", "ب", "ش", "غ", "ظ", "ذ", "خ", "ث", "ت", "س", "ر", "ق", "ض", "ف ",
    "ع", "ص", "ن", "م", "ل", "ك", "ي", "ط", "ح", "ز", "و", "ه", "د", "ج"};

// Each re-entry point lies inside the opposite limit, so one wrap can't trigger the next test.
// With x = 2, a head at 31 is past 30 and returns at -27.8, short of the -30 limit.
Vector2 Snake_Board::Wrap(Vector2 head) const {
    if (head.x > 15 * x) head.x = -13.9f * x;
    if (head.x < -15 * x) head.x = 13.9f * x;
    if (head.y > 3.6f * x) head.y = -4.2f * x;
    if (head.y < -4.31f * x) head.y = 3.3f * x;
    return head;
}

// One flag is true at a time, so a swipe along the current axis, forward or back, is refused. Two
// accepted turns without a step between them could still reverse the snake.
bool Snake_Steering::Turn(Snake_Swipe swipe) {
    const bool horizontal = swipe == Snake_Swipe::Left || swipe == Snake_Swipe::Right;
    const bool vertical = swipe == Snake_Swipe::Up || swipe == Snake_Swipe::Down;
    if (horizontal && canGoRightAndLeft) {
        direction = {swipe == Snake_Swipe::Right ? 1.0f : -1.0f, 0};
        canGoUpAndDwon = true;
        canGoRightAndLeft = false;
        return true;
    }
    if (vertical && canGoUpAndDwon) {
        direction = {0, swipe == Snake_Swipe::Up ? 1.0f : -1.0f};
        canGoUpAndDwon = false;
        canGoRightAndLeft = true;
        return true;
    }
    return false;
}

int SnakeGame_Rules::Stars_For(float health) {
    if (health >= 9) return 3;
    if (health >= 6) return 2;
    return 1;
}

// Rounding both axes also clears the fractions Wrap leaves: -24.7 heading right becomes -25, then
// -23.
Vector2 SnakeGame_Rules::Step(Vector2 head, Vector2 direction) {
    // nearbyint rounds halves to even under the default rounding mode.
    return {std::nearbyint(head.x) + GRID * direction.x,
            std::nearbyint(head.y) + GRID * direction.y};
}

// A negative counter also gives 0, so -1 starts the table.
int SnakeGame_Rules::Next_Letter(int counter) {
    const int n = static_cast<int>(arrayOfLetter.size());
    return counter + 1 >= n || counter < 0 ? 0 : counter + 1;
}

namespace {

// One code point of `s` from `i` (advanced past it); malformed bytes read as themselves.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // The mask keeps the lead byte's payload bits. For D8 A8, 0xD8 & 0x1F is 0x18, and adding the
    // next six bits gives 0x0628.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    ++i;
    for (; extra > 0 && i < s.size(); --extra, ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

bool IsMark(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

enum class Joining { None, Right, Dual };

Joining JoiningOf(char32_t c) {
    switch (c) {
        case 0x0622:
        case 0x0623:
        case 0x0624:
        case 0x0625:
        case 0x0627:
        case 0x0629:
        case 0x062F:
        case 0x0630:
        case 0x0631:
        case 0x0632:
        case 0x0648:
        case 0x0671:
            return Joining::Right;
        case 0x0621:
            return Joining::None;
        default:
            break;
    }
    // The switch must run first: right-joining letters such as 0x0627 lie inside this range and
    // would otherwise count as Dual.
    if ((c >= 0x0626 && c <= 0x064A) || c == 0x0640) return Joining::Dual;
    return Joining::None;
}

// The word cut into letters: each letter's bytes with its marks, and its first code point.
struct Letter {
    std::string text;
    char32_t base = 0;
};

std::vector<Letter> SplitLetters(const std::string& word) {
    std::vector<Letter> letters;
    for (size_t i = 0; i < word.size();) {
        const size_t start = i;
        const char32_t cp = NextCodePoint(word, i);
        // A mark with no letter before it becomes an entry of its own, so no bytes are lost.
        if (IsMark(cp) && !letters.empty())
            letters.back().text += word.substr(start, i - start);
        else
            letters.push_back({word.substr(start, i - start), cp});
    }
    return letters;
}

}  // namespace

std::optional<std::vector<Snake_Level>> SnakeGame_Rules::Parse_Levels(const std::string& text) {
    std::vector<Snake_Level> levels;
    for (const auto& row : Level_Table_Rows(text)) {
        Snake_Level level;
        // Checked before the loop indexes the row; one bad row rejects the whole table.
        if (row.size() != level.words.size()) return std::nullopt;
        for (size_t w = 0; w < level.words.size(); ++w) {
            level.words[w] = row[w];
            const size_t letters = SplitLetters(level.words[w]).size();
            if (letters == 0 || letters > MAX_WORD_LETTERS) return std::nullopt;
        }
        levels.push_back(level);
        if (levels.size() > MAX_LEVELS) return std::nullopt;
    }
    if (levels.empty()) return std::nullopt;
    return levels;
}

// A join needs both sides to allow it. In "باب" the first letter gets a joiner after it, the alef
// one before it, and the last none, because alef doesn't join onward.
std::vector<std::string> SnakeGame_Rules::Word_Letters(const std::string& word) {
    static const std::string kJoiner = "\u200D";
    const std::vector<Letter> letters = SplitLetters(word);
    std::vector<std::string> out;
    for (size_t k = 0; k < letters.size(); ++k) {
        const Joining self = JoiningOf(letters[k].base);
        const bool joinsBefore =
            k > 0 && self != Joining::None && JoiningOf(letters[k - 1].base) == Joining::Dual;
        const bool joinsAfter = k + 1 < letters.size() && self == Joining::Dual &&
                                JoiningOf(letters[k + 1].base) != Joining::None;
        out.push_back((joinsBefore ? kJoiner : "") + letters[k].text + (joinsAfter ? kJoiner : ""));
    }
    return out;
}

Vector2 SnakeGame_Rules::Free_Position(const Snake_Board& board,
                                       const std::vector<Snake_Occupant>& occupants,
                                       const std::function<float(float, float)>& draw) {
    Vector2 roomiest;
    float mostRoom = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < MAX_POSITION_DRAWS; ++i) {
        const Vector2 p{std::trunc(draw(-board.width(), board.width())),
                        std::trunc(draw(board.bottom(), board.heigth()))};
        // The room of a place: how far it is beyond the nearest spacing it must keep.
        float room = std::numeric_limits<float>::infinity();
        for (const auto& o : occupants)
            room = std::min(room, (p - o.position).magnitude() - o.spacing);
        // The tightest occupant decides: margins of 2 and -1 give -1, a miss. With no occupants
        // room stays infinite and the first draw wins.
        if (room >= 0) return p;
        if (room > mostRoom) {
            mostRoom = room;
            roomiest = p;
        }
    }
    // Reached only when every draw missed, so this place is closer to some occupant than its
    // spacing.
    return roomiest;
}

}  // namespace rubo
