/*
 * Checks how the menu of a content item leaves for another scene and how it plays its panels. The
 * way out depends on static scene paths that outlive a scene, so the fixture resets them before
 * and after each test, and a test records its path before the exit that uses it. OpenMenu builds
 * the menu in a scene of its own, and Reaches runs the engine until the expected scene is active
 * or the wait runs out.
 */
#include "shell/main_menu_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/ui_all.h"
#include "shell/constants.h"
#include "support/engine_fixture.h"

using namespace rubo;
using namespace engine;

namespace {

// The AR scenes' selected planet: goes back to its place when the information closes.
struct PlanetStub : Behaviour {
    int returns = 0;
    // The menu holds the planet as a plain behaviour and reaches it by message name, so this
    // string has to match the one CloseInfoPanel sends.
    PlanetStub() { DefineMessage("ReturnToViewPoint", &PlanetStub::Return); }
    void Return() { ++returns; }
};

class MainMenuManagerTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MainMenuManager::ResetStatics();
        // These two get a path as well as a name: the tests record the path, such as
        // Assets/Scenes/Map.unity, and then wait for the name, Map.
        for (const char* name : {"Gallery", "Map"})
            SceneManager::AddToBuild({name, std::string("Assets/Scenes/") + name + ".unity",
                                      [](Scene&) { GameObject::Create("Root"); }});
        SceneManager::AddToBuild(
            {Constants::SCENE_MAIN_MENU, "", [](Scene&) { GameObject::Create("MainMenuRoot"); }});
    }
    void TearDown() override {
        MainMenuManager::ResetStatics();
        EngineTest::TearDown();
    }
    // The menu scene of a content item, started from the map.
    void OpenMenu() {
        // Starting in portrait makes the later landscape check meaningful: only a turn made after
        // this line can satisfy it.
        Screen::SetOrientation(ScreenOrientation::Portrait);
        rubo_test::LoadTestScene(driver, "ContentMenu", [this](Scene&) {
            GameObject* go = GameObject::CreateUI("Menu");
            auto c = std::make_shared<AnimatorController>();
            c->AddState("Idle");
            // The states are added from the menu's constants, while the panel test asks for them
            // by literal name, so a changed constant makes that test fail.
            for (const auto& s :
                 {MainMenuManager::ANIM_SCALE_HELP_PANEL, MainMenuManager::ANIM_SHRINK_HELP_PANEL,
                  MainMenuManager::ANIM_INFORMATION_PANEL_INFO,
                  MainMenuManager::ANIM_INFO_PANEL_CLOSE})
                c->AddState(s);
            menu = go->AddComponent<MainMenuManager>();
            menu->myAnim = go->AddComponent<Animator>(c);
            menu->loadingTxt =
                GameObject::CreateUI("Loading", go->transform())->AddComponent<Text>();
            menu->infoTxt = GameObject::CreateUI("Info", go->transform())->AddComponent<Text>();
        });
        driver.Frame();
    }
    bool Reaches(const std::string& scene) {
        return driver.Until([&] { return SceneManager::GetActiveScene().name() == scene; }, 30);
    }
    MainMenuManager* menu = nullptr;
};

TEST(MainMenuManagerText, LoadingTextShowsTheWholePercent) {
    struct Case {
        float progress;
        const char* text;
    };
    // 0.456 gives 45, so the fraction is cut, not rounded up to 46. The float 0.9 lies slightly
    // below 0.9 and still has to read 90, not 89. Values below zero and NaN read 0; a NaN must be
    // caught before any conversion to an integer, which C++ leaves undefined for it.
    const Case cases[] = {
        {0, "Loading progress:\n 0%"},     {0.456f, "Loading progress:\n 45%"},
        {0.9f, "Loading progress:\n 90%"}, {1, "Loading progress:\n 100%"},
        {-1, "Loading progress:\n 0%"},    {std::nanf(""), "Loading progress:\n 0%"}};
    for (const auto& c : cases) EXPECT_EQ(MainMenuManager::LoadingText(c.progress), c.text);
}

TEST_F(MainMenuManagerTest, BackReturnsWhereTheContentStartedShowingTheProgress) {
    MainMenuManager::mainMenuPortritScenePath = "Assets/Scenes/Map.unity";
    OpenMenu();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    menu->LoadScene("Gallery");  // every way out goes back where the item was started
    // The text is expected at once, before any frame has moved the load forward.
    EXPECT_EQ(menu->loadingTxt->text, "Loading progress:\n 0%");
    EXPECT_TRUE(Reaches("Map"));
}

TEST_F(MainMenuManagerTest, TheBackKeyLeavesLikeTheBackButton) {
    MainMenuManager::mainMenuPortritScenePath = "Assets/Scenes/Map.unity";
    OpenMenu();
    Input::QueueKey(KeyCode::Escape, true);
    driver.Frame();
    Input::QueueKey(KeyCode::Escape, false);
    EXPECT_TRUE(Reaches("Map"));
}

TEST_F(MainMenuManagerTest, WithoutARecordedSceneBackGoesToTheMainMenu) {
    OpenMenu();
    menu->BackBtn();
    EXPECT_TRUE(Reaches(Constants::SCENE_MAIN_MENU));
}

TEST_F(MainMenuManagerTest, GalleryButtonGoesToTheRecordedGalleryOrStays) {
    OpenMenu();
    menu->GalleryBtn();
    // Ten frames give a load started by mistake time to show before the scene name is checked.
    driver.Frames(10);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "ContentMenu") << "no gallery in this build";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no gallery scene"));
    MainMenuManager::galleryScenePath = "Assets/Scenes/Gallery.unity";
    menu->GalleryBtn();
    EXPECT_TRUE(Reaches("Gallery"));
}

TEST_F(MainMenuManagerTest, PanelsPlayTheirStatesAndAClosingInfoReturnsThePlanet) {
    OpenMenu();
    menu->DispalyAndHideHelpPanel(true);
    EXPECT_TRUE(menu->myAnim->HasPlayed("ScaleHelpPanel"));
    menu->DispalyAndHideHelpPanel(false);
    EXPECT_TRUE(menu->myAnim->HasPlayed("ShrinkHelpPanel"));
    menu->ShowInfoPanel("كوكب المريخ أحمر");
    EXPECT_EQ(menu->infoTxt->text, "كوكب المريخ أحمر");
    EXPECT_TRUE(menu->myAnim->HasPlayed("InformationPanelInfo"));
    // Closing without a selected planet has to work too; the planet is set only for the second
    // close, which must send exactly one message.
    menu->CloseInfoPanel();
    EXPECT_TRUE(menu->myAnim->HasPlayed("InfoPanelClose"));
    auto* planet = GameObject::Create("Mars")->AddComponent<PlanetStub>();
    menu->clickedPlanet = planet;
    menu->CloseInfoPanel();
    EXPECT_EQ(planet->returns, 1);
}

}  // namespace
