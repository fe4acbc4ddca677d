// The matching scene of its own: its items pair through the same rule as a quiz's match
// question, and its pop-up says what to do, that a try went wrong, and that all is right.
#include "minigames/quiz_activities/quiz_matching_scene.h"

#include "platform/engine/input.h"
#include "platform/engine/ui/ui_builders.h"
#include "shell/instructions_panel.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace rubo {
namespace {

// Builds a small matching board in code, with no bundle: a pop-up panel, the master that judges,
// and two columns of items. Line then draws on it with queued pointer events.
class QuizMatchingTest : public rubo_test::EngineTest {
protected:
    QuizMasterClass* master = nullptr;
    Text* popUp = nullptr;
    std::vector<ActivityMatch*> left, right;

    void Build(int pairs) {
        Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
        auto* panel = canvas->gameObject()->AddComponent<InstructionsPanel>();
        popUp = ui::MakeText(canvas, "PopUp", "", 40);
        panel->myRtlTxt = popUp;
        GameObject* board = ui::MakeObject(canvas, "Board", {}, {1800, 900});
        master = board->AddComponent<QuizMasterClass>();
        master->instPanel = panel;
        for (int i = 0; i < pairs; ++i) {
            // Pair i joins left item i to right item i, so on this board partners lie straight
            // across from each other.
            master->rightAnswers.push_back({static_cast<float>(i), static_cast<float>(i)});
            for (int c = 0; c < 2; ++c) {
                Image* img = ui::MakeImage(board, std::to_string(i), Color::white(),
                                           {c == 0 ? 400.0f : -400.0f, 200.0f * i}, {150, 150});
                // The tag makes an item a left one, not its place: the tagged column stands at x =
                // +400.
                if (c == 0) img->gameObject()->SetTag(MATCH_LEFT_TAG);
                auto* item = img->gameObject()->AddComponent<ActivityMatch>();
                item->masterClass = master;
                (c == 0 ? left : right).push_back(item);
            }
        }
        // Lets the new components start before a test reads the pop-up or draws a line.
        driver.Frames(2);
    }
    Vector2 Screen(ActivityMatch* item) {
        const Vector3 p = item->transform()->position();
        return {p.x, p.y};
    }
    // Moves the pointer in eight steps, a frame each, so the items can follow it as they would a
    // finger; the last step, 8 / 8, lands exactly on the target before the release.
    void Line(ActivityMatch* from, ActivityMatch* to) {
        Input::QueuePointerMove(Screen(from));
        Input::QueuePointerDown(Screen(from));
        driver.Frame();
        for (int i = 1; i <= 8; ++i) {
            Input::QueuePointerMove(Vector2::Lerp(Screen(from), Screen(to), i / 8.0f));
            driver.Frame();
        }
        Input::QueuePointerUp(Screen(to));
        driver.Frame();
    }
};

TEST_F(QuizMatchingTest, EveryPairRightWinsOnceAndSaysSo) {
    // The flag is static and outlives a test, so it is cleared before the board is built;
    // otherwise the pop-up could open with the retry message.
    QuizMasterClass::isRetrying = false;
    Build(2);
    EXPECT_EQ(popUp->text, QuizMasterClass::MSG_HELP);
    Line(left[0], right[0]);
    EXPECT_EQ(master->pointCount, 1);
    EXPECT_TRUE(log.Contains("RIGHT ANSWER"));
    EXPECT_FALSE(master->isWin);
    // Drawn from the right column to the left: the direction makes no difference to the pair.
    Line(right[1], left[1]);
    EXPECT_TRUE(master->isWin);
    EXPECT_EQ(popUp->text, QuizMasterClass::MSG_WELL_DONE);
}

TEST_F(QuizMatchingTest, AWrongPairCountsNothingAndARetrySaysItWentWrong) {
    Build(2);
    Line(left[0], right[1]);
    EXPECT_EQ(master->pointCount, 0);
    EXPECT_TRUE(left[0]->isMatched && right[1]->isMatched) << "drawn all the same";
    QuizMasterClass::isRetrying = true;  // as Retry leaves it for the reloaded scene
    master->HelpBtn();
    driver.Frame();
    EXPECT_EQ(popUp->text, QuizMasterClass::MSG_RETRYING);
    // Showing the retry message uses the flag up, so it is shown for one retry only.
    EXPECT_FALSE(QuizMasterClass::isRetrying);
}

}  // namespace
}  // namespace rubo
