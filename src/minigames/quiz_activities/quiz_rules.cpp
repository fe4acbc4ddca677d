/*
 * Turns the text of a question table into checked questions and judges the pairs of a match
 * question. Parse_Questions sends each row through Read_Question, which picks a form by the first
 * field and reads the rest as pairs or options. Right_Answers builds the shifted right column with
 * Right_Row_Of, and Is_Right_Pair looks a drawn line up in that result.
 */
#include "minigames/quiz_activities/quiz_rules.h"

#include "minigames/framework/level_table.h"
#include "platform/engine/log.h"

namespace rubo::Quiz_Rules {

namespace {

// Ties a table word to its kind and to the inclusive range of answers a line may hold.
struct Kind_Form {
    const char* word;
    Quiz_Kind kind;
    size_t least, most;  // answers on the line
};

constexpr Kind_Form kForms[] = {
    {"selection", Quiz_Kind::Selection, 2, 4},
    {"slide", Quiz_Kind::Slide, 2, 3},
    {"match", Quiz_Kind::Match, 2, 4},
    {"like", Quiz_Kind::Like, 2, 4},
};

std::optional<Quiz_Question> Read_Question(const Level_Table_Row& row) {
    if (row.size() < 2) return std::nullopt;
    const Kind_Form* form = nullptr;
    for (const Kind_Form& f : kForms)
        if (row[0] == f.word) form = &f;
    // The size test above keeps this unsigned subtraction from wrapping. A slide line with four
    // options has 6 fields, so answers is 4, over its limit of 3, and the line is refused.
    const size_t answers = row.size() - 2;
    if (!form || row[1].empty() || answers < form->least || answers > form->most)
        return std::nullopt;
    Quiz_Question q;
    q.kind = form->kind;
    q.instruction = row[1];
    for (size_t i = 2; i < row.size(); ++i) {
        if (q.kind == Quiz_Kind::Match) {
            const size_t eq = row[i].find('=');
            if (eq == std::string::npos) return std::nullopt;
            std::string left = Trim_Table_Text(row[i].substr(0, eq));
            std::string right = Trim_Table_Text(row[i].substr(eq + 1));
            if (!Is_Entry_Name(left) || !Is_Entry_Name(right)) return std::nullopt;
            q.pairs.emplace_back(std::move(left), std::move(right));
            continue;
        }
        Quiz_Option option;
        // Like cards are read with marks disallowed, so a leading "+" stays in the name and has to
        // pass the name check.
        if (!Read_Option(row[i], q.kind != Quiz_Kind::Like, option)) return std::nullopt;
        q.options.push_back(option);
    }
    if (q.kind == Quiz_Kind::Selection || q.kind == Quiz_Kind::Slide) {
        // Exactly one mark is required: none would leave the question unwinnable, and two would be
        // ambiguous.
        int right = 0;
        for (const Quiz_Option& o : q.options) right += o.isRightAnswer ? 1 : 0;
        if (right != 1) return std::nullopt;
    }
    return q;
}

}  // namespace

// Fills `out` even when it returns false, so use it after a true result.
bool Read_Option(const std::string& field, bool marksAllowed, Quiz_Option& out) {
    out.isRightAnswer = marksAllowed && !field.empty() && field[0] == '+';
    out.picture = out.isRightAnswer ? field.substr(1) : field;
    return Is_Entry_Name(out.picture);
}

std::optional<std::vector<Quiz_Question>> Parse_Questions(const std::string& table) {
    std::vector<Quiz_Question> questions;
    for (const Level_Table_Row& row : Level_Table_Rows(table)) {
        auto q = Read_Question(row);
        // One bad line rejects the whole table instead of being skipped, so question numbers can't
        // shift unnoticed.
        if (!q) {
            engine::Debug::LogError("quiz: question line " + std::to_string(row.line) +
                                    " is not of a known form");
            return std::nullopt;
        }
        questions.push_back(std::move(*q));
    }
    if (questions.empty() || questions.size() > MAX_QUESTIONS) return std::nullopt;
    return questions;
}

std::string Picture_Entry(const std::string& name) {
    return "Sprites/" + name + ".png";
}

// For 3 pairs, left items 0, 1 and 2 find their partners on rows 1, 2 and 0. A count of 1 would
// lie straight across, but the parser demands at least two pairs.
int Right_Row_Of(int left, int count) {
    return count > 0 ? (left + 1) % count : 0;
}

std::vector<engine::Vector2> Right_Answers(int count) {
    std::vector<engine::Vector2> answers;
    for (int i = 0; i < count; ++i)
        answers.push_back({static_cast<float>(i), static_cast<float>(Right_Row_Of(i, count))});
    return answers;
}

// The line may be drawn from either column, so the names are first sorted into left and right.
// With 3 pairs, left "0" and right "1" match because entry 0 holds y = 1; left "1" and right "0"
// don't, because entry 1 holds y = 2.
bool Is_Right_Pair(const std::vector<engine::Vector2>& rightAnswers, const std::string& aName,
                   bool aIsLeft, const std::string& bName) {
    int a = 0, b = 0;
    if (!Parse_Table_Int(aName, a) || !Parse_Table_Int(bName, b)) return false;
    const int left = aIsLeft ? a : b;
    const int right = aIsLeft ? b : a;
    if (left < 0 || static_cast<size_t>(left) >= rightAnswers.size()) return false;
    return static_cast<int>(rightAnswers[static_cast<size_t>(left)].y) == right;
}

}  // namespace rubo::Quiz_Rules
