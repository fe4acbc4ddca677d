/*
 * Plays the equations game on its real bundle by pressing its buttons. Each question has two
 * steps: the suggestion button with the right answer, then a true or false judgement of the
 * comparison that answer completes. The helpers ask the manager for the current answer at each
 * call, so they follow the game from question to question. Play must have reached the main scene
 * first, because Answer and Judge use the manager without checking that it was found.
 */
#include "minigames/equations/equations_game.h"
#include "minigames/equations/equations_rules.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

using Manager = Game_000410_GameManager;

class EquationsSceneTest : public rubo_test::BundleSceneTest {
protected:
    void Tap(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Frame();
    }
    Manager* Game() { return GameObject::FindObjectOfType<Manager>(); }
    // `level` matters only for "LevelsBtn", which opens a second panel to choose from; another
    // mode goes straight on to the play scene.
    void Play(const std::string& modeButton, int level = 0) {
        Tap("Canvas/PlayBtn");
        driver.Seconds(0.5f);
        Tap("Canvas/ChoiceModePanel/Card/" + modeButton);
        if (modeButton == "LevelsBtn") {
            driver.Seconds(0.5f);
            Tap("Canvas/LevelSelectPanel/Card/Levels/Level" + std::to_string(level));
        }
        ASSERT_TRUE(driver.Until(
            [] { return SceneManager::GetActiveScene().name() == "000410_2_MainGame"; }, 60));
        driver.Seconds(1);  // every suggestion button in
    }
    // A suggestion button carries its number in its name, so a right answer of 5 is the button
    // SuggBtn_5.
    void Answer() {
        Tap("Canvas/Board/Suggestions/SuggBtn_" + std::to_string(Game()->rightAnswer));
    }
    // Judges the completed comparison by what it shows, rightly or not.
    void Judge(bool rightly) {
        const std::string shown = TextOf("Canvas/Board/Comparison");
        // From "5 > 7" stoi takes the 5 and stops at the space; the character after that first
        // space is the sign.
        const int number = std::stoi(shown);
        const bool correct = Equations_Rules::Is_Correct_Comparison(
            number, shown.at(shown.find(' ') + 1), Game()->rightAnswer);
        // TrueBtn is pressed when both flags agree, so a false comparison to be judged wrongly
        // also gets TrueBtn.
        Tap(correct == rightly ? "Canvas/Board/CompareStep/TrueBtn"
                               : "Canvas/Board/CompareStep/FalseBtn");
    }
    static bool Shown(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
};

// Wins level 0 question by question, then waits to see that the clock cannot turn the win into a
// loss.
TEST_F(EquationsSceneTest, TheFirstLevelIsWonAfterItsLastComparisonAndNeverLostAfter) {
    auto bundle = StartItem("game_000410");
    ASSERT_TRUE(bundle);
    Play("LevelsBtn");
    Manager* game = Game();
    ASSERT_TRUE(game);
    const size_t questions = game->selectedEquationsList.size();
    EXPECT_EQ(game->pointsList.size(), questions);
    for (size_t q = 0; q < questions; ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(TextOf("Canvas/Board/Equation"), game->equation_0.at(q));
        EXPECT_TRUE(Shown("Canvas/Board/AnswerStep/Text"));
        EXPECT_FALSE(Shown("Canvas/Board/CompareStep/TrueBtn"));
        Answer();
        // Gives the board time to change from the answer step to the comparison step.
        driver.Seconds(0.5f);
        EXPECT_EQ(game->canvasAnimator->GetInteger(Manager::TURN_PARAMETER), 2);
        EXPECT_TRUE(Shown("Canvas/Board/CompareStep/TrueBtn"));
        EXPECT_EQ(TextOf("Canvas/Board/Comparison"),
                  Equations_Rules::Comparison_Text(game->randomComparaisonNumber, game->comparChar,
                                                   game->rightAnswer));
        Judge(true);
        // Also outlasts the half second in which the judging buttons ignore a press, so the next
        // judgement counts.
        driver.Seconds(1);
    }
    EXPECT_TRUE(Game_Over_Manager::isOver);
    // Long enough for the clock to run out, had it gone on after the win.
    driver.Seconds(61);
    EXPECT_TRUE(Shown("Canvas/LevelCompletePanel/Card/WinTxt"));
    EXPECT_FALSE(Shown("Canvas/LevelCompletePanel/Card/LoseTxt")) << "no loss after the win";
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000410_0"), 3);
    bundle->Unload(false);
}

TEST_F(EquationsSceneTest, AWrongJudgementLosesAndStoresNothing) {
    auto bundle = StartItem("game_000410");
    ASSERT_TRUE(bundle);
    Play("LevelsBtn");
    Answer();
    driver.Seconds(0.5f);
    // The answer's button tapped again in the comparison step does nothing.
    Answer();
    EXPECT_FALSE(Game_Over_Manager::isOver);
    Judge(false);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    driver.Seconds(1);
    EXPECT_TRUE(Shown("Canvas/LevelCompletePanel/Card/LoseTxt"));
    // Asks for the key itself, since reading the number could not tell a stored 0 from nothing
    // stored.
    EXPECT_FALSE(PlayerPrefs::HasKey("game_data_level000410_0"));
    bundle->Unload(false);
}

// A second judgement within 0.5 s of the first is ignored; later it counts.
TEST_F(EquationsSceneTest, TheComparisonButtonsRestHalfASecond) {
    // Stored before the item starts; of these tests only this one opens the infinite mode.
    PlayerPrefs::SetString(Constants::LEVEL_REACHED, "000410-");
    auto bundle = StartItem("game_000410");
    ASSERT_TRUE(bundle);
    Play("InfiniteBtn");
    Manager* game = Game();
    ASSERT_TRUE(game);
    Answer();
    Judge(true);
    driver.Seconds(0.25f);  // the next question's buttons
    Answer();
    Judge(false);  // would lose: too soon, ignored
    EXPECT_FALSE(game->isOver);
    // 0.25 s and 0.3 s put the next judgement about 0.55 s after the first one, past the rest. The
    // ignored press lies only some 0.3 s back, so it must not have started the rest anew.
    driver.Seconds(0.3f);
    Judge(true);
    // The score of two completed questions; the ignored judgement neither adds points nor ends the
    // run.
    EXPECT_EQ(game->scoreAmount, 20);
    // The clock ends the infinite run with its score.
    ASSERT_TRUE(driver.Until([] { return Game_Over_Manager::isOver; }, 60 * 61));
    driver.Seconds(3);
    EXPECT_EQ(TextOf("Canvas/ScorePanel/Card/ScoreValue"), "20");
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo
