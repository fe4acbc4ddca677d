/*
 * Puts a Game_Over_Manager into a small scene built in code and checks its countdown, stars,
 * stored results, scene changes and locked answers. SetUp registers empty scenes by name, Build
 * loads a "Play" scene around a wired manager, and each test then calls the manager's button
 * methods and lets the driver run frames. Outcomes are read back from Time, PlayerPrefs and
 * `loaded`, the fixture's list of scene names. Tests that compare `loaded` clear it after Build,
 * so that it holds only what the buttons caused.
 */
#include "minigames/framework/game_over_manager.h"

#include <functional>

#include "minigames/framework/game_over_level_btn.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/ui_builders.h"
#include "shell/constants.h"
#include "support/engine_fixture.h"

namespace rubo {
namespace {

using namespace engine;

// `manager` points into the scene of the latest Build. A test that builds more than once must read
// it again after each call, since the earlier object belongs to the scene that was replaced.
class GameOverManagerTest : public rubo_test::SceneLoadsTest {
protected:
    void SetUp() override {
        SceneLoadsTest::SetUp();
        AddEmptyScenes({"000110_1_MainMenu", "000110_2_MainGame", "4_Map_Scene", "1-Main_Menu"});
    }

    // A play scene: the manager with three level buttons, three stars and a countdown.
    Game_Over_Manager* Build() {
        // The callback sets `manager` while the scene is being filled, so Build can return it only
        // after LoadTestScene has run.
        rubo_test::LoadTestScene(driver, "Play", [this](Scene&) {
            Canvas* canvas = ui::MakeCanvas("Canvas");
            manager = GameObject::Create("Manager")->AddComponent<Game_Over_Manager>();
            // This id is the prefix of what the tests look up later: scenes such as
            // 000110_1_MainMenu, keys such as game_data_level000110_0, and 000110stars.
            manager->levelMapGameName = "000110";
            GameObject* levels = ui::MakeObject(canvas, "Levels");
            // Three children make index 2 the last level; the tests about finishing the game
            // depend on this count.
            for (int i = 0; i < 3; ++i) ui::MakeObject(levels, "Level" + std::to_string(i));
            manager->levelsContainer = levels;
            for (int i = 0; i < 3; ++i) {
                GameObject* star = ui::MakeObject(canvas, "Star" + std::to_string(i));
                // Hidden from the start, so a star found active later must have been shown by the
                // manager.
                star->SetActive(false);
                manager->starsOwned.push_back(star);
            }
            manager->counterImg = ui::MakeImage(canvas, "Counter", Color::white());
            // The sprites carry no picture. Three separate objects are enough, because ShownDigit
            // compares pointers.
            for (int i = 0; i < 3; ++i)
                manager->numberSprites.push_back(std::make_shared<Sprite>());
        });
        return manager;
    }

    // Returns the index of the sprite the counter currently holds, or -1 when it holds none of the
    // three.
    int ShownDigit() const {
        for (int i = 0; i < 3; ++i)
            if (manager->counterImg->sprite == manager->numberSprites[static_cast<size_t>(i)])
                return i;
        return -1;
    }

    Game_Over_Manager* manager = nullptr;
};

TEST_F(GameOverManagerTest, CountdownRunsOnUnscaledTimeAtTimeScaleZero) {
    Build();
    manager->PauseBtn();
    EXPECT_EQ(Time::timeScale(), 0);
    driver.Frames(5);
    manager->ResumeBtn();
    // Read before any frame runs, so the list begins with the digit that ResumeBtn itself puts up.
    std::vector<int> digits{ShownDigit()};
    const float start = Time::unscaledTime();
    // Game time stands still while paused, so both the loop and its 5 second limit use unscaled
    // time. The limit ends the test if the countdown never does.
    while (manager->isPaused && Time::unscaledTime() - start < 5) {
        driver.Frame();
        // Only changes are recorded, so the many frames showing one digit shrink to a single
        // entry.
        if (ShownDigit() != digits.back()) digits.push_back(ShownDigit());
        // Asked again after the frame, because that frame may be the one that ends the pause and
        // restarts time.
        if (manager->isPaused) {
            EXPECT_EQ(Time::timeScale(), 0);
        }
    }
    EXPECT_EQ(digits, (std::vector<int>{2, 1, 0}));
    // Three digits of one second each, with two frames of tolerance for where the frame edges
    // fall.
    EXPECT_NEAR(Time::unscaledTime() - start, 3.0f, 2 * driver.frameSeconds());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(manager->timerCounter, 2);  // a second resume starts again from 2
}

// A play the game sped up goes on at its pace: pressed twice, the pause does not take the
// stopped clock for the pace.
TEST_F(GameOverManagerTest, ResumingGivesBackThePaceThePlayHad) {
    Build();
    Time::SetTimeScale(1.3f);
    manager->PauseBtn();
    manager->PauseBtn();
    manager->ResumeBtn();
    // Outlasts the countdown of about 3 seconds, so the pace is read after the pause has ended.
    driver.Seconds(3.5f);
    EXPECT_FALSE(manager->isPaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.3f);
}

TEST_F(GameOverManagerTest, TwoStarsPopExactlyTwoOnceThePanelHasOpened) {
    Build();
    manager->WinLoseLevelManager(true, 2);
    driver.Seconds(1);
    EXPECT_FALSE(manager->starsOwned[0]->activeSelf()) << "no pop before the panel opened";
    // The scene has no panel that could open, so the test sends the message for it. Until then the
    // stars have to wait.
    manager->gameObject()->SendMessage("IsContainerScaledTrigger");
    driver.Seconds(3);
    EXPECT_EQ(manager->starsScaledCount, 2);
    EXPECT_TRUE(manager->starsOwned[0]->activeSelf());
    EXPECT_TRUE(manager->starsOwned[1]->activeSelf());
    EXPECT_FALSE(manager->starsOwned[2]->activeSelf());
    // The key joins the game id and the level index, here 000110 and 0.
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000110_0"), 2);
}

TEST_F(GameOverManagerTest, TwoQuickPressesLoadOneScene) {
    struct Case {
        std::function<void(Game_Over_Manager&)> press;
        const char* scene;
    };
    const Case cases[] = {
        {[](Game_Over_Manager& m) { m.HomeBtn(); }, "000110_1_MainMenu"},
        {[](Game_Over_Manager& m) { m.Quit(); }, "1-Main_Menu"},
        {[](Game_Over_Manager& m) { m.Start_Game(); }, "000110_2_MainGame"},
    };
    for (const auto& [press, scene] : cases) {
        Build();
        loaded.clear();
        press(*manager);
        press(*manager);
        driver.Frames(30);
        // Comparing the whole list checks the name and the count at once: a second load from the
        // second press would add an entry.
        EXPECT_EQ(loaded, std::vector<std::string>{scene});
    }
}

TEST_F(GameOverManagerTest, NextOnTheLastLevelFinishesTheGameAndLeavesToTheMap) {
    // With this flag set, leaving the game is expected to lead to the map instead of the game's
    // own menu.
    PlayerPrefs::SetInt(Constants::DLC_IS_OPEN_FROM_MAP, 1);
    Build();
    Game_Over_Manager::levelIndex = 2;
    // Levels 0 and 1 already hold 2 stars each, so the win on level 2 completes the set: 2, 2 and
    // 2 stars, for which a rating of 3 is expected.
    PlayerPrefs::SetInt("game_data_level000110_0", 2);
    PlayerPrefs::SetInt("game_data_level000110_1", 2);
    manager->WinLoseLevelManager(true, 2);
    loaded.clear();
    manager->NextLevel();
    manager->NextLevel();
    driver.Frames(30);
    EXPECT_EQ(loaded, std::vector<std::string>{"4_Map_Scene"});
    EXPECT_EQ(PlayerPrefs::GetString(Constants::LEVEL_REACHED), "000110-");
    EXPECT_EQ(PlayerPrefs::GetInt("000110stars"), 3);
}

TEST_F(GameOverManagerTest, TheMenuKnowsOnOpeningWhetherEveryLevelIsFinished) {
    struct Case {
        int levelsWon;
        bool reachedLast;
    } const cases[] = {{2, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelsWon);
        // Wins stored by the previous case would otherwise count in this one.
        PlayerPrefs::DeleteAll();
        for (int i = 0; i < c.levelsWon; ++i)
            PlayerPrefs::SetInt("game_data_level000110_" + std::to_string(i), 1);
        Build();
        // The flag is read after two frames, which gives the new manager time to start and look at
        // the stored levels.
        driver.Frames(2);
        EXPECT_EQ(manager->isReachedLastLevel, c.reachedLast);
    }
}

TEST_F(GameOverManagerTest, LockedActionsAnswerWithTheirMessage) {
    Build();
    loaded.clear();
    // Build makes no message text, so this test adds one for the manager to write into.
    manager->infoMsgTxt = ui::MakeText(GameObject::Find("Canvas"), "Info", "");
    manager->Inifnite_Mode_Btn();
    EXPECT_EQ(manager->infoMsgTxt->text, Game_Over_Manager::LOCKED_INFINITE_MSG);
    manager->Main_Menu_Best_Score_Btn(true);
    EXPECT_EQ(manager->infoMsgTxt->text, Game_Over_Manager::LOCKED_BEST_SCORE_MSG);
    GameObject* go = GameObject::Create("Level2");
    go->SetActive(false);  // evaluated when shown, after its level is set
    auto* button = go->AddComponent<Game_Over_Level_Btn>();
    button->myLevelIndex = 2;
    go->SetActive(true);
    button->Start_Level();
    EXPECT_EQ(manager->infoMsgTxt->text, Game_Over_Manager::LOCKED_LEVEL_MSG);
    // Gives a load that was started by mistake time to appear in `loaded` before the list is
    // checked.
    driver.Frames(10);
    EXPECT_TRUE(loaded.empty());
}

}  // namespace
}  // namespace rubo
