/*
 * Makes and judges the numbers of the equations game without holding any state: the caller keeps
 * an Equations_Progress and passes it in. Increase_Eq_Solved moves that progress on, and its
 * fields then feed Generate_Equation and Generate_List, whose numbers in turn feed
 * Missing_Comparison_Number. The texts are written to be read from the right, and
 * Value_Read_From_The_Right reads them the same way, so that Parse_Levels can hold each answer of
 * a level table against its text.
 */
#include "minigames/equations/equations_rules.h"

#include <algorithm>
#include <cctype>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

using engine::Random;

void Equations_Rules::Increase_Eq_Solved(Equations_Progress& p) {
    ++p.equationSolved;
    ++p.minValue;
    ++p.maxValue;
    // The table comes last, so a reset overrides the step just made: the 14th question raises the
    // range to 14..17, then the table sets it to 4..8.
    Level_Manager(p);
}

void Equations_Rules::Level_Manager(Equations_Progress& p) {
    auto reset = [&p] {
        p.minValue = 4;
        p.maxValue = 8;
    };
    // The cases match exact counts and change only some fields; the rest carry over until a later
    // case, so the count has to rise one by one.
    switch (p.equationSolved) {
        case 0:
            p.level = 0;
            p.blockslength = 2;
            break;
        case 3:
            p.blockslength = 3;
            break;
        case 5:
            p.level = 1;
            break;
        case 14:
        case 46:
            reset();
            break;
        case 15:
            p.level = 2;
            break;
        case 20:
            p.level = 3;
            break;
        // No reset comes with this kind, so its products start from the range grown since 14
        // solved: 4 + 13 = 17 up to 8 + 13 = 21, exclusive.
        case 27:
            p.level = 4;
            break;
        case 29:
            p.blockslength = 4;
            break;
        case 36:
            p.level = 5;
            reset();
            break;
        case 56:
            p.level = 6;
            reset();
            break;
        case 61:
            p.blockslength = 5;
            break;
        case 66:
            p.level = 7;
            reset();
            break;
        case 125:
            p.blockslength = 6;
            break;
        case 140:
            p.blockslength = 7;
            break;
        default:
            break;
    }
}

std::optional<Equations_Question> Equations_Rules::Generate_Equation(int level, int minValue,
                                                                     int maxValue) {
    // Three numbers are drawn even when a kind uses two; dropping one would shift what the seeded
    // generator gives afterwards.
    const int a = Random::Range(minValue, maxValue);
    const int b = Random::Range(minValue, maxValue);
    const int c = Random::Range(minValue, maxValue);
    const std::string A = std::to_string(a), B = std::to_string(b), C = std::to_string(c);
    switch (level) {
        case 0:
            return Equations_Question{a + b, A + " + " + B};
        case 1: {
            // Division by 3 keeps the number taken away below a: with a range of 5 to 8, d is 1
            // and a is 5 to 7, so a = 6 gives "1 - 6", read from the right as 6 - 1 = 5.
            const int d = Random::Range(minValue / 3, maxValue / 3);
            return Equations_Question{a - d, std::to_string(d) + " - " + A};
        }
        case 2:
            return Equations_Question{a + b + c, A + " + " + B + " + " + C};
        case 3:
            return Equations_Question{a + b - c, C + "-" + A + "+" + B};
        case 4:
            return Equations_Question{a * b, A + "x  " + B};
        case 5:
            return Equations_Question{a * b + c, C + " + " + A + " x " + B};
        case 6:
            return Equations_Question{a * b - c, C + " - " + A + " x " + B};
        case 7:
            return Equations_Question{a * b * c, A + " x " + B + " x " + C};
        default:
            return std::nullopt;
    }
}

std::vector<int> Equations_Rules::Qualifying_Numbers(int rightAnswer) {
    std::vector<int> out;
    for (int k = LOWEST_OFFSET; k <= HIGHEST_OFFSET; ++k) {
        const int n = rightAnswer + k;
        // An answer of 2 leaves 0, 1, 3, 4, 5 and 6; from 6 upward all ten offsets qualify; at -5
        // or less none does.
        if (n >= 0 && n != rightAnswer) out.push_back(n);
    }
    return out;
}

std::vector<int> Equations_Rules::Generate_List(int rightAnswer, int blockslength,
                                                int& rightIndex) {
    // Drawn from what qualifies, without repeats: a draw that redid its pick until a new
    // number came would never end once every qualifying number is taken.
    std::vector<int> pool = Qualifying_Numbers(rightAnswer);
    std::vector<int> nums;
    const size_t count = static_cast<size_t>(std::clamp(blockslength, 1, 1 << 16));
    while (nums.size() < count && !pool.empty()) {
        const size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())));
        nums.push_back(pool[pick]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    // An empty pool still has to yield the answer, as the index drawn below needs at least one
    // entry.
    if (nums.empty()) nums.push_back(rightAnswer);
    rightIndex = Random::Range(0, static_cast<int>(nums.size()));
    // The answer replaces one drawn number instead of being added, so the count stays: 3
    // suggestions are the answer and two others.
    nums[static_cast<size_t>(rightIndex)] = rightAnswer;
    return nums;
}

int Equations_Rules::Missing_Comparison_Number(const std::vector<int>& nums, int rightAnswer) {
    std::vector<int> others;
    for (int n : nums)
        if (n != rightAnswer) others.push_back(n);
    // With the answer as the lone suggestion, its successor is used, so the two sides still
    // differ.
    if (others.empty()) return rightAnswer + 1;
    return others[static_cast<size_t>(Random::Range(0, static_cast<int>(others.size())))];
}

bool Equations_Rules::Is_Correct_Comparison(int number, char comparChar, int rightAnswer) {
    // Equal numbers are false for both signs.
    return (number < rightAnswer && comparChar == '<') ||
           (rightAnswer < number && comparChar == '>');
}

std::string Equations_Rules::Comparison_Text(int number, char comparChar) {
    return std::to_string(number) + " " + comparChar + " ?";
}

std::string Equations_Rules::Comparison_Text(int number, char comparChar, int rightAnswer) {
    return std::to_string(number) + " " + comparChar + " " + std::to_string(rightAnswer);
}

std::optional<int> Equations_Rules::Value_Read_From_The_Right(const std::string& text) {
    // Tokens as written: numbers and the operators between them.
    std::vector<long long> numbers;
    std::vector<char> operators;
    bool expectNumber = true;
    for (size_t i = 0; i < text.size();) {
        const char ch = text[i];
        if (ch == ' ') {
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(ch))) {
            if (!expectNumber) return std::nullopt;
            long long v = 0;
            for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
                v = v * 10 + (text[i] - '0');
                // The limit stops a long run of digits before v can overflow; 1000000 itself still
                // passes.
                if (v > 1000000) return std::nullopt;
            }
            numbers.push_back(v);
            expectNumber = false;
        } else if (ch == '+' || ch == '-' || ch == 'x') {
            if (expectNumber) return std::nullopt;
            operators.push_back(ch);
            expectNumber = true;
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // expectNumber is still set when the text ends with an operator.
    if (numbers.empty() || expectNumber) return std::nullopt;
    // Read from the right: the last number written comes first.
    std::reverse(numbers.begin(), numbers.end());
    std::reverse(operators.begin(), operators.end());
    // Products first, then sums and differences from the left of the reading.
    std::vector<long long> terms{numbers[0]};
    // Each term has its sign at the same index. "3 - 6 x 2" reads as 2 x 6 - 3: terms 12 and 3,
    // signs + and -, value 9.
    std::vector<char> signs{'+'};
    for (size_t k = 0; k < operators.size(); ++k) {
        if (operators[k] == 'x') {
            terms.back() *= numbers[k + 1];
        } else {
            terms.push_back(numbers[k + 1]);
            signs.push_back(operators[k]);
        }
    }
    long long value = 0;
    for (size_t k = 0; k < terms.size(); ++k) value += signs[k] == '-' ? -terms[k] : terms[k];
    return static_cast<int>(value);
}

std::optional<std::vector<Equations_Level>> Equations_Rules::Parse_Levels(const std::string& text) {
    std::vector<Equations_Level> levels;
    for (const auto& row : Level_Table_Rows(text)) {
        int level = 0, answer = 0;
        if (row.size() != 3 || !Parse_Table_Int(row[0], level) || !Parse_Table_Int(row[2], answer))
            return std::nullopt;
        // Levels in order, each one after the previous.
        if (level == static_cast<int>(levels.size())) levels.emplace_back();
        // With one level begun, a row of 0 continues it, 1 opens the next and 2 refuses the whole
        // table.
        if (level != static_cast<int>(levels.size()) - 1) return std::nullopt;
        const auto value = Value_Read_From_The_Right(row[1]);
        if (answer < 0 || !value || *value != answer) return std::nullopt;
        levels.back().equations.push_back(row[1]);
        levels.back().answers.push_back(answer);
    }
    if (levels.size() != LEVEL_COUNT) return std::nullopt;
    for (const auto& l : levels)
        if (l.equations.size() < MIN_EQUATIONS || l.equations.size() > MAX_EQUATIONS)
            return std::nullopt;
    return levels;
}

}  // namespace rubo
