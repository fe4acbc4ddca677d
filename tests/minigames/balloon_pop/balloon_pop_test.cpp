/*
 * Checks the balloon game at two depths: plain tests of its rules (level table, stars, board
 * slots), then whole runs on the item's bundle, played by pressing buttons found by path and
 * stepping frames. A scene test seeds PlayerPrefs, starts the item, walks through the menu into
 * the play scene, and judges the outcome by texts, board pictures and stored values. Progress
 * lives in PlayerPrefs and in static members of Game_Over_Manager, so seeds must be set before the
 * menu is used.
 */
#include <set>

#include "content/bundle_handler.h"
#include "minigames/balloon_pop/balloon_pop_game.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/game_results.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "shell/ui_handler_state.h"
#include "support/bundle_scene_test.h"
#include "support/scene_objects.h"

using namespace engine;

namespace rubo {
namespace {

TEST(BalloonPopRules, LevelTable) {
    struct Case {
        const char* name;
        const char* text;
        size_t levels;  // 0: refused
    };
    // A row reads balloons|others. 5|4 asks for 9 pictures and passes, 6|5 asks for 11 and is
    // refused; others may be 0, balloons may not.
    const Case cases[] = {
        {"three levels with a comment", "# b|o\n3|2\n4|3\n\n5|4\n", 3},
        {"spaces allowed", " 3 | 0 \r\n", 1},
        {"empty table", "# nothing\n", 0},
        {"no bar", "3 2\n", 0},
        {"not a number", "3|x\n", 0},
        {"no balloon", "0|3\n", 0},
        {"more than the board holds", "6|5\n", 0},
        {"negative others", "3|-1\n", 0},
    };
    for (const auto& c : cases) {
        auto levels = Balloon_Pop_Rules::Parse_Levels(c.text);
        // A refused table comes back empty and is counted as 0 levels, so the size alone tells
        // refusal from success.
        EXPECT_EQ(levels ? levels->size() : 0u, c.levels) << c.name;
    }
}

TEST(BalloonPopRules, StarsByMistakes) {
    // Each mistake costs a star down to a floor of one: 2 and 5 mistakes both give 1.
    const std::pair<int, int> cases[] = {{0, 3}, {1, 2}, {2, 1}, {5, 1}};
    for (auto [mistakes, stars] : cases) EXPECT_EQ(Balloon_Pop_Rules::Stars_For(mistakes), stars);
}

TEST(BalloonPopRules, BoardSlotsAreDistinct) {
    // A fixed seed makes the drawn slots repeat from run to run, so a failure can be reproduced.
    Random::InitState(7);
    const auto slots = Balloon_Pop_Rules::Board_Slots(10);
    ASSERT_EQ(slots.size(), 10u);
    // Starting j at i + 1 compares each pair once: 45 distances for 10 slots.
    for (size_t i = 0; i < slots.size(); ++i)
        for (size_t j = i + 1; j < slots.size(); ++j)
            EXPECT_GT((slots[i] - slots[j]).magnitude(), 150.0f) << "pictures must not overlap";
}

class BalloonPopSceneTest : public rubo_test::BundleSceneTest {
protected:
    Game_Over_Manager* Manager() { return GameObject::FindObjectOfType<Game_Over_Manager>(); }
    // Steps a single frame, so a caller that opens a panel or a scene must wait longer itself. A
    // failed assertion here leaves only this helper, and the test goes on.
    void Tap(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Frame();
    }
    // From the menu: play, levels, level `n` (0-based).
    void StartLevel(int n) {
        // Level `n` must already be open: level 0 is from the start, while a later one needs the
        // stored result of the level before it, or the menu shows its locked message and the wait
        // below fails.
        Tap("Canvas/PlayBtn");
        driver.Seconds(0.5f);
        Tap("Canvas/ChoiceModePanel/Card/LevelsBtn");
        driver.Seconds(0.5f);
        Tap("Canvas/LevelSelectPanel/Card/Levels/Level" + std::to_string(n));
        ASSERT_TRUE(driver.Until(
            [] { return SceneManager::GetActiveScene().name() == "000450_2_MainGame"; }, 60));
        driver.Frames(2);
    }
    // Counts the board's direct children whose names start with `prefix`; rfind from position 0
    // can match only at the start. The play scene must be open.
    int Count(const std::string& prefix) {
        int n = 0;
        Transform* board = GameObject::Find("Canvas/Board")->transform();
        for (int i = 0; i < static_cast<int>(board->childCount()); ++i)
            if (board->GetChild(i)->gameObject()->name().rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

TEST_F(BalloonPopSceneTest, TheMenusLeaveButtonStandsWhereEveryScreenKeepsItsBackButton) {
    auto bundle = StartItem("game_000450");
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(rubo_test::AtTheBackButtonPlace(GameObject::Find("Canvas/QuitBtn")));
    bundle->Unload(false);
}

TEST_F(BalloonPopSceneTest, TheInstructionIsSpokenWithTheMusicOnOrOff) {
    for (bool soundOn : {true, false}) {
        UIHandlerState::isSoundOn = soundOn;
        auto bundle = StartItem("game_000450");
        ASSERT_TRUE(bundle);
        StartLevel(0);
        bool spoken = false;
        // Several sources may play at once, so one match among them is enough.
        for (AudioSource* s : GameObject::FindObjectsOfType<AudioSource>())
            spoken = spoken ||
                     (s->isPlaying() && s->clip && s->clip->name() == "Sounds/instruction.ogg");
        EXPECT_TRUE(spoken) << "sound switch " << (soundOn ? "on" : "off");
        bundle->Unload(false);
    }
    // The switch is static and outlives this test, so it is put back for the next one.
    UIHandlerState::isSoundOn = true;
}

TEST_F(BalloonPopSceneTest, AWinWithOneMistakeStoresAndPopsTwoStars) {
    PlayerPrefs::SetInt(Constants::DLC_IS_OPEN_FROM_MAP, 1);
    auto bundle = StartItem("game_000450");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(TextOf("Canvas/Title"), Item("game_000450").title);
    StartLevel(0);
    EXPECT_TRUE(Game_Over_Manager::isLevel);
    EXPECT_EQ(Count("Balloon"), 3);
    EXPECT_EQ(Count("Other"), 2);
    EXPECT_FALSE(TextOf("Canvas/Instruction").empty());

    // One wrong picture, then all three balloons: one mistake gives 3 - 1 = 2 stars, the value
    // expected in storage and on the panel.
    Tap("Canvas/Board/Other0");
    for (int i = 0; i < 3; ++i) Tap("Canvas/Board/Balloon" + std::to_string(i));
    EXPECT_TRUE(Game_Over_Manager::isOver);
    // The stars pop one after another, so their count is read only after the panel has had time to
    // finish.
    driver.Seconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000450_0"), 2);
    Game_Over_Manager* m = Manager();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->starsScaledCount, 2);
    GameObject* next = GameObject::Find("Canvas/LevelCompletePanel/Card/NextBtn");
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->activeInHierarchy());

    // Next builds level 1 in the reloaded play scene.
    Tap("Canvas/LevelCompletePanel/Card/NextBtn");
    EXPECT_EQ(Game_Over_Manager::levelIndex, 1);
    // The index changes before the new board is there. Level 0 has 3 balloons, so a count of 5
    // shows that level 1 was really built.
    EXPECT_TRUE(driver.Until([&] { return Count("Balloon") == 5; }, 60));
    bundle->Unload(false);
}

TEST_F(BalloonPopSceneTest, TheThirdMistakeLosesWithoutStoringAResult) {
    PlayerPrefs::SetInt("game_data_level000450_0", 1);  // level 1 is open
    auto bundle = StartItem("game_000450");
    ASSERT_TRUE(bundle);
    StartLevel(1);
    for (int i = 0; i < 2; ++i) Tap("Canvas/Board/Other" + std::to_string(i));
    Tap("Canvas/Board/Other0");  // a greyed picture does not count twice
    EXPECT_FALSE(Game_Over_Manager::isOver);
    Tap("Canvas/Board/Other2");
    EXPECT_TRUE(Game_Over_Manager::isOver);
    driver.Seconds(1);
    GameObject* lose = GameObject::Find("Canvas/LevelCompletePanel/Card/LoseTxt");
    GameObject* next = GameObject::Find("Canvas/LevelCompletePanel/Card/NextBtn");
    EXPECT_TRUE(lose && lose->activeInHierarchy());
    // A missing button and a hidden one both pass: what matters is that a loss offers no way on.
    EXPECT_FALSE(next && next->activeInHierarchy());
    // HasKey tells a result never stored from a stored 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("game_data_level000450_1"));
    bundle->Unload(false);
}

// Seeds no progress, so both the infinite mode and level 1 must answer with their own message and
// stay in the menu scene.
TEST_F(BalloonPopSceneTest, MenuLocksLaterLevelsAndTheInfiniteModeUntilFinished) {
    auto bundle = StartItem("game_000450");
    ASSERT_TRUE(bundle);
    Tap("Canvas/PlayBtn");
    driver.Seconds(0.5f);
    Tap("Canvas/ChoiceModePanel/Card/InfiniteBtn");
    driver.Seconds(0.5f);
    EXPECT_EQ(TextOf("Canvas/InfoPanel/Card/Message"), Game_Over_Manager::LOCKED_INFINITE_MSG);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "000450_1_MainMenu");
    Tap("Canvas/InfoPanel/Card/OkBtn");
    Tap("Canvas/ChoiceModePanel/Card/LevelsBtn");
    driver.Seconds(0.5f);
    Tap("Canvas/LevelSelectPanel/Card/Levels/Level1");
    driver.Seconds(0.5f);
    EXPECT_EQ(TextOf("Canvas/InfoPanel/Card/Message"), Game_Over_Manager::LOCKED_LEVEL_MSG);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "000450_1_MainMenu");
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo

namespace rubo {
namespace {

class BalloonPopInfiniteTest : public BalloonPopSceneTest {};

// The item's number in the reached list opens the infinite mode. The seeded best of 1 is low
// enough for this run to beat.
TEST_F(BalloonPopInfiniteTest, TheInfiniteRunOpensOnceFinishedAndRecordsItsBest) {
    PlayerPrefs::SetString(Constants::LEVEL_REACHED, "000010-000450-");
    PlayerPrefs::SetInt("BestScore_000450", 1);
    auto bundle = StartItem("game_000450");
    ASSERT_TRUE(bundle);
    Tap("Canvas/PlayBtn");
    driver.Seconds(0.5f);
    Tap("Canvas/ChoiceModePanel/Card/InfiniteBtn");
    ASSERT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == "000450_2_MainGame"; }, 60));
    driver.Frames(2);
    EXPECT_FALSE(Game_Over_Manager::isLevel);
    // The round's size is read from the board, not assumed, and the expected score is built from
    // it.
    const int balloons = Count("Balloon");
    for (int i = 0; i < balloons; ++i) Tap("Canvas/Board/Balloon" + std::to_string(i));
    driver.Frames(2);
    EXPECT_EQ(Count("Balloon"), balloons) << "a new round is dealt";
    // One balloon of the second round shows that the score carries over: with 3 balloons a round
    // it would be 3 + 1 = 4. No taps follow, so the run must end by itself.
    Tap("Canvas/Board/Balloon0");
    ASSERT_TRUE(driver.Until([] { return Game_Over_Manager::isOver; }, 60 * 35));
    driver.Seconds(3);
    const std::string score = std::to_string(balloons + 1);
    EXPECT_EQ(TextOf("Canvas/ScorePanel/Card/ScoreValue"), score);
    EXPECT_EQ(TextOf("Canvas/ScorePanel/Card/BestValue"), score);
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore_000450"), balloons + 1);
    bundle->Unload(false);
}

TEST_F(BalloonPopSceneTest, TheBackKeyPausesAndResumesThePlay) {
    auto bundle = StartItem("game_000450");
    ASSERT_TRUE(bundle);
    StartLevel(0);
    // Press and release are queued a frame apart, so the second Escape counts as a new press.
    Input::QueueKey(KeyCode::Escape, true);
    driver.Frame();
    Input::QueueKey(KeyCode::Escape, false);
    driver.Seconds(0.5f);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(GameObject::Find("Canvas/PausePanel"));
    Input::QueueKey(KeyCode::Escape, true);
    driver.Frame();
    Input::QueueKey(KeyCode::Escape, false);
    driver.Seconds(3.5f);
    EXPECT_EQ(Time::timeScale(), 1);
    bundle->Unload(false);
}

TEST_F(BalloonPopSceneTest, ThePausePanelOpensToItsFullSizeWhileTheGameStands) {
    auto bundle = StartItem("game_000450");
    ASSERT_TRUE(bundle);
    StartLevel(0);
    Tap("Canvas/PauseBtn");
    // The time scale is 0 here, so the card reaches full size only if its opening does not depend
    // on scaled time.
    driver.Seconds(1);
    EXPECT_EQ(Time::timeScale(), 0);
    GameObject* card = GameObject::Find("Canvas/PausePanel/Card");
    ASSERT_TRUE(card);
    EXPECT_NEAR(card->transform()->localScale().x, 1, 1e-3);
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo

namespace rubo {
namespace {

// Writes a bundle with the item's real scenes but a table whose second number is a word, so the
// menu opens and then refuses its levels. OK must both leave for the main menu and remove the file
// from disk.
TEST_F(BalloonPopSceneTest, AnUnreadableLevelTableSaysSoDeletesTheBundleAndLeaves) {
    const std::string path = Constants::PathToPersistentDataPathUriString("gm_An_game_000450");
    BundleWriter writer("gm_An_game_000450");
    const auto& item = Item("game_000450");
    for (const auto& scene : item.scenes) writer.AddScene(scene);
    writer.SetGame(item.game);
    writer.AddAsset("Levels/levels.txt", std::string("3|two\n"));
    writer.Write(path);
    std::string error;
    auto bundle = AssetBundle::LoadFromFile(path, &error);
    ASSERT_TRUE(bundle) << error;
    // The menu scene is loaded by name from the bundle just written, which must therefore be
    // loaded first.
    ASSERT_TRUE(SceneManager::LoadScene("000450_1_MainMenu"));
    driver.Seconds(0.5f);
    EXPECT_EQ(TextOf("Canvas/InfoPanel/Card/Message"), CORRUPT_BUNDLE_MSG);
    Tap("Canvas/InfoPanel/Card/OkBtn");
    EXPECT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == Constants::SCENE_MAIN_MENU; }, 60));
    EXPECT_FALSE(std::filesystem::exists(path));
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo
