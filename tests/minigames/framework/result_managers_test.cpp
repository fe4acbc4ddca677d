/*
 * Checks the result managers of several games: which key each one stores its stars under, when it
 * stores nothing, and which scene its buttons lead to. Build<T> makes a "Play" scene around one
 * manager of the wanted type, and the tests report results or press buttons on it. PlayerPrefs and
 * `loaded` then show the outcome. Most tests are tables of cases run by one loop, which wipes
 * PlayerPrefs where an earlier case could leave results behind.
 */
#include <functional>

#include "content/bundle_handler.h"
#include "minigames/framework/game_results.h"
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/framework/stored_level_btn.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/ui_builders.h"
#include "shell/constants.h"
#include "support/engine_fixture.h"

namespace rubo {
namespace {

using namespace engine;

// Build is public because the case lambdas call it through a ResultManagersTest reference. Each
// TEST_F body belongs to a derived class, which may not reach a protected member through a
// reference to its base.
class ResultManagersTest : public rubo_test::SceneLoadsTest {
protected:
    void SetUp() override {
        SceneLoadsTest::SetUp();
        AddEmptyScenes({"Draw_Letter_Game_01_Main_Menu_Scene", "Draw_Letter_Game_02_Main_Scene",
                        "Memory_Game_Main_01_Menu", "Flags_Game_Main_02_Game_Scene", "4_Map_Scene",
                        "1-Main_Menu"});
    }

public:
    // A play scene holding one manager of type T with a container and three stars.
    template <class T>
    T* Build() {
        T* made = nullptr;
        rubo_test::LoadTestScene(driver, "Play", [&made](Scene&) {
            Canvas* canvas = ui::MakeCanvas("Canvas");
            made = GameObject::Create("Manager")->AddComponent<T>();
            // Keys built from this id look like game_data_level000470_4.
            made->levelMapGameName = "000470";
            made->container = ui::MakeObject(canvas, "Container");
            made->GameOverPanel = ui::MakeObject(canvas, "GameOverPanel");
            // Closed at first, so finding it active later shows that reporting a result opened it.
            made->GameOverPanel->SetActive(false);
            for (int i = 0; i < 3; ++i) {
                GameObject* star = ui::MakeObject(canvas, "Star" + std::to_string(i));
                star->SetActive(false);
                made->starsOwned.push_back(star);
            }
        });
        // Drops the load of "Play" itself, so a later "Play" entry means that a button reloaded
        // the scene.
        loaded.clear();
        return made;
    }

protected:
};

TEST_F(ResultManagersTest, EveryKeyFormKeepsTheBestStars) {
    // The manager keeps a pointer to this index, so it has to outlive the lambda that sets it.
    // Being static, it can also be used there without a capture.
    static uint8_t letter = 0;
    // `report` is separate for each case because the managers differ in their calls: games 110 and
    // 160 take the level as a third argument, while the others find it in their own state or have
    // none.
    struct Case {
        const char* what;
        std::function<Result_Manager*(ResultManagersTest&)> build;
        std::function<void(Result_Manager&, int)> report;
        std::string key;
    };
    // Three forms of key appear: id and level (000470_4), the country index alone (level7), and
    // the id alone for the quiz (level000470).
    const Case cases[] = {
        {"letter tracing",
         [](ResultManagersTest& t) {
             auto* m = t.Build<Draw_Letter_Game_Over_Manager>();
             letter = 4;
             m->gameLevelIndex = &letter;
             return m;
         },
         [](Result_Manager& m, int s) { m.WinLoseLevelManager(true, s); },
         "game_data_level000470_4"},
        {"flags, phase C",
         [](ResultManagersTest& t) {
             Flags_Game_GameOver_Manager::countryIndex = 7;
             Flags_Game_GameOver_Manager::levelPhase = 2;
             return t.Build<Flags_Game_GameOver_Manager>();
         },
         [](Result_Manager& m, int s) { m.WinLoseLevelManager(true, s); }, "game_data_level7"},
        {"game 110", [](ResultManagersTest& t) { return t.Build<Game_110_Game_Over_Manager>(); },
         [](Result_Manager& m, int s) {
             static_cast<Game_110_Game_Over_Manager&>(m).WinLoseLevelManager(true, s, 3);
         },
         "game_data_level000470_3"},
        {"game 160, a loss stores too",
         [](ResultManagersTest& t) { return t.Build<Game_160_Game_Over_Manager>(); },
         [](Result_Manager& m, int s) {
             static_cast<Game_160_Game_Over_Manager&>(m).WinLoseLevelManager(false, s, 1);
         },
         "game_data_level000470_1"},
        {"quiz", [](ResultManagersTest& t) { return t.Build<Quiz_Game_Over_Manager>(); },
         [](Result_Manager& m, int s) { m.WinLoseLevelManager(true, s); }, "game_data_level000470"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        Result_Manager* m = c.build(*this);
        // Reports run in order on the same manager. 2 is stored, 1 leaves 2 in place, 3 replaces
        // it, and 0 leaves 3.
        for (auto [stars, stored] : {std::pair{2, 2}, {1, 2}, {3, 3}, {0, 3}}) {
            c.report(*m, stars);
            // The default of -1 tells a missing key from a stored 0.
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), stored) << "after " << stars;
        }
        EXPECT_TRUE(m->GameOverPanel->activeSelf());
    }
}

TEST_F(ResultManagersTest, ResultsThatStoreNothing) {
    struct Case {
        const char* what;
        std::function<void(ResultManagersTest&)> play;
        const char* key;
    };
    // Each case names the key that its result could have been written to: the wrong phase, a lost
    // quiz even with 2 stars, and a loss reported without stars.
    const Case cases[] = {
        {"flags outside phase C",
         [](ResultManagersTest& t) {
             Flags_Game_GameOver_Manager::levelPhase = 1;
             t.Build<Flags_Game_GameOver_Manager>()->WinLoseLevelManager(true, 3);
         },
         "game_data_level0"},
        {"a quiz lost with stars",
         [](ResultManagersTest& t) {
             t.Build<Quiz_Game_Over_Manager>()->WinLoseLevelManager(false, 2);
         },
         "game_data_level000470"},
        {"a loss without stars",
         [](ResultManagersTest& t) {
             t.Build<Draw_Letter_Game_Over_Manager>()->WinLoseLevelManager(false);
         },
         "game_data_level000470_0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a key left by an earlier case or test would fail the check below.
        PlayerPrefs::DeleteAll();
        c.play(*this);
        EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
        // The panel has to open even when there is nothing to store.
        EXPECT_TRUE(GameObject::Find("GameOverPanel")->activeSelf());
    }
}

// Letter tracing and memory cards keep their stars apart, under their own level ids; the keys
// they once shared are adopted once by each, where it holds nothing better.
TEST_F(ResultManagersTest, TracingAndMemoryKeepTheirOwnKeysAndAdoptTheOldSharedOnesOnce) {
    // Both managers read the level through this one variable, so they report the same level number
    // and only their ids keep the keys apart.
    uint8_t level = 2;
    auto* tracing = Build<Draw_Letter_Game_Over_Manager>();
    tracing->levelMapGameName = "000320";
    tracing->gameLevelIndex = &level;
    tracing->WinLoseLevelManager(true, 3);
    auto* memory = Build<Memory_Game_GameOver_Manager>();
    memory->levelMapGameName = "000270";
    memory->gameLevelIndex = &level;
    memory->WinLoseLevelManager(true, 1);
    // Takes the key without its level number, and the number separately; together they name
    // game_data_level000320_2.
    EXPECT_EQ(Stored_Level_Btn::StoredStars("game_data_level000320_", 2), 3);
    EXPECT_EQ(Stored_Level_Btn::StoredStars("game_data_level000270_", 2), 1);
    // Level 3 has no result of its own; it is expected to be open now that level 2 before it has
    // been won.
    EXPECT_TRUE(Stored_Level_Btn::IsEnabled("game_data_level000320_", 3));
    EXPECT_FALSE(PlayerPrefs::HasKey("game_data_level2")) << "the shared form is not written";

    // Results of an older version under the shared form.
    PlayerPrefs::SetInt("game_data_level0", 2);
    // Lies between the two own results for level 2: below the 3 of 000320 and above the 1 of
    // 000270. One adoption must keep the own value and the other must replace it.
    PlayerPrefs::SetInt("game_data_level2", 2);
    Game_Results::AdoptSharedLevelKeys("000320", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000320_0"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000320_2"), 3) << "a better own result stays";
    Game_Results::AdoptSharedLevelKeys("000270", 5);
    // The own result was 1 and the shared one is 2, so the better one is taken. The first game's
    // adoption must therefore leave the shared keys readable for the second.
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000270_2"), 2);
    // Once: a later own result is not raised again from the old keys.
    PlayerPrefs::SetInt("game_data_level000270_0", 0);
    // The shared key for level 0 still holds 2, so a repeated adoption would turn the 0 just
    // written back into 2.
    Game_Results::AdoptSharedLevelKeys("000270", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000270_0"), 0);
}

TEST_F(ResultManagersTest, TheQuizNextReactsOnce) {
    // Next raises the level through a pointer, so the test can read the new value here after the
    // scene has been reloaded.
    int32_t quizLevel = 0;
    auto* quiz = Build<Quiz_Game_Over_Manager>();
    quiz->currentLevelIndex = &quizLevel;
    quiz->NextLevel();
    quiz->NextLevel();
    driver.Frames(5);
    // Two presses move the level from 0 to 1, not to 2, and the running scene is loaded again just
    // once.
    EXPECT_EQ(quizLevel, 1);
    EXPECT_EQ(loaded, std::vector<std::string>{"Play"});
}

TEST_F(ResultManagersTest, ATracingWinFromTheMapFinishesItsNode) {
    struct Case {
        int fromMap;
        std::string levelReached;
        int rating;  // -1: absent
    };
    // Both cases play the same win. Only the flag differs, so the finished node and its rating
    // must depend on having come from the map.
    const Case cases[] = {{1, "000470-", 2}, {0, "", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromMap);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(Constants::DLC_IS_OPEN_FROM_MAP, c.fromMap);
        // Letter 0 counts as won earlier, so winning letter 1 below leaves neither of the two
        // letters open.
        PlayerPrefs::SetInt("game_data_level000470_0", 1);
        uint8_t level = 1;
        auto* m = Build<Draw_Letter_Game_Over_Manager>();
        m->gameLevelIndex = &level;
        m->WinLoseLevelManager(true, 2);  // 1 + 2 stars over two letters
        EXPECT_EQ(PlayerPrefs::GetString(Constants::LEVEL_REACHED, ""), c.levelReached);
        // -1 as the default tells a rating that was never written from one of 0.
        EXPECT_EQ(PlayerPrefs::GetInt("000470stars", -1), c.rating);
    }
}

TEST_F(ResultManagersTest, TheButtonsLoadTheirScenes) {
    static uint8_t letter = 0;
    // `letterAfter` is the index expected after the press. Only "tracing next" hands the manager a
    // pointer to it, so it stays 0 in the other cases.
    struct Case {
        const char* what;
        std::function<void(ResultManagersTest&)> press;
        std::string scene;
        int letterAfter;
    };
    // "Play" in the retry case is the scene Build made, loaded again. The game 110 case sets the
    // last-level flag by hand, and Next then has to leave the game.
    const Case cases[] = {
        {"tracing next",
         [](ResultManagersTest& t) {
             auto* m = t.Build<Draw_Letter_Game_Over_Manager>();
             m->gameLevelIndex = &letter;
             m->NextLevel();
         },
         "Draw_Letter_Game_02_Main_Scene", 1},
        {"tracing quit",
         [](ResultManagersTest& t) { t.Build<Draw_Letter_Game_Over_Manager>()->Quit(); },
         "Draw_Letter_Game_01_Main_Menu_Scene", 0},
        {"memory retry",
         [](ResultManagersTest& t) { t.Build<Memory_Game_GameOver_Manager>()->RetryLevel(); },
         "Play", 0},
        {"memory back to where it started",
         [](ResultManagersTest& t) { t.Build<Memory_Game_GameOver_Manager>()->Quit_Game_Btn(); },
         "1-Main_Menu", 0},
        {"game 110 next on its last level",
         [](ResultManagersTest& t) {
             auto* m = t.Build<Game_110_Game_Over_Manager>();
             m->isReachedLastLevel = true;
             m->NextLevel();
         },
         "1-Main_Menu", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The static index keeps its value between cases, and "tracing next" raises it.
        letter = 0;
        c.press(*this);
        driver.Frames(3);
        EXPECT_EQ(loaded, std::vector<std::string>{c.scene});
        EXPECT_EQ(letter, c.letterAfter);
    }
}

TEST_F(ResultManagersTest, TheContainerOpensBeforeTheStarsPop) {
    auto* m = Build<Memory_Game_GameOver_Manager>();
    m->WinLoseLevelManager(true, 2);
    driver.Frame();
    EXPECT_FALSE(m->isContainerScaled);
    // The container starts larger than its final size and shrinks to 1, so after one frame it must
    // still be above 1.
    EXPECT_GT(m->container->transform()->localScale().y, 1.0f);
    driver.Seconds(3);
    EXPECT_TRUE(m->isContainerScaled);
    EXPECT_FLOAT_EQ(m->container->transform()->localScale().y, 1.0f);
    // Both stars have popped within the 3 seconds, and the third stays hidden because only 2 were
    // reported.
    EXPECT_EQ(m->starsScaledCount, 2);
    EXPECT_FALSE(m->starsOwned[2]->activeSelf());
}

TEST_F(ResultManagersTest, PauseStopsTimeAndResumeRestartsItAtOnce) {
    auto* m = Build<Game_110_Game_Over_Manager>();
    // Build makes no pause panel, so the test attaches one, closed, before pressing pause.
    m->PausedPanel = ui::MakeObject(GameObject::Find("Canvas"), "Paused");
    m->PausedPanel->SetActive(false);
    m->PauseBtn();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(m->PausedPanel->activeSelf());
    m->ResumeBtn();
    // Checked with no frame in between: this manager has no countdown, unlike Game_Over_Manager.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(m->PausedPanel->activeSelf());
}

}  // namespace
}  // namespace rubo

namespace rubo {
namespace {

TEST_F(ResultManagersTest, GamesStartedFromTheGalleryGoBackToTheGallery) {
    // SetUp does not register the gallery, and both cases need it as the start and as the place to
    // return to.
    AddEmptyScenes({Constants::SCENE_GALLERY});
    // Has to come before the quits below, which are expected to follow these paths back.
    Add_Result_Manager_Return_Paths();
    struct Case {
        const char* what;
        std::function<void()> quit;
    };
    const Case cases[] = {
        {"memory cards", [this] { Build<Memory_Game_GameOver_Manager>()->Quit_Game_Btn(); }},
        {"flags", [this] { Build<Flags_Game_GameOver_Manager>()->QuitToGameSelect(); }},
    };
    for (const Case& c : cases) {
        // The gallery starts the item: its bundle handler records where the item came from.
        rubo_test::LoadTestScene(driver, Constants::SCENE_GALLERY, [](Scene&) {
            GameObject::Create("Bundles")->AddComponent<GameSelect_AssetBundleHandler>();
        });
        // Lets the handler start and record the gallery before c.quit() builds "Play" over it.
        driver.Frames(2);
        c.quit();
        driver.Frames(3);
        // Must stop the test on an empty list, because calling back() on an empty vector is
        // undefined.
        ASSERT_FALSE(loaded.empty()) << c.what;
        EXPECT_EQ(loaded.back(), Constants::SCENE_GALLERY) << c.what;
    }
}

}  // namespace
}  // namespace rubo
