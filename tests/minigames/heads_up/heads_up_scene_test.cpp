/*
 * Plays the heads-up game on its real bundle by pressing its buttons and feeding it device
 * accelerations. The fixture takes a test from the menu through the countdown to the first word;
 * from there the test tilts the phone and reads the texts, the spawner's counters and the stored
 * preferences. The acceleration is shared input that stays as last set, so a tilt lasts until the
 * next one, and a new verdict needs the phone upright in between.
 */
#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/game_results.h"
#include "minigames/heads_up/heads_up_level_manager.h"
#include "minigames/heads_up/heads_up_words_spawner.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/input.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

using Spawner = Trainee_Velmora_HeadsUp_WordsSpawner;

class HeadsUpSceneTest : public rubo_test::BundleSceneTest {
protected:
    // The acceleration outlives a test, so it is laid flat again here; a phone left raised would
    // start the next test's countdown too early.
    void TearDown() override {
        Input::SetAcceleration({0, 0, -1});
        BundleSceneTest::TearDown();
    }
    // The assertion leaves just this helper when the button is missing; the calling test runs on.
    // The frame after the press lets its effects happen before anything is read.
    void Tap(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Frame();
    }
    void Tilt(Vector3 g, float seconds = 0.2f) {
        Input::SetAcceleration(g);
        driver.Seconds(seconds);
    }
    // From the menu: the list button `list`, then the phone raised until the first word.
    Spawner* StartPlay(const std::string& list) {
        Tap("Canvas/" + list);
        EXPECT_TRUE(driver.Until(
            [] { return SceneManager::GetActiveScene().name() == "000480_2_MainGame"; }, 60));
        driver.Frames(2);
        auto* game = GameObject::FindObjectOfType<Spawner>();
        EXPECT_TRUE(game);
        if (!game) return nullptr;
        driver.Seconds(1);
        EXPECT_FALSE(game->start_Game) << "nothing before the phone is raised";
        Tilt(kUpright);
        // The countdown runs while the time scale is 0, so it cannot depend on scaled time; the
        // 4.5 seconds below outlast it.
        EXPECT_EQ(Time::timeScale(), 0) << "the countdown";
        driver.Seconds(4.5f);
        EXPECT_TRUE(game->start_Game);
        return game;
    }
    // Gravity along y means upright, along z a tilt: +1 is a guessed word, -1 a passed one. kUp
    // equals the resting value set in TearDown, so a phone laid flat during play counts as a pass.
    static constexpr Vector3 kUpright{0, -1, 0}, kDown{0, 0, 1}, kUp{0, 0, -1};
};

TEST_F(HeadsUpSceneTest, OpeningTheMenuOnceMarksTheGameFinished) {
    // The reached levels are one string of ids, each closed by a dash. The first visit appends
    // 000480-, and the second must find it there and add nothing.
    PlayerPrefs::SetString(Constants::LEVEL_REACHED, "000010-");
    for (int visit = 0; visit < 2; ++visit) {
        auto bundle = StartItem("game_000480");
        ASSERT_TRUE(bundle);
        EXPECT_EQ(PlayerPrefs::GetString(Constants::LEVEL_REACHED), "000010-000480-")
            << "visit " << visit;
        bundle->Unload(false);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("000480stars"));
}

TEST_F(HeadsUpSceneTest, TiltsGiveVerdictsAndTheClockEndsWithTheScore) {
    // A lower best score is stored first, so the 80 at the end shows that it gets replaced.
    PlayerPrefs::SetInt("BestScore_000480", 50);
    auto bundle = StartItem("game_000480");
    ASSERT_TRUE(bundle);
    Spawner* game = StartPlay("CountriesBtn");
    ASSERT_TRUE(game);
    EXPECT_TRUE(Trainee_Velmora_HeadsUp_LevelManager::is_Countries);
    EXPECT_FALSE(Game_Over_Manager::isLevel);
    const std::string first = TextOf("Canvas/Board/Word");
    EXPECT_NE(std::find(game->countries.begin(), game->countries.end(), first),
              game->countries.end())
        << first;

    Tilt(kDown);
    EXPECT_EQ(TextOf("Canvas/Board/Word"), Spawner::GUESSED_WORD);
    const float stopped = game->timer;
    Tilt(kDown, 2);
    EXPECT_EQ(game->score, 1) << "counted once";
    EXPECT_FLOAT_EQ(game->timer, stopped) << "the clock stands during a verdict";
    Tilt(kUpright);
    EXPECT_NE(TextOf("Canvas/Board/Word"), Spawner::GUESSED_WORD);
    EXPECT_NE(TextOf("Canvas/Board/Word"), first) << "no word twice";
    EXPECT_LT(game->timer, stopped);

    // Paused, a tilt is not counted.
    Tap("Canvas/PauseBtn");
    Tilt(kUp, 1);
    EXPECT_EQ(game->wronganswer, 0);
    Tap("Canvas/PausePanel/Card/ResumeBtn");
    // The phone goes upright before play runs on; otherwise the tilt held through the pause could
    // count as a pass, and the next kUp would not be a fresh tilt.
    Tilt(kUpright, 3.5f);
    Tilt(kUp);
    EXPECT_EQ(TextOf("Canvas/Board/Word"), Spawner::PASSED_WORD);
    EXPECT_EQ(game->wronganswer, 1);
    Tilt(kUpright);

    ASSERT_TRUE(driver.Until([] { return Game_Over_Manager::isOver; }, 60 * 61));
    driver.Seconds(3);
    EXPECT_EQ(TextOf("Canvas/ScorePanel/Card/RightAnswers"), "1/2");
    // One guessed and one passed word: 90 - 10 = 80.
    EXPECT_EQ(TextOf("Canvas/ScorePanel/Card/ScoreValue"), "80");
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore_000480"), 80);
    Tilt(kDown);
    EXPECT_EQ(game->score, 1) << "no verdict after the clock";
    bundle->Unload(false);
}

TEST_F(HeadsUpSceneTest, TheTutorialShowsOnePageAtATime) {
    auto bundle = StartItem("game_000480");
    ASSERT_TRUE(bundle);
    Tap("Canvas/HowToPlayBtn");
    // A missing page reads as closed, and so does a page whose panel is hidden.
    auto open = [](int page) {
        GameObject* go =
            GameObject::Find("Canvas/HowToPlayPanel/Card/Container" + std::to_string(page));
        return go && go->activeInHierarchy();
    };
    EXPECT_TRUE(open(1) && !open(2) && !open(3));
    Tap("Canvas/HowToPlayPanel/Card/Container1/NextBtn");
    EXPECT_TRUE(!open(1) && open(2) && !open(3));
    Tap("Canvas/HowToPlayPanel/Card/Container2/NextBtn");
    EXPECT_TRUE(!open(1) && !open(2) && open(3));
    // Closing on page 3 matters: without a reset on opening, page 3 would still be showing.
    Tap("Canvas/HowToPlayPanel/Card/CloseBtn");
    Tap("Canvas/HowToPlayBtn");
    EXPECT_TRUE(open(1) && !open(3)) << "opened again at its first page";
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo
