// An equations node on the road: every level won from the menu, question after question: the
// answer's button (its level table says which), then the judging button the comparison shown
// calls for. After the road: a wrong judgement loses, and an infinite run of two questions
// ends on the clock with its score.
#include <string>

#include "minigames/equations/equations_rules.h"
#include "road/road_steps.h"

namespace {

using Rules = rubo::Equations_Rules;
using rubo_test::Road_Node;

const std::string kBoard = "Canvas/Board/";

// The judging button for each comparison that may complete with `answer`: the right one, or
// (`rightly` false) the wrong one. Only the comparison shown matches.
std::string Judge_Lines(int answer, bool rightly) {
    std::string s;
    for (int number : Rules::Qualifying_Numbers(answer))
        for (char sign : {'<', '>'}) {
            const bool correct = Rules::Is_Correct_Comparison(number, sign, answer);
            s += "tap-when text:\"" + Rules::Comparison_Text(number, sign, answer) + "\" " +
                 kBoard + "CompareStep/" + (correct == rightly ? "TrueBtn" : "FalseBtn") + "\n";
        }
    return s;
}

// The comparison step awaited, judged, and the judging buttons' rest let pass.
std::string Judge(int answer, bool rightly) {
    return "expect-visible " + kBoard + "CompareStep/TrueBtn\n" + Judge_Lines(answer, rightly) +
           "wait 0.6\n";
}

std::string Question(int answer) {
    return "expect-visible " + kBoard + "AnswerStep/Text\ntap " + kBoard + "Suggestions/SuggBtn_" +
           std::to_string(answer) + "\n" + Judge(answer, true);
}

std::string Open_Mode(const Road_Node& node, const std::string& mode) {
    std::string s = "expect-scene " + rubo_test::Scene_Name(node, 0) +
                    "\ntap Canvas/PlayBtn\nwait 0.5\ntap Canvas/ChoiceModePanel/Card/" + mode +
                    "\n";
    if (mode == "LevelsBtn") s += "wait 0.5\ntap Canvas/LevelSelectPanel/Card/Levels/Level0\n";
    return s + "expect-scene " + rubo_test::Scene_Name(node, 1) + "\nwait 0.6\n";
}

std::string Back_To_The_Map(const Road_Node& node, const std::string& panel) {
    return "tap " + panel + "/Card/HomeBtn\nexpect-scene " + rubo_test::Scene_Name(node, 0) +
           "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n";
}

RUBO_ROAD_STEPS("equations", [](const Road_Node& node) {
    const auto levels = Rules::Parse_Levels(rubo_test::Item_Text(node, "Levels/levels.txt"));
    if (!levels) return std::string("# the item's level table does not read\n");
    std::string s = Open_Mode(node, "LevelsBtn");
    for (size_t level = 0; level < levels->size(); ++level) {
        if (level > 0) s += "expect-scene " + rubo_test::Scene_Name(node, 1) + "\nwait 0.6\n";
        s += "screenshot " + node.levelId + "_level" + std::to_string(level) +
             "\nexpect-contrast\nexpect-tap-targets\n";
        for (int answer : (*levels)[level].answers) s += Question(answer);
        s += "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    }
    return s + "expect-scene 4_Map_Scene\n";
});

// The first question answered, its comparison judged wrongly: the level is lost, its stars kept.
RUBO_AFTER_ROAD_CASE("equations", "a wrong judgement", true, [](const Road_Node& node) {
    const auto levels = Rules::Parse_Levels(rubo_test::Item_Text(node, "Levels/levels.txt"));
    if (!levels) return std::string("# the item's level table does not read\n");
    const int answer = levels->front().answers.front();
    return Open_Mode(node, "LevelsBtn") + "tap " + kBoard + "Suggestions/SuggBtn_" +
           std::to_string(answer) + "\n" + Judge(answer, false) +
           "expect-visible Canvas/LevelCompletePanel/Card/LoseTxt\nscreenshot " + node.levelId +
           "_lost\n" + Back_To_The_Map(node, "Canvas/LevelCompletePanel") +
           "expect-store game_data_level" + node.levelId + "_0 3\n";
});

// The infinite mode: two questions answered by the equation shown (a + b, operands from the
// questions solved to three more), then the clock ends the run with 20 points.
RUBO_AFTER_ROAD_CASE("equations", "an infinite run", true, [](const Road_Node& node) {
    std::string s = Open_Mode(node, "InfiniteBtn");
    for (int solved = 0; solved < 2; ++solved) {
        s += "expect-visible " + kBoard + "AnswerStep/Text\nwait 0.6\n";
        for (int a = solved; a < solved + 3; ++a)
            for (int b = solved; b < solved + 3; ++b)
                s += "tap-when text:\"" + std::to_string(a) + " + " + std::to_string(b) + "\" " +
                     kBoard + "Suggestions/SuggBtn_" + std::to_string(a + b) + "\n";
        s += "expect-visible " + kBoard + "CompareStep/TrueBtn\nscreenshot " + node.levelId +
             "_compare" + std::to_string(solved) + "\nexpect-contrast\nexpect-tap-targets\n";
        for (int answer = 2 * solved; answer <= 2 * solved + 4; ++answer)
            s += Judge_Lines(answer, true);
        s += "wait 0.6\n";
    }
    return s + "wait 61\nexpect-visible Canvas/ScorePanel/Card/HomeBtn\nwait 3\nexpect-text 20\n" +
           "screenshot " + node.levelId + "_infinite\nexpect-store BestScore_" + node.levelId +
           " 20\n" + Back_To_The_Map(node, "Canvas/ScorePanel");
});

}  // namespace
