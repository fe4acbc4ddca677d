/*
 * Turns the bundle's text into a level table and a variant, and makes the questions, wrong numbers
 * and scores of the game. Level mode takes its operands from the table, infinite mode draws them
 * between two moving bounds; both choose the operand count through Equation and let Compose write
 * answer and text together. The generator keeps its bounds, two flags and the last answer between
 * calls, so an infinite question depends on the calls before it. Parsing is all or nothing: one
 * bad entry rejects the whole table.
 */
#include "minigames/fruit_cutting/fruit_cutting_rules.h"

#include <algorithm>
#include <cmath>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

using engine::Random;
using engine::Vector3;

namespace {

// "x,y,z:wrong"
bool ParseQuestion(const std::string& text, Vector3& operands, int& wrong) {
    // The first colon splits the text: "3,7,0:2" gives the operands 3, 7, 0 and two wrong fruits.
    // After a false return neither output may be used, since wrong can already hold a number that
    // failed its range.
    const auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    const auto numbers = Split_Table_Fields(std::string_view(text).substr(0, colon), ',');
    if (numbers.size() != 3) return false;
    int v[3];
    for (int i = 0; i < 3; ++i)
        if (!Parse_Table_Int(numbers[static_cast<size_t>(i)], v[i]) || v[i] < 0 || v[i] > 999)
            return false;
    if (!Parse_Table_Int(Trim_Table_Text(std::string_view(text).substr(colon + 1)), wrong) ||
        wrong < 1 || wrong > Fruity_Numbers_Rules::MAX_WRONG_FRUITS)
        return false;
    operands = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    return true;
}

// A whole number stored as a float, written without decimals.
std::string Number(float v) {
    return std::to_string(static_cast<int>(v));
}

}  // namespace

std::optional<EquationType> Fruity_Numbers_Rules::Parse_Equation_Type(const std::string& text) {
    const std::string word = Trim_Table_Text(text);
    if (word == "addition") return EquationType::ADDITION;
    if (word == "subtraction") return EquationType::MINUS;
    if (word == "multiplication") return EquationType::MULTIPLY;
    return std::nullopt;
}

std::optional<Fruity_Level_Table::ResultList> Fruity_Numbers_Rules::Parse_Levels(
    const std::string& text) {
    Fruity_Level_Table::ResultList table;
    for (const auto& questions : Level_Table_Rows(text, ';')) {
        // Operands and wrong counts fill two lists in step, so the same level and question index
        // finds both halves of one question.
        Fruity_Level_Table::Result row;
        Fruity_Level_Table::Fruit fruits;
        for (const std::string& q : questions) {
            Vector3 operands;
            int wrong = 0;
            if (!ParseQuestion(q, operands, wrong)) return std::nullopt;
            row.list.push_back(operands);
            fruits.list.push_back(wrong);
        }
        // A longer line passes and keeps its extra questions, while the number of levels has to
        // match exactly.
        if (row.list.size() < QUESTIONS_PER_LEVEL) return std::nullopt;
        table.resultList.push_back(row);
        table.fruitList.push_back(fruits);
    }
    if (table.resultList.size() != LEVEL_COUNT) return std::nullopt;
    return table;
}

int Fruity_Numbers_Rules::Level_Scale_Counter(int levelIndex) {
    // Counters 0 and 6 both give one operand, 12 and 18 give two, and 21 gives three in addition
    // but two in the other variants.
    static constexpr int kCounters[LEVEL_COUNT] = {0, 6, 12, 18, 21, 21};
    if (levelIndex < 0 || levelIndex >= LEVEL_COUNT) return 0;
    return kCounters[levelIndex];
}

NumberOfIntigers Fruity_Numbers_Rules::Equation(EquationType type, int c) {
    if (c <= 6) return NumberOfIntigers::ONERNUMBER;
    if (c <= 20 || type != EquationType::ADDITION) return NumberOfIntigers::TWONUMBERS;
    return NumberOfIntigers::THREENUMBERS;
}

Fruity_Question Fruity_Numbers_Rules::Compose(EquationType type, NumberOfIntigers count,
                                              Vector3 operands) {
    // Only the two-operand case depends on the variant. Three operands are added whatever the
    // type, which fits because Equation gives three to addition alone. A subtraction never goes
    // below zero: 7 and 3, in either order, give 4 and "3-7".
    const int x = static_cast<int>(operands.x), y = static_cast<int>(operands.y),
              z = static_cast<int>(operands.z);
    if (count == NumberOfIntigers::ONERNUMBER) return {x, Number(operands.x)};
    if (count == NumberOfIntigers::THREENUMBERS)
        return {x + y + z,
                Number(operands.x) + "+" + Number(operands.y) + "+" + Number(operands.z)};
    switch (type) {
        case EquationType::MINUS: {
            // The smaller operand is written first; when equal, y then x.
            if (x > y) return {x - y, Number(operands.y) + "-" + Number(operands.x)};
            if (y > x) return {y - x, Number(operands.x) + "-" + Number(operands.y)};
            return {0, Number(operands.y) + "-" + Number(operands.x)};
        }
        case EquationType::MULTIPLY:
            // The multiplication sign a child meets in school, not a Latin letter.
            return {x * y, Number(operands.x) + "×" + Number(operands.y)};
        case EquationType::ADDITION:
        default:
            return {x + y, Number(operands.x) + "+" + Number(operands.y)};
    }
}

std::string Fruity_Numbers_Rules::Display_Text(const std::string& equationText) {
    // LEFT-TO-RIGHT ISOLATE ... POP DIRECTIONAL ISOLATE
    return "\xE2\x81\xA6" + equationText + "\xE2\x81\xA9";
}

std::vector<int> Fruity_Numbers_Rules::Wrong_Numbers(int result, int n) {
    // For 30, low is 21 and the draw covers 21 to 39; values from 30 up then move by one, giving
    // 21 to 40 without 30. The draw is one value shorter than the window to leave room for that
    // shift. Draws are independent, so a wrong number can appear twice.
    const int low = std::max(0, result - (WRONG_NUMBER_SPAN / 2 - 1));
    std::vector<int> wrong;
    for (int i = 0; i < n; ++i) {
        int v = Random::Range(low, low + WRONG_NUMBER_SPAN - 1);
        if (v >= result) ++v;  // skips the answer, the window keeps twenty values
        wrong.push_back(v);
    }
    return wrong;
}

int Fruity_Numbers_Rules::Score_Value(float timer, bool falling) {
    // With 3.75 seconds left a rising fruit gives 300 and a falling one 370, which is 375 less its
    // remainder of 5.
    if (!falling) return 100 * static_cast<int>(std::floor(timer));
    const float t100 = timer * 100;
    return static_cast<int>(t100 - std::fmod(t100, 10.0f));
}

int Fruity_Numbers_Rules::Inclusive(int a, int b) {
    return Random::Range(a, b + 1);
}

int Fruity_Numbers_Rules::Between(int a, int b) {
    // Max_Min_Values draws the two bounds independently, so they can arrive reversed.
    if (a > b) std::swap(a, b);
    return Random::Range(a, b);
}

void Fruity_Equation_Generator::Reset_MinMax() {
    _max = type_ == EquationType::MINUS ? 10 : 3;
    _min = 0;
}

Vector3 Fruity_Equation_Generator::Infinitie_Mode_Result() {
    _InfinitieModeResults = {static_cast<float>(Fruity_Numbers_Rules::Between(_min, _max)),
                             static_cast<float>(Fruity_Numbers_Rules::Between(_min, _max)),
                             static_cast<float>(Fruity_Numbers_Rules::Between(_min, _max))};
    return _InfinitieModeResults;
}

Fruity_Question Fruity_Equation_Generator::Level_Question(int lvlScaleCounter, Vector3 operands) {
    const auto q = Fruity_Numbers_Rules::Compose(
        type_, Fruity_Numbers_Rules::Equation(type_, lvlScaleCounter), operands);
    result = q.result;
    return q;
}

void Fruity_Equation_Generator::Max_Min_Values(int low, int high) {
    _max = Fruity_Numbers_Rules::Inclusive(low, high);
    _min = Fruity_Numbers_Rules::Inclusive(low, high);
}

Fruity_Question Fruity_Equation_Generator::Growing_Then_Redrawn(int low, int high) {
    // One-number questions leave _resetNum set, so the first two-number question drops the bounds
    // they raised and starts from Reset_MinMax.
    if (_resetNum) {
        Reset_MinMax();
        _resetNum = false;
    }
    if (!_incriment) Max_Min_Values(low, high);
    const auto q =
        Fruity_Numbers_Rules::Compose(type_, NumberOfIntigers::TWONUMBERS, Infinitie_Mode_Result());
    if (_incriment) ++_max, ++_min;
    return q;
}

// Every condition on `result` below reads the previous question's answer: `result` takes the
// new one only when Infinite_Question returns.

Fruity_Question Fruity_Equation_Generator::Result_Of_One_Number_Equation() {
    const auto q =
        Fruity_Numbers_Rules::Compose(type_, NumberOfIntigers::ONERNUMBER, Infinitie_Mode_Result());
    // Both bounds move together, so from equal bounds of 0 the answers count 0, 1, 2 and on.
    ++_max;
    ++_min;
    return q;
}

Fruity_Question Fruity_Equation_Generator::Result_Of_Three_Number_Add_Equation(
    int lvlScaleCounter) {
    if (lvlScaleCounter == 21 || _resetNum) {
        _max = 3;
        _min = 0;
        _resetNum = false;
    }
    const auto q = Fruity_Numbers_Rules::Compose(type_, NumberOfIntigers::THREENUMBERS,
                                                 Infinitie_Mode_Result());
    if (_incriment) ++_max, ++_min;
    // The check follows the increment, so the bounds rise once more in the call that ends the
    // growth. Past counter 21 they then stay put, unlike those of Growing_Then_Redrawn.
    if (result > 15) _incriment = false;
    return q;
}

Fruity_Question Fruity_Equation_Generator::Set_ADD_Result(int lvlScaleCounter) {
    switch (Fruity_Numbers_Rules::Equation(type_, lvlScaleCounter)) {
        case NumberOfIntigers::ONERNUMBER:
            return Result_Of_One_Number_Equation();
        case NumberOfIntigers::THREENUMBERS:
            return Result_Of_Three_Number_Add_Equation(lvlScaleCounter);
        case NumberOfIntigers::TWONUMBERS:
            break;
    }
    if (_resetNum) {
        Reset_MinMax();
        _resetNum = false;
    }
    const auto q =
        Fruity_Numbers_Rules::Compose(type_, NumberOfIntigers::TWONUMBERS, Infinitie_Mode_Result());
    ++_max;
    ++_min;
    return q;
}

Fruity_Question Fruity_Equation_Generator::Set_Minus_Result(int lvlScaleCounter) {
    if (Fruity_Numbers_Rules::Equation(type_, lvlScaleCounter) == NumberOfIntigers::ONERNUMBER)
        return Result_Of_One_Number_Equation();
    const auto q = Growing_Then_Redrawn(20, 30);
    // From the reset value of 10, _max reaches 30 in the twentieth two-number question; the next
    // one draws both bounds from 20 to 30.
    if (_max == 30) _incriment = false;
    return q;
}

Fruity_Question Fruity_Equation_Generator::Set_Mutiply_Result(int lvlScaleCounter) {
    if (Fruity_Numbers_Rules::Equation(type_, lvlScaleCounter) == NumberOfIntigers::ONERNUMBER)
        return Result_Of_One_Number_Equation();
    const auto q = Growing_Then_Redrawn(5, 9);
    // An answer of 81 ends the growth only in the following call, which still raises the bounds
    // once. Redrawn bounds lie between 5 and 9 with the upper one excluded, so products run from
    // 25 to 81, and 81 needs both bounds at 9.
    if (result > 80) _incriment = false;
    return q;
}

Fruity_Question Fruity_Equation_Generator::Infinite_Question(int lvlScaleCounter) {
    // A type outside the three leaves the default question, answer 0 with an empty text.
    Fruity_Question q;
    switch (type_) {
        case EquationType::ADDITION:
            q = Set_ADD_Result(lvlScaleCounter);
            break;
        case EquationType::MINUS:
            q = Set_Minus_Result(lvlScaleCounter);
            break;
        case EquationType::MULTIPLY:
            q = Set_Mutiply_Result(lvlScaleCounter);
            break;
    }
    result = q.result;
    return q;
}

}  // namespace rubo
