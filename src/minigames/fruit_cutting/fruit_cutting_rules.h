// The rules of the fruit-cutting arithmetic game that need no scene: the variants, the level
// table and its text form, the equation generator of level and infinite mode, the wrong numbers
// thrown beside the answer, what a cut is worth while the fruit rises and falls, and the stars.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace rubo {

enum class EquationType { ADDITION = 0, MINUS = 1, MULTIPLY = 2 };
enum class NumberOfIntigers { ONERNUMBER = 0, TWONUMBERS = 1, THREENUMBERS = 2 };

// The level table: one row per level, one column per question.
struct Fruity_Level_Table {
    struct Result {
        std::vector<engine::Vector3> list;  // the operands x, y, z of each question
    };
    struct Fruit {
        std::vector<int> list;  // the wrong-answer fruits beside the right one
    };
    struct ResultList {
        std::vector<Result> resultList;
        std::vector<Fruit> fruitList;
    };
};

// One question: its answer and the text the equation widget shows.
struct Fruity_Question {
    int result = 0;
    std::string text;
};

struct Fruity_Numbers_Rules {
    static constexpr int QUESTIONS_PER_LEVEL = 6;
    static constexpr int LEVEL_COUNT = 6;
    static constexpr int MAX_WRONG_FRUITS = 4;  // a wave is at most five fruits
    // The wrong numbers are drawn from a window of this many values around the answer.
    static constexpr int WRONG_NUMBER_SPAN = 20;

    // One level a line, six questions separated by ";", each "x,y,z:wrong" (operands, then
    // the number of wrong fruits, 1 to 4). Blank and "#" lines are skipped. Empty when the
    // table is malformed: a bad number, a negative operand, fewer than six questions on a
    // line, or not exactly six levels.
    static std::optional<Fruity_Level_Table::ResultList> Parse_Levels(const std::string& text);
    // The variant a bundle plays, from its one-word text "addition", "subtraction" or
    // "multiplication" (spaces and line ends around it ignored); empty for anything else.
    static std::optional<EquationType> Parse_Equation_Type(const std::string& text);

    // The difficulty counter each level starts from (0, 6, 12, 18, 21, 21; 0 out of range).
    static int Level_Scale_Counter(int levelIndex);
    // How many operands a question has at difficulty counter `c`.
    static NumberOfIntigers Equation(EquationType type, int c);
    // The answer and the text of the operands of one question ("3-7" for 7 - 3).
    static Fruity_Question Compose(EquationType type, NumberOfIntigers count,
                                   engine::Vector3 operands);
    // The text as the equation widget draws it: kept left to right inside a right-to-left
    // line, so the larger operand of a subtraction stands at the right, where an Arabic
    // reader starts ("3-7" reads seven minus three).
    static std::string Display_Text(const std::string& equationText);

    // `n` wrong numbers, each different from `result`, drawn from the twenty values from
    // max(0, result - 9): 0 to 19 for a small answer, close to the answer when it is large.
    static std::vector<int> Wrong_Numbers(int result, int n);

    // What a right cut is worth: 100 x the whole seconds left while the fruit rises, the
    // hundredths of the seconds left cut to tens while it falls.
    static int Score_Value(float timer, bool falling);
    // Stars of a won level: health + 1.
    static int Calculate_Number_Of_Stars(int health) { return health + 1; }

    // An integer from `a` to `b` inclusive.
    static int Inclusive(int a, int b);
    // An integer from `a` (inclusive) to `b` (exclusive); the bounds swap when reversed and
    // equal bounds give that bound.
    static int Between(int a, int b);
};

// The equation generator: the level table's operands in level mode, growing random bounds in
// infinite mode. `result` is the answer of the question last generated.
class Fruity_Equation_Generator {
public:
    explicit Fruity_Equation_Generator(EquationType type) : type_(type) {}

    // The question of level mode from the table's operands.
    Fruity_Question Level_Question(int lvlScaleCounter, engine::Vector3 operands);
    // The next question of infinite mode: operands drawn, bounds moved, through the variant's
    // Set_ADD_Result, Set_Minus_Result or Set_Mutiply_Result.
    Fruity_Question Infinite_Question(int lvlScaleCounter);
    // Each dispatches by the operand count at `lvlScaleCounter` to the one-number question,
    // the variant's two-number question or (addition only) the three-number question.
    Fruity_Question Set_ADD_Result(int lvlScaleCounter);
    Fruity_Question Set_Minus_Result(int lvlScaleCounter);
    Fruity_Question Set_Mutiply_Result(int lvlScaleCounter);

    EquationType type() const { return type_; }
    int result = 0;
    int _max = 0, _min = 0;
    bool _resetNum = true;
    bool _incriment = true;
    engine::Vector3 _InfinitieModeResults;

    void Reset_MinMax();

private:
    engine::Vector3 Infinitie_Mode_Result();
    Fruity_Question Result_Of_One_Number_Equation();
    Fruity_Question Result_Of_Three_Number_Add_Equation(int lvlScaleCounter);
    // Both bounds drawn anew from `low` to `high` inclusive.
    void Max_Min_Values(int low, int high);
    // Two operands whose bounds grow by one a question, or, once the growth has stopped, are
    // drawn anew from `low` to `high` for each question.
    Fruity_Question Growing_Then_Redrawn(int low, int high);
    EquationType type_;
};

}  // namespace rubo
