#include "shell/scene_flow.h"

#include <gtest/gtest.h>

#include "shell/constants.h"
#include "support/engine_fixture.h"

using namespace rubo;
using namespace engine;

namespace {

class SceneFlowTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::AddToBuild(
            {"Logo", "", [](Scene&) {
                 GameObject::Create("Logo")->AddComponent<Logo_Animation_Scene_Handler>();
             }});
        SceneManager::AddToBuild(
            {Constants::SCENE_AUTH, "", [](Scene&) { GameObject::Create("Auth"); }});
        SceneManager::AddToBuild(
            {Constants::SCENE_MAIN_MENU, "", [](Scene&) { GameObject::Create("Menu"); }});
    }
    void StartAtLogo() {
        SceneManager::LoadScene("Logo");
        // The frame lets the requested load take effect; the tests look up the Logo object right
        // after this.
        driver.Frame();
    }
    static bool In(const std::string& scene) {
        return SceneManager::GetActiveScene().name() == scene;
    }
};

TEST_F(SceneFlowTest, SignInSceneWaitsForTheEndOfTheLogoAnimation) {
    StartAtLogo();
    auto* handler = GameObject::Find("Logo")->GetComponent<Logo_Animation_Scene_Handler>();
    driver.Seconds(2.0f);  // the load is long finished
    ASSERT_TRUE(handler->asyncOperation);
    // Progress stops at 0.9 while activation is held back, so this value with the logo still
    // active means loaded but not yet shown.
    EXPECT_FLOAT_EQ(handler->asyncOperation->progress(), 0.9f);
    EXPECT_TRUE(In("Logo"));
    // The animation's end event.
    GameObject::Find("Logo")->SendMessage("Move_To_Next_Scene");
    EXPECT_TRUE(driver.Until([] { return In(Constants::SCENE_AUTH); }, 3));
}

TEST_F(SceneFlowTest, AnimationEndingBeforeTheLoadActivatesAsSoonAsItIsReady) {
    StartAtLogo();
    GameObject::Find("Logo")->SendMessage("Move_To_Next_Scene");
    // The limit of 20 keeps a load that never arrives from hanging the test; the count is then
    // held to a tighter bound.
    int frames = 0;
    while (!In(Constants::SCENE_AUTH) && frames < 20) {
        driver.Frame();
        ++frames;
    }
    EXPECT_TRUE(In(Constants::SCENE_AUTH));
    EXPECT_LE(frames, 6) << "no waiting beyond the load";
}

TEST_F(SceneFlowTest, HeldActivationLoadReportsProgressAndArrives) {
    // An empty component is enough here, because a coroutine needs a Behaviour to run on.
    struct Host : Behaviour {};
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<float> seen;
    host->StartCoroutine(
        HeldActivationLoad(Constants::SCENE_MAIN_MENU, [&](float p) { seen.push_back(p); }));
    EXPECT_TRUE(driver.Until([] { return In(Constants::SCENE_MAIN_MENU); }, 10));
    ASSERT_FALSE(seen.empty());
    // The last report is 0.9 and not 1: the scene is activated from there without a further
    // report.
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
}

TEST_F(SceneFlowTest, ReturnButtonFallsBackToTheMainMenuWhenNoMenuSceneExists) {
    auto* btn = GameObject::Create("Back")->AddComponent<LoadScene>();
    // No scene is registered under the name MainMenu, so the button logs a warning and loads
    // Constants::SCENE_MAIN_MENU instead.
    btn->ReturnBtn();
    driver.Frame();
    EXPECT_TRUE(In(Constants::SCENE_MAIN_MENU));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no scene named MainMenu"));
}

TEST_F(SceneFlowTest, HuaweiBuildPointsStoreLinksToItsStore) {
    const std::string original = Constants::APP_URL;
    auto* p = GameObject::Create("dep")->AddComponent<Platform_Dependency>();
    // Set before the first frame, so the component finds the flag when it acts.
    p->isHuwawei = true;
    driver.Frame();
    EXPECT_EQ(Constants::APP_URL, Constants::APP_HUWAWEI_URL);
    // APP_URL is shared by the whole process, so it is put back for the tests that run later.
    Constants::APP_URL = original;
}

}  // namespace
