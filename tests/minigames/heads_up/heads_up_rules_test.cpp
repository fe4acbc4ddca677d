/*
 * Checks the heads-up rules without a scene: the score and its text, when the phone counts as
 * raised, how tilts become verdicts, the drawing of words and the reading of a word list. Scores,
 * raising and word lists run through tables of independent cases. The tilt steps are different:
 * they share one state, so their order matters and a row's result depends on the verdicts before
 * it.
 */
#include "minigames/heads_up/heads_up_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/random.h"

namespace rubo {
namespace {

using Rules = HeadsUp_Rules;
using Action = Rules::Tilt_Action;

TEST(HeadsUpRules, ScoreAndRightAnswers) {
    struct Case {
        int guessed, passed;
        const char* shown;
        int score;
    };
    // The rows fit 90 points for a guessed word less 10 for a passed one, held at 0 from below: 5
    // * 90 - 3 * 10 = 420, while 0 guessed and 4 passed give 0, not -40.
    const Case cases[] = {
        {5, 3, "5/8", 420}, {0, 4, "0/4", 0},  {0, 0, "0/0", 0},
        {1, 0, "1/1", 90},  {1, 9, "1/10", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Rules::Right_Answers_Text(c.guessed, c.passed), c.shown);
        EXPECT_EQ(Rules::Total_Score(c.guessed, c.passed), c.score);
    }
}

TEST(HeadsUpRules, ThePhoneCountsAsRaisedFromAFewDegreesOffUpright) {
    const std::pair<float, bool> cases[] = {{-1.0f, true},   {-0.95f, true}, {-0.9f, true},
                                            {-0.85f, false}, {0.0f, false},  {1.0f, false}};
    for (auto [y, raised] : cases) EXPECT_EQ(Rules::Is_Raised(y), raised) << y;
}

// A tilt gives one verdict; the next comes only after the phone is back within 30 degrees.
TEST(HeadsUpRules, OneVerdictPerTiltUntilUprightAgain) {
    struct Step {
        float accelerationZ;
        Action action;
    };
    // The degrees noted here are z times 57.3, not an arcsine: 0.8 gives 45.8 and no verdict, 0.9
    // gives 51.6 and a verdict.
    const Step steps[] = {
        {0.0f, Action::None},     // upright, a word shown
        {0.4f, Action::None},     // 23 degrees
        {0.8f, Action::None},     // 46 degrees: between the limits
        {0.9f, Action::Guessed},  // 52 degrees down
        {1.0f, Action::None},     // still down: counted once
        {0.7f, Action::None},     // 40 degrees: not upright yet
        {-0.9f, Action::None},    // straight up without coming back: nothing
        {0.5f, Action::Upright},  // 29 degrees
        {-0.9f, Action::Passed},  // up
        {-0.5f, Action::Upright},
    };
    int canTilt = Rules::TILT_WAITING;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Action got =
            Rules::Tilt_Action_For(canTilt, Rules::Tilt_Value(steps[i].accelerationZ));
        EXPECT_EQ(got, steps[i].action) << "step " << i;
        // The state is carried from step to step here: a verdict blocks further ones until Upright
        // sets it waiting again.
        if (got == Action::Guessed || got == Action::Passed) canTilt = Rules::TILT_VERDICT_SHOWN;
        if (got == Action::Upright) canTilt = Rules::TILT_WAITING;
    }
    // 80 lies well past the 51.6 that gave a verdict above, so it is the off state that holds this
    // one back.
    EXPECT_EQ(Rules::Tilt_Action_For(Rules::TILT_OFF, 80), Action::None) << "after the clock";
}

TEST(HeadsUpRules, WordsComeWithoutRepeatsAndTheListStartsAgainAfterItsLast) {
    engine::Random::InitState(5);
    const std::vector<std::string> list = {"a", "b", "c", "d", "e"};
    HeadsUp_Word_Draw draw(list);
    for (int round = 0; round < 3; ++round) {
        std::set<std::string> seen;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string w = draw.Draw();
            EXPECT_TRUE(seen.insert(w).second) << "round " << round << ": " << w << " twice";
        }
        EXPECT_EQ(seen.size(), list.size());
        // length counts the words still undrawn; the fifth draw itself refills it, not the sixth.
        EXPECT_EQ(draw.length, 5) << "the full list is undrawn again";
    }
    EXPECT_EQ(HeadsUp_Word_Draw().Draw(), "");
}

TEST(HeadsUpRules, WordList) {
    struct Case {
        const char* text;
        size_t words;  // 0: refused
    };
    // Comment lines and blank lines are not words; a list left with none, or with a | in a line,
    // is refused.
    const Case cases[] = {
        {"# animals\nأسد\n\nفيل\n", 2}, {" قرد \r\n", 1}, {"# none\n", 0}, {"أسد|فيل\n", 0}};
    for (const auto& c : cases) {
        auto words = Rules::Parse_Word_List(c.text);
        EXPECT_EQ(words ? words->size() : 0u, c.words) << c.text;
    }
}

}  // namespace
}  // namespace rubo
