// A quiz node on the road: every question of its table answered right, one scene load each
// (a tap on the right option, a drag into the drop area, a line for each pair, a card liked),
// "next" after each; the load after the last question marks the quiz finished and goes back to
// the map. After the road: a wrong answer loses and leaves the path as it was.
#include <cstdio>
#include <string>

#include "minigames/quiz_activities/quiz_layout.h"
#include "minigames/quiz_activities/quiz_rules.h"
#include "road/road_steps.h"

namespace {

using rubo::Quiz_Kind;
using rubo::Quiz_Question;
using rubo_test::Road_Node;
namespace Layout = rubo::Quiz_Layout;

// The road's screen: 1280 x 720 pixels for the 1920 x 1080 canvas.
constexpr float kScreenW = 1280, kScreenH = 720, kScale = kScreenH / 1080;

std::string Screen(engine::Vector2 onBoard) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f %.1f",
                  kScreenW / 2 + (onBoard.x + Layout::QUESTIONS_CENTRE.x) * kScale,
                  kScreenH / 2 + (onBoard.y + Layout::QUESTIONS_CENTRE.y) * kScale);
    return buf;
}

std::string Drag(engine::Vector2 from, engine::Vector2 to) {
    return "drag " + Screen(from) + " " + Screen(to) + " 0.4\nwait 0.3\n";
}

size_t Right_Option(const Quiz_Question& q) {
    for (size_t k = 0; k < q.options.size(); ++k)
        if (q.options[k].isRightAnswer) return k;
    return 0;
}

// The answer to question i: right, or (for a slide or a match) wrong.
std::string Answer(const Quiz_Question& q, size_t i, bool right) {
    const std::string board = "Canvas/Questions/Question" + std::to_string(i) + "/";
    const size_t n = q.options.size();
    switch (q.kind) {
        case Quiz_Kind::Selection:
            return "tap " + board + "Option" + std::to_string(Right_Option(q)) + "\ntap " + board +
                   "ConfirmBtn\n";
        case Quiz_Kind::Slide: {
            const size_t k = right ? Right_Option(q) : (Right_Option(q) + 1) % n;
            return Drag(Layout::Slide_Option(k, n), Layout::DROP_AREA) + "tap " + board +
                   "ConfirmBtn\n";
        }
        case Quiz_Kind::Match: {
            const int pairs = static_cast<int>(q.pairs.size());
            std::string s;
            for (int left = 0; left < pairs; ++left) {
                const int row = right ? rubo::Quiz_Rules::Right_Row_Of(left, pairs) : left;
                s += Drag(Layout::Match_Item(true, left, pairs),
                          Layout::Match_Item(false, row, pairs));
            }
            return s + "tap " + board + "ConfirmBtn\n";
        }
        case Quiz_Kind::Like:
            return "tap " + board + "Card0\nwait 2.5\n";
    }
    return "";
}

std::vector<Quiz_Question> Questions(const Road_Node& node) {
    auto q = rubo::Quiz_Rules::Parse_Questions(rubo_test::Item_Text(node, "Levels/questions.txt"));
    return q ? *q : std::vector<Quiz_Question>{};
}

std::string Start(const Road_Node& node) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) + "\nwait 0.5\n";
}

RUBO_ROAD_STEPS("quiz_", [](const Road_Node& node) {
    const auto questions = Questions(node);
    if (questions.empty()) return std::string("# the item has no questions\n");
    std::string s = Start(node);
    for (size_t i = 0; i < questions.size(); ++i) {
        const std::string shot = "screenshot quiz_" + node.levelId + "_" + std::to_string(i);
        s += "expect-visible Canvas/Questions/Question" + std::to_string(i) + "\n" + shot + "\n" +
             Answer(questions[i], i, true) +
             "expect-visible Canvas/GameOverPanel/Container/Star2\n" + shot +
             "_result\ntap Canvas/GameOverPanel/Container/NextBtn\n";
        if (i + 1 < questions.size()) s += "expect-scene " + rubo_test::Scene_Name(node, 0) + "\n";
    }
    return s + "expect-scene 4_Map_Scene\n";
});

// The questions before the first one that can be lost answered right, that one wrong: the
// loss, then "quit" back to the map.
RUBO_AFTER_ROAD_CASE("quiz_", "a wrong answer", true, [](const Road_Node& node) {
    const auto questions = Questions(node);
    std::string s = Start(node);
    for (size_t i = 0; i < questions.size(); ++i) {
        const bool losable =
            questions[i].kind == Quiz_Kind::Slide || questions[i].kind == Quiz_Kind::Match;
        s += Answer(questions[i], i, !losable);
        if (losable)
            return s +
                   "expect-visible Canvas/GameOverPanel/Container/LoseTxt\n"
                   "expect-hidden Canvas/GameOverPanel/Container/NextBtn\nscreenshot quiz_loss\n"
                   "tap Canvas/GameOverPanel/Container/QuitBtn\nexpect-scene 4_Map_Scene\n";
        s += "wait 2\ntap Canvas/GameOverPanel/Container/NextBtn\nexpect-scene " +
             rubo_test::Scene_Name(node, 0) + "\nwait 0.5\n";
    }
    return s + "# the quiz has no question that can be lost\n";
});

}  // namespace
