/*
 * Plays the tuning game on its real bundle, once as a level and once as an infinite run. Each test
 * starts the item, opens the play scene and moves the sliders with pointer input as a child would.
 * It then checks the game object, the static Game_Over_Manager state and what is shown or stored.
 * The bundle is held until the end and unloaded last.
 */
#include "minigames/framework/game_over_manager.h"
#include "minigames/frequency_tuning/frequency_tuning_game.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

class FrequencyTuningSceneTest : public rubo_test::BundleSceneTest {
protected:
    // Finds the manager in the open scene, so it is called only after OpenGamePlay has succeeded.
    Game_000260_GameManager* Game() {
        return GameObject::FindObjectOfType<Game_000260_GameManager>();
    }
    // Sets slider `k` as a child does, by a press on the tick of `digit`.
    void Set(size_t k, int digit) {
        GameObject* tick = GameObject::Find("Canvas/Board/Sliders/Slider" + std::to_string(k) +
                                            "/Ticks/Tick" + std::to_string(digit));
        // A failed ASSERT leaves only this helper; the calling test carries on with the slider
        // unmoved.
        ASSERT_TRUE(tick);
        auto* rect = tick->GetComponent<RectTransform>();
        const Vector3 at = rect->position();
        Input::QueuePointerMove({at.x, at.y});
        Input::QueuePointerDown({at.x, at.y});
        // The press gets a frame of its own before the release is queued, and two more frames let
        // the game react to the new value.
        driver.Frame();
        Input::QueuePointerUp({at.x, at.y});
        driver.Frames(2);
    }
};

TEST_F(FrequencyTuningSceneTest, LevelZeroWinsWithTheSliderAtTheTop) {
    auto bundle = StartItem("game_000260");
    ASSERT_TRUE(bundle);
    ASSERT_TRUE(OpenGamePlay(true, 0, "000260_2_MainGame"));
    Game_000260_GameManager* game = Game();
    ASSERT_TRUE(game);
    ASSERT_EQ(game->sliders.size(), 1u);
    EXPECT_EQ(game->generatedFrequency, "4");
    // Target marks are named by slider and digit: slider 0 at height 4.
    EXPECT_TRUE(GameObject::Find("Canvas/Board/Graph/TargetPoints/Point0_4"));
    EXPECT_TRUE(GameObject::Find("Canvas/Board/TutorialHand"));
    EXPECT_FALSE(GameObject::Find("Canvas/InfiniteHud")) << "hidden in level mode";
    Set(0, 3);
    // One step short of the target: the music grows louder, but the level must not end yet.
    EXPECT_EQ(game->writtenFrequency, "3");
    EXPECT_FLOAT_EQ(game->musicPlayer->volume, 0.3f) << "distance 1 of one point";
    EXPECT_FALSE(Game_Over_Manager::isOver);
    Set(0, 4);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    EXPECT_FLOAT_EQ(game->musicPlayer->volume, 1);
    EXPECT_FALSE(GameObject::Find("Canvas/Board/TutorialHand")) << "the hand goes with the win";
    driver.Seconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000260_0"), 3);
    bundle->Unload(false);
}

TEST_F(FrequencyTuningSceneTest, TheInfiniteRunScoresEachMatchAndEndsWhenTheTimeIsOut) {
    // The entry that finishing every level leaves behind, set here so that the infinite run starts
    // from a finished game.
    PlayerPrefs::SetString(Constants::LEVEL_REACHED, "000260-");
    auto bundle = StartItem("game_000260");
    ASSERT_TRUE(bundle);
    ASSERT_TRUE(OpenGamePlay(false, 0, "000260_2_MainGame"));
    Game_000260_GameManager* game = Game();
    ASSERT_TRUE(game);
    // Each match adds 100 more than the one before: 100, 200, 300 and 400, in total 1000.
    const int scores[] = {100, 300, 600, 1000};
    for (int match = 0; match < 4; ++match) {
        ASSERT_EQ(game->generatedFrequency.size(), 1u);
        EXPECT_NE(game->generatedFrequency, "2") << "never the sliders' start";
        // Turns the target's digit character into the number of the tick to press.
        Set(0, game->generatedFrequency[0] - '0');
        EXPECT_EQ(game->score, scores[match]);
        // Time for the next target to replace the matched one before the loop reads it.
        driver.Seconds(1.5f);
    }
    EXPECT_EQ(game->generatedFrequency.size(), 2u) << "two points after the 4th match";
    EXPECT_EQ(game->sliders.size(), 2u);
    EXPECT_NEAR(game->timerToSolveEquationLength, 9.2f, 1e-4);
    // Longer than the 9.2 seconds now allowed per target, so the run must end with nothing
    // pressed.
    driver.Seconds(10);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    driver.Seconds(3);
    EXPECT_EQ(TextOf("Canvas/ScorePanel/Card/ScoreValue"), "1000");
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo
