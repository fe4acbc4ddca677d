// The rules of the equations game that need no scene: the infinite mode's equations by kind
// and how they grow with the questions solved, the suggestion numbers, the missing number of
// the comparison and its judgement, the value of an equation text read from the right, and
// the level table.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rubo {

// What grows with the questions solved (both modes).
struct Equations_Progress {
    int equationSolved = 0;
    int level = 0;  // the infinite mode's kind of equation, 0 to 7
    int blockslength = 2;
    int minValue = 0;  // operands from minValue (inclusive) to maxValue (exclusive)
    int maxValue = 3;
};

struct Equations_Question {
    int answer = 0;
    std::string text;
};

struct Equations_Level {
    std::vector<std::string> equations;
    std::vector<int> answers;
};

struct Equations_Rules {
    static constexpr float TOTAL_TIMER = 60;
    static constexpr int POINTS_PER_QUESTION = 10;
    static constexpr int LEVEL_COUNT = 6;
    static constexpr int MIN_EQUATIONS = 4, MAX_EQUATIONS = 6;
    static constexpr int LOWEST_OFFSET = -6, HIGHEST_OFFSET = 4;  // suggestions around the answer

    // One question completed: +1 solved, the operand range one up, then the growth table.
    static void Increase_Eq_Solved(Equations_Progress& p);
    // The growth table's effect for `p.equationSolved`.
    static void Level_Manager(Equations_Progress& p);

    // An infinite-mode equation of kind `level` with the engine's seeded random generator;
    // nothing for a kind outside 0 to 7.
    static std::optional<Equations_Question> Generate_Equation(int level, int minValue,
                                                               int maxValue);

    // The numbers other than `rightAnswer` that may stand beside it: rightAnswer - 6 to + 4,
    // not below 0.
    static std::vector<int> Qualifying_Numbers(int rightAnswer);
    // `blockslength` suggestion numbers (fewer when fewer qualify), distinct, one of them the
    // answer at `rightIndex`.
    static std::vector<int> Generate_List(int rightAnswer, int blockslength, int& rightIndex);
    // The other side of the comparison: a suggestion that is not the answer.
    static int Missing_Comparison_Number(const std::vector<int>& nums, int rightAnswer);
    static bool Is_Correct_Comparison(int number, char comparChar, int rightAnswer);
    // "5 < ?" before the answer, "5 < 7" once it is found.
    static std::string Comparison_Text(int number, char comparChar);
    static std::string Comparison_Text(int number, char comparChar, int rightAnswer);

    // The value of an equation text read from the right (the first number read is the last
    // written), "x" multiplying before "+" and "-"; nothing for a text that is not numbers
    // between these operators.
    static std::optional<int> Value_Read_From_The_Right(const std::string& text);

    // "level|equation|answer" a line, levels 0 to 5 in order, each with 4 to 6 equations whose
    // answers are whole numbers of at least 0 and the value of their text. Nothing otherwise.
    static std::optional<std::vector<Equations_Level>> Parse_Levels(const std::string& text);
};

}  // namespace rubo
