// What every game shares, tried on each game item's real bundle: the back key in every menu and
// play scene (it closes the topmost open panel as the panel's own button does, else does what
// the screen's back button does: the menu leaves the game, the play scene pauses), and the
// sounds each item carries for its game.
#include <functional>
#include <set>

#include "minigames/framework/game_over_manager.h"
#include "minigames/fruit_cutting/fruit_cutting_menu.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

class EveryGameTest : public rubo_test::BundleSceneTest {
public:
    void Tap(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Seconds(0.5f);
    }
    // The item's menu, then its play scene at the first level (or in the infinite mode).
    std::shared_ptr<AssetBundle> StartPlay(const std::string& item, bool levelMode) {
        auto bundle = StartItem(item);
        if (!bundle) return nullptr;
        Game_Over_Manager::isLevel = levelMode;
        Game_Over_Manager::levelIndex = 0;
        EXPECT_TRUE(SceneManager::LoadScene(bundle->GetAllScenePaths().at(1)));
        driver.Seconds(0.5f);
        return bundle;
    }
    void BackKey() {
        Input::QueueKey(KeyCode::Escape, true);
        driver.Frame();
        Input::QueueKey(KeyCode::Escape, false);
        driver.Seconds(0.5f);
    }
    static bool Open(const char* path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }

protected:
    void SetUp() override {
        BundleSceneTest::SetUp();
        // The fruit games' first opening goes straight to their tutorial: seen already.
        for (auto type : {EquationType::ADDITION, EquationType::MINUS, EquationType::MULTIPLY})
            PlayerPrefs::SetInt(Trainee_FruityNumbers_UiManager::First_Opening_Key(type), 0);
        // The sound game's first opening goes straight to its guided question: seen already.
        PlayerPrefs::SetInt("000460", 0);
    }

public:
    static void OpenOptions(EveryGameTest& t) {
        GameObject::FindObjectOfType<Game_Over_Manager>()->OptionsBtn(true);
        t.driver.Seconds(0.5f);
    }
};

struct Case {
    const char* item;
    const char* game;
    // Opens a panel of the menu (none: the menu has no panel); `menuPanel` is then open.
    std::function<void(EveryGameTest&)> openMenuPanel;
    const char* menuPanel;
    // Opens a panel of the play scene (none: the first press pauses); `playPanel` is then open.
    std::function<void(EveryGameTest&)> openPlayPanel;
    const char* playPanel;
};

const Case kCases[] = {
    {"game_000450", "balloon_pop", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    {"game_000110", "hook_collector", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    {"game_000130", "matching_cylinders", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel",
     nullptr, "Canvas/PausePanel"},
    {"game_000120", "fruit_cutting", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    // The country panel over the world map: the key closes it, then leaves from the map.
    {"game_000210", "flags_game",
     [](EveryGameTest& t) {
         t.Tap("Canvas/PlayBtn");
         t.Tap("Canvas/MapPanel/World/Country0");
     },
     "Canvas/CountryPanel", nullptr, "Canvas/PausePanel"},
    {"game_000380", "letter_snake", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel",
     [](EveryGameTest& t) { t.Tap("Canvas/Board/HelpBtn"); }, "Canvas/SnakeHowToPlayPanel"},
    {"game_000410", "equations", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    {"game_000480", "heads_up", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    // The how-to-play panel opens with the run: the key closes it.
    {"game_000570", "memorize_my_shape", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel",
     [](EveryGameTest&) {}, "Canvas/HowToPlayPanel"},
    // The new board's confirmation: the key closes it.
    {"game_000580", "painter", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel",
     [](EveryGameTest& t) { t.Tap("Canvas/NewBoardBtn"); }, "Canvas/Confirmation/AreYouSurePanel"},
    {"game_000170", "engine_repair", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    {"game_000340", "path_maze", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    {"game_000370", "planet_pairs", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    {"game_000230", "melody_memory", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel",
     [](EveryGameTest& t) { t.Tap("Canvas/HelpBtn"); }, "Canvas/MelodyHowToPlayPanel"},
    {"game_000260", "frequency_tuning", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    {"game_000270", "memory_cards", nullptr, nullptr, nullptr, "Canvas/PausedPanel"},
    {"game_000440", "face_challenge", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    {"game_000310", "missing_pieces", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    {"game_000320", "letter_tracing", nullptr, nullptr, nullptr, "Canvas/PausedPanel"},
    {"game_000540", "shadow_cube", nullptr, nullptr, nullptr, "Canvas/PausedPanel"},
    // The level grid closes first; the first level opens its how-to-play panel itself.
    {"game_000550", "drawing_choice", [](EveryGameTest& t) { t.Tap("Canvas/StartBtn"); },
     "Canvas/Levels", [](EveryGameTest&) {}, "Canvas/HowToPlayPanel"},
    {"game_000460", "guess_the_sound", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    {"game_000470", "guess_the_word", &EveryGameTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
};

// Games of one scene (a quiz): the play scene is the item's first.
struct One_Scene_Case {
    const char* item;
    const char* game;
    const char* helpButton;  // opens `helpPanel`
    const char* helpPanel;
    const char* pausePanel;  // what the key opens when nothing is open
};

const One_Scene_Case kOneSceneCases[] = {
    {"quiz_000430", "quiz_activities", "Canvas/HelpBtn", "Canvas/HowToPlayPanel",
     "Canvas/PausedPanel"},
};

TEST_F(EveryGameTest, EveryGameHasItsCase) {
    std::set<std::string> covered;
    for (const Case& c : kCases) covered.insert(c.game);
    for (const One_Scene_Case& c : kOneSceneCases) covered.insert(c.game);
    for (const auto& item : rubo_test::CatalogStorage::Get().catalog.items) {
        // A gallery-only item of one scene (the sample quiz) has the content frame's back button.
        if (item.game.empty() || (item.scenes.size() < 2 && !item.onMap)) continue;
        EXPECT_TRUE(covered.count(item.game)) << item.name << ": game " << item.game;
    }
}

TEST_F(EveryGameTest, InTheMenuItClosesTheOpenPanelElseLeavesTheGame) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.item);
        PlayerPrefs::DeleteKey(Constants::DLC_IS_OPEN_FROM_MAP);
        auto bundle = StartItem(c.item);
        ASSERT_TRUE(bundle);
        const std::string menu = SceneManager::GetActiveScene().name();
        if (c.openMenuPanel) {
            c.openMenuPanel(*this);
            ASSERT_TRUE(Open(c.menuPanel)) << c.menuPanel;
            BackKey();
            EXPECT_FALSE(Open(c.menuPanel)) << c.menuPanel;
            EXPECT_EQ(SceneManager::GetActiveScene().name(), menu) << "a panel closed first";
        }
        BackKey();
        EXPECT_TRUE(driver.Until(
            [] { return SceneManager::GetActiveScene().name() == Constants::SCENE_MAIN_MENU; },
            120));
        bundle->Unload(false);
    }
}

TEST_F(EveryGameTest, InPlayItClosesTheOpenPanelElsePauses) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.item);
        auto bundle = StartPlay(c.item, true);
        ASSERT_TRUE(bundle);
        if (c.openPlayPanel)
            c.openPlayPanel(*this);
        else
            BackKey();  // nothing is open: the key pauses
        ASSERT_TRUE(Open(c.playPanel)) << c.playPanel;
        BackKey();
        EXPECT_FALSE(Open(c.playPanel)) << c.playPanel;
        EXPECT_EQ(SceneManager::GetActiveScene().path(), bundle->GetAllScenePaths().at(1));
        bundle->Unload(false);
        Time::SetTimeScale(1);
    }
}

TEST_F(EveryGameTest, InAOneSceneGameItClosesTheOpenPanelElsePauses) {
    for (const One_Scene_Case& c : kOneSceneCases) {
        SCOPED_TRACE(c.item);
        auto bundle = StartItem(c.item);
        ASSERT_TRUE(bundle);
        const std::string scene = SceneManager::GetActiveScene().path();
        Tap(c.helpButton);
        ASSERT_TRUE(Open(c.helpPanel));
        BackKey();
        EXPECT_FALSE(Open(c.helpPanel));
        BackKey();  // nothing is open: the key pauses
        ASSERT_TRUE(Open(c.pausePanel));
        BackKey();
        EXPECT_FALSE(Open(c.pausePanel));
        EXPECT_EQ(SceneManager::GetActiveScene().path(), scene);
        bundle->Unload(false);
        Time::SetTimeScale(1);
    }
}

// Each item carries the sounds its game asks for (its catalog item's "speech" and "effects"):
// both scenes of every game item, in level and in infinite mode, find every clip in the bundle.
TEST_F(EveryGameTest, EverySoundAGameAsksItsBundleForIsInIt) {
    for (const auto& item : rubo_test::CatalogStorage::Get().catalog.items) {
        if (item.game.empty() || item.scenes.size() < 2) continue;
        for (bool levelMode : {true, false}) {
            SCOPED_TRACE(item.name + (levelMode ? " in level mode" : " in infinite mode"));
            TestLogSink log;
            auto bundle = StartPlay(item.name, levelMode);
            ASSERT_TRUE(bundle);
            EXPECT_FALSE(log.Contains(": no sound ")) << log.Joined();
            bundle->Unload(false);
        }
    }
}

}  // namespace
}  // namespace rubo
