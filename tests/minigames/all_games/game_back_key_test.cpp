// The back key in every game's menu and play scene: it closes the topmost open panel as the
// panel's own button does, else does what the screen's back button does (the menu leaves the
// game, the play scene pauses).
#include <functional>
#include <set>

#include "minigames/framework/game_over_manager.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

class GameBackKeyTest : public rubo_test::BundleSceneTest {
public:
    void Tap(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Seconds(0.5f);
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
        // The fruit game's first opening goes straight to its tutorial: seen already.
        PlayerPrefs::SetInt("FIRSTTIMEOPENING_Add", 0);
    }

public:
    static void OpenOptions(GameBackKeyTest& t) {
        GameObject::FindObjectOfType<Game_Over_Manager>()->OptionsBtn(true);
        t.driver.Seconds(0.5f);
    }
};

struct Case {
    const char* item;
    const char* game;
    // Opens a panel of the menu (none: the menu has no panel); `menuPanel` is then open.
    std::function<void(GameBackKeyTest&)> openMenuPanel;
    const char* menuPanel;
    // Opens a panel of the play scene (none: the first press pauses); `playPanel` is then open.
    std::function<void(GameBackKeyTest&)> openPlayPanel;
    const char* playPanel;
};

const Case kCases[] = {
    {"game_000110", "balloon_pop", &GameBackKeyTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    {"game_000120", "fruit_cutting", &GameBackKeyTest::OpenOptions, "Canvas/OptionsPanel", nullptr,
     "Canvas/PausePanel"},
    // The country panel over the world map: the key closes it, then leaves from the map.
    {"game_000210", "flags_game",
     [](GameBackKeyTest& t) {
         t.Tap("Canvas/PlayBtn");
         t.Tap("Canvas/MapPanel/World/Country0");
     },
     "Canvas/CountryPanel", nullptr, "Canvas/PausePanel"},
    {"game_000380", "letter_snake", &GameBackKeyTest::OpenOptions, "Canvas/OptionsPanel",
     [](GameBackKeyTest& t) { t.Tap("Canvas/Board/HelpBtn"); }, "Canvas/SnakeHowToPlayPanel"},
    {"game_000270", "memory_cards", nullptr, nullptr, nullptr, "Canvas/PausedPanel"},
    {"game_000320", "letter_tracing", nullptr, nullptr, nullptr, "Canvas/PausedPanel"},
};

TEST_F(GameBackKeyTest, EveryGameHasItsCase) {
    std::set<std::string> covered;
    for (const Case& c : kCases) covered.insert(c.game);
    for (const auto& item : rubo_test::CatalogStorage::Get().catalog.items) {
        if (item.game.empty() || item.scenes.size() < 2) continue;
        EXPECT_TRUE(covered.count(item.game)) << item.name << ": game " << item.game;
    }
}

TEST_F(GameBackKeyTest, InTheMenuItClosesTheOpenPanelElseLeavesTheGame) {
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

TEST_F(GameBackKeyTest, InPlayItClosesTheOpenPanelElsePauses) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.item);
        auto bundle = StartItem(c.item);
        ASSERT_TRUE(bundle);
        Game_Over_Manager::isLevel = true;
        Game_Over_Manager::levelIndex = 0;
        ASSERT_TRUE(SceneManager::LoadScene(bundle->GetAllScenePaths().at(1)));
        driver.Seconds(0.5f);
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

}  // namespace
}  // namespace rubo
