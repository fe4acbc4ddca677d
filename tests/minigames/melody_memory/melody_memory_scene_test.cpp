/*
 * Plays the melody game on its real bundle by pressing the scene's buttons and checking the
 * messages, panels and stored values that follow. A test opens the item, then the play scene, and
 * waits for the child's turn before tapping, since taps made while the game plays the part do not
 * count. Free play differs: its own menu button opens it, and there is no turn to wait for. The
 * bundle is unloaded after the last check.
 */
#include "minigames/framework/game_over_manager.h"
#include "minigames/melody_memory/melody_memory_game.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

class MelodyMemorySceneTest : public rubo_test::BundleSceneTest {
protected:
    // An object that is not found counts as not shown, just like one hidden by an inactive parent.
    static bool Shown(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    // The frame after the press lets the scene react before the next tap or check. A failed
    // assertion leaves only this helper; the calling test goes on.
    void Tap(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Frame();
    }
    void TapTiles(const std::string& tiles) {
        for (char t : tiles) Tap(std::string("Canvas/Board/Tiles/Tile") + t);
    }
    // Waits for the child's turn, after the game has played the part.
    bool YourTurn() {
        return driver.Until([] { return Shown("Canvas/Messages/YourTurn"); }, 60 * 20);
    }
    void StartPlay(bool levelMode, int level) {
        ASSERT_TRUE(OpenGamePlay(levelMode, level, "000230_2_MainGame"));
    }
    Game_000230_Game_Manager* Game() {
        return GameObject::FindObjectOfType<Game_000230_Game_Manager>();
    }
};

TEST_F(MelodyMemorySceneTest, LevelZeroPlayedBackWithAWrongNoteWinsTwoStars) {
    auto bundle = StartItem("game_000230");
    ASSERT_TRUE(bundle);
    StartPlay(true, 0);
    EXPECT_TRUE(Shown("Canvas/HelpBtn"));
    EXPECT_FALSE(Shown("Canvas/ScoreBox"));
    ASSERT_TRUE(YourTurn());
    // The first part is one note long, so this tap finishes it and the next turn asks for two
    // notes.
    TapTiles("1");
    ASSERT_TRUE(YourTurn());
    TapTiles("13");  // wrong: the part is played again from its first note
    EXPECT_TRUE(Shown("Canvas/Messages/Wrong"));
    EXPECT_FALSE(Game()->canCompose) << "no tap counts while the part is replayed";
    // Tile 2 is tapped during the replay, so the index must stay at 0 for the later 1 2 to be
    // matched from the first note.
    TapTiles("2");
    EXPECT_EQ(Game()->reachedComposeIndex, 0);
    ASSERT_TRUE(YourTurn());
    TapTiles("12");
    EXPECT_TRUE(Game_Over_Manager::isOver);
    driver.Seconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000230_0"), 2);
    EXPECT_FALSE(Shown("Canvas/StarsLeft/Star2"));
    bundle->Unload(false);
}

TEST_F(MelodyMemorySceneTest, TheMelodyWaitsWhileHowToPlayIsOpen) {
    auto bundle = StartItem("game_000230");
    ASSERT_TRUE(bundle);
    StartPlay(true, 0);
    Tap("Canvas/HelpBtn");
    EXPECT_TRUE(Shown("Canvas/MelodyHowToPlayPanel"));
    driver.Seconds(8);
    EXPECT_FALSE(Shown("Canvas/Messages/YourTurn"));
    EXPECT_FALSE(Game()->canCompose);
    Tap("Canvas/MelodyHowToPlayPanel/Card/CloseBtn");
    EXPECT_TRUE(YourTurn());
    bundle->Unload(false);
}

TEST_F(MelodyMemorySceneTest, TheInfiniteRunStopsAtTheThirdWrongNote) {
    PlayerPrefs::SetString(Constants::LEVEL_REACHED, "000230-");
    auto bundle = StartItem("game_000230");
    ASSERT_TRUE(bundle);
    StartPlay(false, 0);
    EXPECT_TRUE(Shown("Canvas/ScoreBox"));
    ASSERT_TRUE(YourTurn());
    TapTiles(Game()->composition.substr(0, 1));
    EXPECT_EQ(TextOf("Canvas/ScoreBox/Value"), "100");
    // The first note stays in place as the composition grows, and each replayed turn starts from
    // it, so one wrong tile serves for all three turns.
    const std::string wrong = Game()->composition[0] == '1' ? "2" : "1";
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(YourTurn());
        TapTiles(wrong);
    }
    EXPECT_TRUE(Game_Over_Manager::isOver);
    driver.Seconds(4);
    EXPECT_FALSE(Shown("Canvas/Messages/Listen")) << "no replay after the run's end";
    EXPECT_EQ(TextOf("Canvas/ScorePanel/Card/ScoreValue"), "100");
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore_000230"), 100);
    bundle->Unload(false);
}

TEST_F(MelodyMemorySceneTest, FreePlayHasItsOwnButtonAndTakesEveryNote) {
    auto bundle = StartItem("game_000230");
    ASSERT_TRUE(bundle);
    Tap("Canvas/FreePlayBtn");
    // StartPlay is not used here because the button itself must open the scene and set the mode
    // checked below; the scene changes some frames after the press, hence the wait.
    ASSERT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == "000230_2_MainGame"; }, 60));
    driver.Frames(2);
    EXPECT_TRUE(Game_Over_Manager::isLevel);
    EXPECT_TRUE(Game()->freeMode);
    EXPECT_TRUE(Shown("Canvas/Messages/FreePlay"));
    TapTiles("7654321");
    driver.Seconds(2);
    EXPECT_FALSE(Game_Over_Manager::isOver);
    EXPECT_FALSE(PlayerPrefs::HasKey("game_data_level000230_6"));
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo
