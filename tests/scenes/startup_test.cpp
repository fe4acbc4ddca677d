/*
 * Drives the app from its first scene and checks what the user meets next: the logo, then the
 * sign-in scene with either its sign-in pages or the list of stored profiles. The stored state is
 * prepared first, through StoreAccount and the preferences, and StartApp then runs the frames up
 * to the sign-in scene. From there the tests press buttons, queue keys or call the profile trigger
 * and look at scene names, visible objects and the Account singleton. Stored state has to be
 * written before StartApp, because the startup decides by it which page to show.
 */
#include <gtest/gtest.h>

#include "accounts/account.h"
#include "accounts/sign_in_lost.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/kits/web_request.h"
#include "profile/user_profile_avatar_manager.h"
#include "scenes/startup/startup_scenes.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/serializer.h"
#include "support/engine_fixture.h"
#include "support/scene_objects.h"

using namespace rubo;
using namespace engine;
using rubo_test::Obj;

namespace {

class StartupTest : public rubo_test::EngineTest {
protected:
    // The base fixture comes first, as the rest uses the engine it prepares. The account singleton
    // is reset both here and in TearDown, so that no test sees the account an earlier one loaded.
    void SetUp() override {
        EngineTest::SetUp();
        Account::ResetInstance();
        kits::WebServices().ipEchoUrl.clear();  // the sign-in page's country lookup stays offline
        scenes::RegisterAppScenes();
        // A one-object scene takes the main menu's place when the registration above has not
        // defined it. The tests only wait for that scene's name, so its content does not matter.
        if (!SceneManager::FindDefinition(Constants::SCENE_MAIN_MENU))
            SceneManager::AddToBuild(
                {Constants::SCENE_MAIN_MENU, "", [](Scene&) { GameObject::Create("MenuRoot"); }});
    }
    void TearDown() override {
        Account::ResetInstance();
        EngineTest::TearDown();
    }
    // Static, so that the captureless lambdas given to driver.Until can call it.
    static bool In(const std::string& s) { return SceneManager::GetActiveScene().name() == s; }
    void StartApp() {
        SceneManager::LoadScene(0);
        // ASSERT_TRUE needs a function returning void, and a failure leaves StartApp alone, not
        // the test that called it.
        ASSERT_TRUE(driver.Until([] { return In(Constants::SCENE_AUTH); }, 600));
        driver.Frames(2);
    }
    // Leaves the preferences, and with withFile also the saved account, as an earlier sign-in
    // would. The file is saved under "0", the key of the profile that the tests open as index 0.
    static void StoreAccount(bool withFile) {
        PlayerPrefs::SetString(Constants::ACCOUNT_ID, "parentexamplecom");
        if (!withFile) return;
        AccountClass& a = Account::GetInstance();
        a.accountID = "parentexamplecom";
        a.user.name = "سارة";
        a.user.surName = "علي";
        Serializer::Save("0", Account::AccountDataBuilder(false));
        // Drops the filled instance, so the names shown later have to come from the saved file and
        // not from memory.
        Account::ResetInstance();
    }
};

TEST_F(StartupTest, FreshInstallationReachesTheSignInPages) {
    StartApp();
    EXPECT_TRUE(Obj("Canvas/AuthenticationPage")->activeInHierarchy());
    EXPECT_FALSE(Obj("Canvas/ProfilesPanel")->activeInHierarchy());
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

TEST_F(StartupTest, BackKeyOnTheSignInPageAsksBeforeLeaving) {
    StartApp();
    GameObject* ask = Obj("AlertCanvas/AlertPanel/ExitPanel");
    ASSERT_NE(ask, nullptr);
    EXPECT_FALSE(ask->activeInHierarchy());
    Input::QueueKey(KeyCode::Escape, true);
    // The queued key takes effect when a frame runs, so the panel is checked after this one.
    driver.Frame();
    EXPECT_TRUE(ask->activeInHierarchy());
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(StartupTest, SignInSceneAppearsOnlyAfterTheLogoAnimation) {
    SceneManager::LoadScene(0);
    driver.Seconds(scenes::kLogoSeconds - 0.15f);  // the sign-in scene's load is done by now
    EXPECT_TRUE(In(scenes::kLogoScene));
    EXPECT_TRUE(driver.Until([] { return In(Constants::SCENE_AUTH); }, 120));
    // Compares the clock itself with the logo's length, which relies on the time starting near
    // zero in the test. The next test runs several starts in a row and measures from its own start
    // time instead.
    EXPECT_GE(Time::time(), scenes::kLogoSeconds);
    // Nothing but the logo stands before the sign-in scene: it follows within a few frames.
    EXPECT_LE(Time::time(), scenes::kLogoSeconds + 0.1f);
}

// The sign-in scene appears at the later of the logo's end and the load's readiness, never
// before the logo has ended and never later than a few frames after both.
TEST_F(StartupTest, LogoShowsTheSignInSceneWhenBothTheAnimationAndTheLoadAreDone) {
    struct Case {
        int loadFrames;
        float readySeconds;  // when the sign-in scene may appear at the earliest
    };
    const float frame = 1.0f / 60.0f;
    // With 3 and 30 load frames the logo is expected to end last. With 72 the load is, at 73 / 60,
    // about 1.217 seconds.
    for (const Case c :
         {Case{3, scenes::kLogoSeconds}, Case{30, scenes::kLogoSeconds}, Case{72, 73 * frame}}) {
        SCOPED_TRACE(c.loadFrames);
        SceneManager::SetSimulatedLoadFrames(c.loadFrames);
        SceneManager::LoadScene(0);
        // Makes the logo the active scene before the wait below. From the second case on, the
        // sign-in scene of the case before is still active until then, and waiting for "not the
        // logo" would end at once.
        driver.Frame();
        ASSERT_TRUE(In(scenes::kLogoScene));
        const float start = Time::time();
        ASSERT_TRUE(driver.Until([] { return !In(scenes::kLogoScene); }, 300));
        EXPECT_TRUE(In(Constants::SCENE_AUTH));
        // The small allowance absorbs float rounding in the summed frame times; the upper bound
        // leaves four frames, about 0.067 seconds, for the switch.
        EXPECT_GE(Time::time() - start, c.readySeconds - 1e-4f);
        EXPECT_LE(Time::time() - start, c.readySeconds + 4 * frame);
    }
    // The setting belongs to SceneManager, not to this test's objects, so it is put back to a
    // short load after the last case.
    SceneManager::SetSimulatedLoadFrames(3);
}

TEST_F(StartupTest, StoredAccountShowsItsProfileAndTheAddButton) {
    StoreAccount(true);
    StartApp();
    EXPECT_FALSE(Obj("Canvas/AuthenticationPage")->activeInHierarchy());
    ASSERT_TRUE(Obj("Canvas/ProfilesPanel")->activeInHierarchy());
    Transform* list = Obj("Canvas/ProfilesPanel/ProfileList")->transform();
    // One stored profile plus the add button, which comes after the profiles.
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->GetChild(0)->gameObject()->name(), "Profile0");
    EXPECT_EQ(list->GetChild(0)->Find("Name")->gameObject()->GetComponent<Text>()->text,
              "سارة علي");
    EXPECT_EQ(list->GetChild(1)->gameObject()->name(), "AddProfileBtn");
    driver.Frame();
    // Right to left: the first child sits on the right.
    auto left = [&](int i) {
        return static_cast<RectTransform*>(list->GetChild(i))->WorldRect().x;
    };
    EXPECT_GT(left(0), left(1));

    // Adding a profile just shows a notice: the scene stays the same, and the profile can still be
    // pressed afterwards.
    list->GetChild(1)->gameObject()->GetComponent<Button>()->Press();
    AlertPanel* alert = AlertPanel::Find();
    EXPECT_EQ(alert->titleTxt->text, "تنويه");
    EXPECT_EQ(alert->msgTxt->text, "قريبا");
    EXPECT_TRUE(In(Constants::SCENE_AUTH));

    list->GetChild(0)->gameObject()->GetComponent<Button>()->Press();
    // The loading state and the landscape orientation are checked with no frame in between, so the
    // press itself must set them; the scene change may take some frames.
    EXPECT_TRUE(alert->myAnim->GetBool("isLoading"));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(driver.Until([] { return In(Constants::SCENE_MAIN_MENU); }, 30));
    EXPECT_EQ(Account::currentWorkingUserIndex, 0);
    EXPECT_EQ(Account::GetInstance().user.name, "سارة");
}

TEST_F(StartupTest, SignedInWithoutAnAccountFileShowsTheSignInPagesAgain) {
    // A registration left half-way must not leave the parent on a list with no child.
    StoreAccount(false);
    StartApp();
    // An account id in the preferences is not enough for the profile list; the saved account has
    // to exist too.
    EXPECT_TRUE(Obj("Canvas/AuthenticationPage")->activeInHierarchy());
    EXPECT_FALSE(Obj("Canvas/ProfilesPanel")->activeInHierarchy());
    EXPECT_EQ(Obj("Canvas/ProfilesPanel/ProfileList")->transform()->childCount(), 0);
}

TEST_F(StartupTest, AStoredAccountWhoseSignInEndedShowsTheSignInPageAndKeepsItsProfile) {
    StoreAccount(true);
    // Marks the sign-in as ended although both the id and the file are there, so this flag
    // outweighs them.
    PlayerPrefs::SetInt(Sign_In_Lost::KEY, 1);
    StartApp();
    EXPECT_TRUE(Obj("Canvas/AuthenticationPage")->activeInHierarchy());
    EXPECT_FALSE(Obj("Canvas/ProfilesPanel")->activeInHierarchy());
    EXPECT_TRUE(Serializer::Exists("0"));
}

TEST_F(StartupTest, ProfileTriggerOpensTheMainMenuOnTheNextFrame) {
    StoreAccount(true);
    StartApp();
    Profile_Trigger::Change_Profile(0);
    driver.Frame();
    // The index was just set to 0, so finding 8 here shows that one frame was enough to take the
    // request up.
    EXPECT_EQ(Profile_Trigger::profileIndex.load(), 8);
    EXPECT_TRUE(driver.Until([] { return In(Constants::SCENE_MAIN_MENU); }, 30));
}

}  // namespace
