/*
 * Opens the main menu scene frame by frame and checks its sound switch, star counters, tutorial,
 * section pager, parental gate, back key and spoken lines. Buttons are mostly pressed directly on
 * their component, while drags and the back key go through the input queue and need frames to
 * arrive. Stored preferences, the account and the handlers' static flags outlive a scene load, so
 * a test sets them before it opens the menu, and a second opening sees what the first one left.
 * Objects found in a scene must be looked up again after a reload.
 */
#include <gtest/gtest.h>

#include <functional>

#include "accounts/account.h"
#include "content/preview_handler.h"
#include "content/scroll_snap_new.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/kits/web_request.h"
#include "platform/render/frame_signature.h"
#include "scenes/main_menu/main_menu_scene.h"
#include "scenes/settings/settings_scene.h"
#include "shell/constants.h"
#include "shell/sounds.h"
#include "shell/ui/main_menu_trigger.h"
#include "shell/ui/tutorial_handler.h"
#include "shell/ui/tutorial_pointing.h"
#include "shell/ui/ui_handler.h"
#include "shell/ui_sounds.h"
#include "support/engine_fixture.h"
#include "support/scene_objects.h"

using namespace rubo;
using namespace engine;
using rubo_test::Obj;

namespace {

// Registers the main menu and the settings but not the map, which the coming-soon test relies on;
// a test that needs the map as a destination adds it itself.
class MainMenuTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AlertPanel::ResetStatics();
        // The probe calls back with true before it returns, so no test has to wait frames for its
        // answer.
        AlertPanel::SetProbe([](std::function<void(bool)> done) { done(true); });
        Account::ResetInstance();
        kits::WebServices().ipEchoUrl.clear();  // the settings' country lookup stays offline
        SceneManager::AddToBuild(
            {Constants::SCENE_MAIN_MENU, "", [](Scene& s) { scenes::BuildMainMenuScene(s); }});
        SceneManager::AddToBuild(
            {Constants::SCENE_SETTINGS, "", [](Scene& s) { scenes::BuildSettingsScene(s); }});
    }
    void TearDown() override {
        // The probe, the account and the web service settings are shared by the whole process.
        // They go back to their defaults here, or the emptied ipEchoUrl would stay in force for
        // the next test.
        AlertPanel::SetProbe(nullptr);
        AlertPanel::ResetStatics();
        Account::ResetInstance();
        kits::WebServices() = kits::WebServiceSettings{};
        EngineTest::TearDown();
    }
    // With false the stored mark is left as it is, not removed: the tutorial shows only if nothing
    // has stored the mark earlier in the test. The assertion at the end leaves this helper alone,
    // so the calling test continues after a failure.
    void OpenMenu(bool tutorialDone = true) {
        if (tutorialDone) PlayerPrefs::SetInt(Constants::TUTORIAL_MAIN_MENU_FINISHED, 1);
        SceneManager::LoadScene(Constants::SCENE_MAIN_MENU);
        driver.Frames(2);
        ASSERT_EQ(SceneManager::GetActiveScene().name(), Constants::SCENE_MAIN_MENU);
    }
    // Calls the button itself without a pointer event, so it works whatever is drawn above the
    // button and does not show that a finger could reach it. A missing object fails the test and
    // returns before it is dereferenced.
    static void Press(const std::string& path) {
        GameObject* go = Obj(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<Button>()->Press();
    }
    static UIHandler* Handler() { return GameObject::FindObjectOfType<UIHandler>(); }
    static AudioSource* Music() { return Obj("Music")->GetComponent<AudioSource>(); }
    static AlertPanel* Alert() { return AlertPanel::Find(); }
    // False both when the canvas does not exist and when it or a parent is inactive.
    static bool TutorialShown() {
        GameObject* c = Obj("TutorialCanvas");
        return c && c->activeInHierarchy();
    }
};

// Left alone, the menu moves only by ambient motion (the drifting background, the idle
// mascots), which the window shows at a lower rate; the first-visit tutorial shows too.
TEST_F(MainMenuTest, LeftAloneOnlyAmbientMotionChangesTheFrame) {
    // The order matters: opening with true stores the finished mark, after which opening with
    // false would no longer show the tutorial.
    for (bool tutorialDone : {false, true}) {
        OpenMenu(tutorialDone);
        // The motion of the opening has to be over before the first signature is taken, as it
        // would not count as ambient.
        driver.Seconds(2);
        ASSERT_EQ(TutorialShown(), !tutorialDone);
        render::FrameSignature shown;
        DrawList list;
        DrawRegistry::Collect(list);
        shown.Remember(list);
        for (int frame = 0; frame < 30; ++frame) {
            driver.Frames(1);
            DrawList next;
            DrawRegistry::Collect(next);
            EXPECT_EQ(shown.Compare(next), render::FrameSignature::Change::Ambient)
                << "frame " << frame << (tutorialDone ? "" : " with the tutorial");
            // Each frame is compared with the one just before it, not with the first, so slow
            // drift over the thirty frames does not add up.
            shown.Remember(std::move(next));
        }
    }
}

TEST_F(MainMenuTest, SoundSwitchFollowsTheStoredChoice) {
    struct Case {
        int stored;  // -1: never stored
        bool on;
    };
    // Of the values tried, a missing key and 1 mean on, while 0 and 7 mean off: a stored value has
    // to be 1, not merely nonzero.
    for (Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{7, false}}) {
        // Needed for the -1 case, which must find no key at all, whatever an earlier round or
        // opening stored.
        PlayerPrefs::DeleteKey(Constants::SOUND_ENABLED);
        if (c.stored >= 0) PlayerPrefs::SetInt(Constants::SOUND_ENABLED, c.stored);
        OpenMenu();
        EXPECT_EQ(UIHandler::isSoundOn, c.on) << c.stored;
        EXPECT_EQ(UIHandlerState::isSoundOn, c.on) << "one flag for the whole app";
        EXPECT_EQ(Music()->mute, !c.on) << c.stored;
        EXPECT_EQ(Handler()->audioImg->sprite,
                  c.on ? Handler()->audioOnSprite : Handler()->audioOffSprite);
    }
}

TEST_F(MainMenuTest, SoundButtonStoresTheChoiceAndUnmutesTheMusic) {
    PlayerPrefs::SetInt(Constants::SOUND_ENABLED, 0);
    OpenMenu();
    ASSERT_TRUE(Music()->mute);
    EXPECT_TRUE(Music()->isPlaying()) << "the music runs muted, ready to be heard";
    Press("Canvas/AudioBtn");
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::SOUND_ENABLED, -1), 1);
    EXPECT_TRUE(UIHandler::isSoundOn);
    EXPECT_FALSE(Music()->mute);
    EXPECT_EQ(Handler()->audioImg->sprite, Handler()->audioOnSprite);
    Press("Canvas/AudioBtn");
    // The default of -1 tells a stored 0 from a missing key, which would otherwise both read as
    // off.
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::SOUND_ENABLED, -1), 0);
    EXPECT_TRUE(Music()->mute);
}

TEST_F(MainMenuTest, StarCountersAddUpFinishedLevelsAndReachTheChild) {
    OpenMenu();
    // Each call stands for one finished level: it adds the stars won to the collected count and
    // three to the total. Here 3 + 1 gives 4 collected, and two levels at three each give 6.
    UIHandler::Increase_Total_Amount_Stars(3);
    UIHandler::Increase_Total_Amount_Stars(1);
    // The counter texts are read after a frame has passed, not straight after the calls.
    driver.Frame();
    EXPECT_EQ(Handler()->collectedStarsAmountTxt->text, "4");
    EXPECT_EQ(Handler()->totalStarsAmountTxt->text, "6");
    EXPECT_EQ(Account::GetInstance().user.starsCollected, 4);

    // A new scene with the handler counts again from zero.
    OpenMenu();
    UIHandler::Increase_Total_Amount_Stars(2);
    driver.Frame();
    EXPECT_EQ(Handler()->collectedStarsAmountTxt->text, "2");
    EXPECT_EQ(Handler()->totalStarsAmountTxt->text, "3");
    EXPECT_EQ(Account::GetInstance().user.starsCollected, 2);
}

TEST_F(MainMenuTest, CountersShowTheChildsRecordUntilRecounted) {
    // In the first record four levels are finished but only the two games earn stars, so the total
    // is 2 x 3 = 6. The second has no levelStars and must still reach 6 from its two finished
    // games, so the total cannot rest on the stored ratings alone.
    struct Case {
        const char* what;
        const char* levelReached;
        const char* levelStars;
        const char* total;  // three per finished level that earns stars, as the map counts
    } const cases[] = {
        {"a video, a story and two games", "000010-000110-000150-000120-", "000110:3-000120:2-",
         "6"},
        {"an older record without the levels' stars", "000110-000120-", "", "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A reference into the account singleton, filled before the menu opens because the menu
        // reads it while opening; the last check of the round looks at the same object.
        User& child = Account::GetInstance().user;
        child.name = "سارة";
        child.starsCollected = 5;
        child.levelReached = c.levelReached;
        child.levelStars = c.levelStars;
        OpenMenu();
        // The second record has no ratings to add up, so this 5 can only come from starsCollected.
        EXPECT_EQ(Handler()->collectedStarsAmountTxt->text, "5");
        EXPECT_EQ(Handler()->totalStarsAmountTxt->text, c.total);
        EXPECT_EQ(Obj("Canvas/ProfileBtn/Name")->GetComponent<Text>()->text, "سارة ");
        EXPECT_EQ(child.starsCollected, 5) << "showing is not recounting";
    }
}

// The greeting mascot stands in its corner clear of the sections' cards and the footer's tabs.
TEST_F(MainMenuTest, TheMascotCoversNoCardOrTab) {
    OpenMenu();
    const Rect mascot = Obj("Canvas/Rubo")->rectTransform()->WorldRect();
    for (const char* covered : {"Canvas/Sections", "Canvas/Footer/Tab_Welcome",
                                "Canvas/Footer/Tab_Games", "Canvas/SettingsBtn"})
        EXPECT_FALSE(mascot.Overlaps(Obj(covered)->rectTransform()->WorldRect())) << covered;
}

// A page that names a control leaves it uncovered, the mascot's arm (as drawn, from the
// shoulder through the finger tip) points at it, and neither the mascot nor the bubble covers it.
TEST_F(MainMenuTest, TheTutorialsMascotPointsAtTheButtonItsPageNames) {
    OpenMenu(false);
    auto* tutorial = GameObject::FindObjectOfType<Tutorial_Handler>();
    ASSERT_NE(tutorial, nullptr);
    RectTransform* pose = Obj("TutorialCanvas/Backdrop/Rubo/Pose")->rectTransform();
    RectTransform* bubble = Obj("TutorialCanvas/Backdrop/Bubble")->rectTransform();
    int pointed = 0;
    // One round per page: a frame to let the page settle, the checks, then the next button. The
    // press on the last page ends the tutorial, which is why the loop is bounded by the number of
    // pages and not by what is shown.
    for (size_t i = 0; i < tutorial->tutorialsPanel.size(); ++i) {
        driver.Frame();
        const std::string& named = tutorial->panelTargets[i];
        SCOPED_TRACE("page " + std::to_string(i) + " " + named);
        const bool shaded = Obj("TutorialCanvas/Backdrop/ShadeLeft")->activeSelf();
        // A page that names no control, such as a greeting, must leave the screen unshaded.
        if (named.empty()) {
            EXPECT_FALSE(shaded);
        } else {
            GameObject* target = GameObject::Find(named);
            ASSERT_NE(target, nullptr);
            const Rect r = target->rectTransform()->WorldRect();
            // The shoulder and fingertip constants are fractions of the picture's side, so they
            // are multiplied by it first. TransformPoint then applies the pose's own position,
            // rotation and scale, which gives the points as drawn.
            const float side = pose->rect().width;
            const Vector3 shoulder =
                pose->TransformPoint({kPointingShoulder.x * side, kPointingShoulder.y * side, 0});
            const Vector3 tip =
                pose->TransformPoint({kPointingFingertip.x * side, kPointingFingertip.y * side, 0});
            const Vector2 dir{tip.x - shoulder.x, tip.y - shoulder.y};
            // The ray starts at the fingertip and goes on in the direction from shoulder to tip;
            // it must meet the control's rectangle.
            EXPECT_TRUE(RayHits({{tip.x, tip.y}, dir}, r));
            EXPECT_FALSE(bubble->WorldRect().Overlaps(r));
            // The body: the middle of the picture, four fifths of its side.
            const Vector3 centre = pose->TransformPoint({0, 0, 0});
            // Measured between two transformed points so that the scale counts. A side of 300
            // drawn at half scale spans 150, which makes the body 120 wide, 60 to each side of the
            // centre.
            const float body = 0.8f * (pose->TransformPoint({side, 0, 0}) - centre).magnitude();
            EXPECT_FALSE(Rect(centre.x - body / 2, centre.y - body / 2, body, body).Overlaps(r));
            EXPECT_TRUE(shaded);
            // The four shades lie around the control and leave it as a gap, so not one of them may
            // overlap its rectangle.
            for (const char* shade : {"ShadeLeft", "ShadeRight", "ShadeBelow", "ShadeAbove"})
                EXPECT_FALSE(Obj(std::string("TutorialCanvas/Backdrop/") + shade)
                                 ->rectTransform()
                                 ->WorldRect()
                                 .Overlaps(r))
                    << shade;
            ++pointed;
        }
        Press("TutorialCanvas/Backdrop/Bubble/NextBtn");
    }
    // Without this count the test would pass with no pointing checked at all if the pages lost
    // their targets.
    EXPECT_EQ(pointed, 3) << "the map tab, the profile badge and the sound switch";
}

TEST_F(MainMenuTest, TutorialPlaysOnceInOrderAndCanBeReplayed) {
    OpenMenu(false);
    auto* tutorial = GameObject::FindObjectOfType<Tutorial_Handler>();
    ASSERT_TRUE(TutorialShown());
    EXPECT_TRUE(Tutorial_Handler::isPlayingTutorial);
    EXPECT_FLOAT_EQ(Music()->volume, Constants::MUSIC_VOLUME_DOWN);
    const int panels = static_cast<int>(tutorial->tutorialsPanel.size());
    ASSERT_GE(panels, 3);
    // At step i panel i alone is active and both animators carry the same index. The finished mark
    // must still be missing on the last page too, since only the press that closes the tutorial
    // stores it.
    for (int i = 0; i < panels; ++i) {
        for (int j = 0; j < panels; ++j)
            EXPECT_EQ(tutorial->tutorialsPanel[static_cast<size_t>(j)]->activeSelf(), i == j)
                << "panel " << j << " while showing " << i;
        EXPECT_EQ(tutorial->canvasTutorialAnim->GetInteger(Constants::ANIM_CANVAS_TUTO_INDEX), i);
        EXPECT_EQ(tutorial->ruboAnim->GetInteger(Constants::ANIM_COUNT_RUBO_MAIN_MENU_TUTORIAL), i);
        EXPECT_FALSE(PlayerPrefs::HasKey(Constants::TUTORIAL_MAIN_MENU_FINISHED));
        Press("TutorialCanvas/Backdrop/Bubble/NextBtn");
        driver.Frame();
    }
    EXPECT_FALSE(TutorialShown());
    EXPECT_FALSE(Tutorial_Handler::isPlayingTutorial);
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::TUTORIAL_MAIN_MENU_FINISHED), 1);
    EXPECT_FLOAT_EQ(Music()->volume, Constants::MUSIC_VOLUME_UP);

    // False does not clear the mark, so this opening depends on the one the last press has just
    // stored.
    OpenMenu(false);
    EXPECT_FALSE(TutorialShown()) << "the next visit has no tutorial";
    EXPECT_FLOAT_EQ(Music()->volume, Constants::MUSIC_VOLUME_UP);

    Press("Canvas/SettingsBtn");
    driver.Seconds(0.4f);
    Press("Canvas/SettingsMenu/ReplayTutorialBtn");
    // The replay button removes the mark at once, while the tutorial itself is given two frames to
    // appear.
    EXPECT_FALSE(PlayerPrefs::HasKey(Constants::TUTORIAL_MAIN_MENU_FINISHED));
    driver.Frames(2);
    EXPECT_TRUE(TutorialShown()) << "replayed";
    // Looked up anew because the earlier pointer belongs to the scene that the second opening
    // replaced.
    EXPECT_TRUE(GameObject::FindObjectOfType<Tutorial_Handler>()->tutorialsPanel[0]->activeSelf());
    EXPECT_FLOAT_EQ(Music()->volume, Constants::MUSIC_VOLUME_DOWN);
}

TEST_F(MainMenuTest, SettingsOpenOnlyThroughTheParentalGate) {
    OpenMenu();
    Press("Canvas/SettingsBtn");
    driver.Seconds(0.4f);
    EXPECT_TRUE(Handler()->canvasAnim->HasPlayed(Constants::ANIM_SETTINGS_EXPEND));
    EXPECT_TRUE(Obj("Canvas/SettingsMenu")->activeInHierarchy());
    Press("Canvas/SettingsMenu/ParentsBtn");
    ASSERT_TRUE(Alert()->parentPanel->activeSelf());
    // Replaces the gate's pattern with known digits, so that the test can type both a wrong and a
    // right answer.
    Alert()->SetParentLockPattern({3, 0, 7});
    auto key = [&](int d) {
        Press("AlertCanvas/AlertPanel/ParentPanel/Keypad/Key" + std::to_string(d));
    };
    // Wrong in the last digit only, so a gate that judged just the first digits would be caught
    // here. The right answer that follows starts over, which means the failed digits must not
    // remain in the entry.
    for (int d : {3, 0, 6}) key(d);
    driver.Frames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), Constants::SCENE_MAIN_MENU);
    for (int d : {3, 0, 7}) key(d);
    driver.Frames(3);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), Constants::SCENE_SETTINGS);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Obj("Canvas/Title")->GetComponent<Text>()->text, "الإعدادات");

    Press("Canvas/BackBtn");
    // Checked before a frame runs: the press itself turns the screen back and starts the loading
    // indicator, while the menu arrives some frames later.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(Alert()->myAnim->GetBool("isLoading"));
    // Three frames' ends, then the held-activation load.
    EXPECT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == Constants::SCENE_MAIN_MENU; }, 12));

    Press("Canvas/SettingsBtn");
    driver.Seconds(0.4f);
    // Closing plays an animation, so the panel is expected to be inactive only after the wait.
    Press("Canvas/SettingsMenu/CloseBtn");
    driver.Seconds(0.4f);
    EXPECT_TRUE(Handler()->canvasAnim->HasPlayed(Constants::ANIM_SETTINGS_COLLAPSE));
    EXPECT_FALSE(Obj("Canvas/SettingsMenu")->activeSelf());
}

TEST_F(MainMenuTest, TriggerOpensTheMenuOnTheGamesArea) {
    OpenMenu();
    auto* pager = GameObject::FindObjectOfType<ScrollSnap_New>();
    EXPECT_EQ(pager->CurrentIndex(), 0);
    // A static flag, so it survives the scene load. The menu clears it when it opens on the games
    // area, otherwise every later opening would land there as well.
    MainMenu_Trigger::isGamesAreaTriggered = true;
    OpenMenu();
    EXPECT_FALSE(MainMenu_Trigger::isGamesAreaTriggered);
    driver.Seconds(0.3f);
    // The second opening built a new scene, so the pager found before it must not be used.
    pager = GameObject::FindObjectOfType<ScrollSnap_New>();
    EXPECT_EQ(pager->CurrentIndex(), MainMenu_Trigger::GAMES_AREA_INDEX);
    // The sections are 640 apart, so the games area at index 4 sits at a scroll of 4 x 640 = 2560.
    EXPECT_FLOAT_EQ(Obj("Canvas/Sections/Content")->rectTransform()->anchoredPosition.y,
                    640.0f * 4);
    EXPECT_FALSE(pager->isLerping());
}

TEST_F(MainMenuTest, EntriesNotAvailableYetSayComingSoon) {
    OpenMenu();
    // Neither destination is registered as a scene in this test, so each press must end in the
    // message and leave the menu active.
    const char* entries[] = {"Canvas/Sections/Content/Home/MapBtn", "Canvas/ProfileBtn"};
    for (const char* path : entries) {
        // Emptied in each round, or the second entry could pass on the text left by the first.
        Alert()->msgTxt->text.clear();
        Press(path);
        driver.Seconds(0.4f);
        EXPECT_EQ(Alert()->msgTxt->text, "قَرِيبًا") << path;
        EXPECT_TRUE(Obj("AlertCanvas/AlertPanel/MessagePanel")->activeInHierarchy()) << path;
        EXPECT_FALSE(Alert()->myAnim->GetBool("isLoading")) << path << ": no endless loading";
        EXPECT_EQ(SceneManager::GetActiveScene().name(), Constants::SCENE_MAIN_MENU);
        Press("AlertCanvas/AlertPanel/MessagePanel/Card/OkBtn");
        driver.Seconds(0.4f);
    }
}

TEST_F(MainMenuTest, RegisteredDestinationLoadsBehindTheLoadingIndicator) {
    // An empty scene under the map's name is enough for the load to succeed. It turns the same
    // button from the coming-soon message to a real load.
    SceneManager::AddToBuild({Constants::SCENE_MAP_SCENE, "", [](Scene&) {}});
    OpenMenu();
    Press("Canvas/Sections/Content/Home/MapBtn");
    // Asserted before a frame runs, so the indicator must start with the press and not with the
    // load.
    EXPECT_TRUE(Alert()->myAnim->GetBool("isLoading"));
    ASSERT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == Constants::SCENE_MAP_SCENE; }, 30));
}

TEST_F(MainMenuTest, DraggingTheSectionsPagesThem) {
    OpenMenu();
    auto* pager = GameObject::FindObjectOfType<ScrollSnap_New>();
    // Given as fractions of the screen so that the drag begins over the sections at any window
    // size.
    const Vector2 start{Screen::width() * 0.6f, Screen::height() * 0.45f};
    Input::QueuePointerDown(start);
    driver.Frame();
    // Twenty moves of 8 pixels, one per frame, reach 160. The pointer is released at that same
    // offset, so the release adds no jump of its own.
    for (int i = 1; i <= 20; ++i) {
        Input::QueuePointerMove(start + Vector2{0, i * 8.0f});
        driver.Frame();
    }
    Input::QueuePointerUp(start + Vector2{0, 160});
    driver.Seconds(0.4f);
    EXPECT_EQ(pager->CurrentIndex(), 1) << "dragged up: the next section";

    // From section 1 the tab goes straight to section 4, past the ones between, where a drag moved
    // one section.
    Press("Canvas/Footer/Tab_Games");
    driver.Seconds(0.4f);
    EXPECT_EQ(pager->CurrentIndex(), 4);
}

// Press and release get a frame each, so the app sees the key go down and come up, and a second
// call counts as a new press.
void BackKey(FrameDriver& driver) {
    Input::QueueKey(KeyCode::Escape, true);
    driver.Frame();
    Input::QueueKey(KeyCode::Escape, false);
    driver.Frame();
}

TEST_F(MainMenuTest, BackKeyAsksBeforeLeavingTheApp) {
    OpenMenu();
    GameObject* ask = Obj("AlertCanvas/AlertPanel/ExitPanel");
    ASSERT_NE(ask, nullptr);
    EXPECT_FALSE(ask->activeInHierarchy());
    BackKey(driver);
    EXPECT_TRUE(ask->activeInHierarchy());
    // Answering no must close the question without asking to quit, and the back key must be able
    // to open it again.
    Press("AlertCanvas/AlertPanel/ExitPanel/Card/Buttons/NoBtn");
    EXPECT_FALSE(ask->activeInHierarchy());
    EXPECT_FALSE(Application::quitRequested());
    BackKey(driver);
    Press("AlertCanvas/AlertPanel/ExitPanel/Card/Buttons/YesBtn");
    // Quitting is read as a request flag, so the test goes on running after the yes button.
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MainMenuTest, BackKeyClosesTheOpenPanelBeforeAskingToLeave) {
    // Saved entries are joined with "-", the last one included. This one puts the game in the
    // games row, where the preview case presses it.
    PlayerPrefs::SetString(Constants::GAME_SAVED_KEY, "game_000110-");
    OpenMenu();
    GameObject* ask = Obj("AlertCanvas/AlertPanel/ExitPanel");
    struct Case {
        const char* what;
        // A function rather than a path, because the preview is looked up only after the presses
        // that open it. It may return null, which the check in the loop reports.
        std::function<GameObject*()> open;  // opens the panel, returns it
    } const cases[] = {
        {"the small settings menu",
         [&] {
             Press("Canvas/SettingsBtn");
             return Obj("Canvas/SettingsMenu");
         }},
        {"a content preview",
         [&] {
             Press("Canvas/Footer/Tab_Games");
             driver.Seconds(0.5f);
             Press("Canvas/Sections/Content/Games/Row/Viewport/Content/game_000110");
             driver.Frames(2);
             auto* preview = GameObject::FindObjectOfType<Preview_Handler>();
             return preview ? preview->gameObject() : nullptr;
         }},
    };
    // Both cases run in one scene, so the first panel has to be closed before the second opens.
    // The waits let each panel finish opening before the back key and finish closing before the
    // check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* panel = c.open();
        driver.Seconds(0.6f);
        ASSERT_TRUE(panel && panel->activeInHierarchy());
        BackKey(driver);
        driver.Seconds(0.6f);
        EXPECT_FALSE(panel->activeInHierarchy()) << "the back key closed the panel";
        EXPECT_FALSE(ask->activeInHierarchy()) << "and did not ask to leave";
    }
    BackKey(driver);
    EXPECT_TRUE(ask->activeInHierarchy()) << "with nothing open it asks";
}

TEST_F(MainMenuTest, BackKeyLeavesTheSettingsForTheMainMenu) {
    // Loaded directly, with no main menu opened before it in this test, so the back key cannot
    // depend on a scene to return to.
    SceneManager::LoadScene(Constants::SCENE_SETTINGS);
    driver.Frames(2);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), Constants::SCENE_SETTINGS);
    BackKey(driver);
    driver.Frames(10);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), Constants::SCENE_MAIN_MENU);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
}

// Left edges of the objects at `paths`, in screen pixels.
std::vector<float> Lefts(const std::vector<std::string>& paths) {
    // "Canvas/Footer/Tab_Home" is split at the first slash: the root "Canvas" is found by name,
    // then "Footer/Tab_Home" below it. A missing object gives -1, so the result keeps the length
    // and order of the paths.
    std::vector<float> out;
    for (const std::string& p : paths) {
        GameObject* go = nullptr;
        const auto slash = p.find('/');
        if (GameObject* root = GameObject::Find(p.substr(0, slash)))
            if (Transform* t = root->transform()->Find(p.substr(slash + 1))) go = t->gameObject();
        out.push_back(go ? go->rectTransform()->WorldRect().x : -1);
    }
    return out;
}

TEST_F(MainMenuTest, RowsRunRightToLeft) {
    // Three saved games give the games row enough entries to compare.
    PlayerPrefs::SetString(Constants::GAME_SAVED_KEY, "game_000110-game_000130-game_000150-");
    OpenMenu();
    Press("Canvas/Footer/Tab_Games");
    driver.Seconds(0.5f);
    BackKey(driver);  // opens the leave question with its yes / no row
    const std::vector<std::vector<std::string>> rows = {
        {"Canvas/Footer/Tab_Welcome", "Canvas/Footer/Tab_Stories", "Canvas/Footer/Tab_Home",
         "Canvas/Footer/Tab_Videos", "Canvas/Footer/Tab_Games"},
        {"Canvas/Sections/Content/Games/Row/Viewport/Content/game_000110",
         "Canvas/Sections/Content/Games/Row/Viewport/Content/game_000130",
         "Canvas/Sections/Content/Games/Row/Viewport/Content/game_000150"},
        {"AlertCanvas/AlertPanel/ExitPanel/Card/Buttons/YesBtn",
         "AlertCanvas/AlertPanel/ExitPanel/Card/Buttons/NoBtn"},
    };
    for (const auto& row : rows) {
        // Each row lists its objects from right to left, so the left edges must strictly fall:
        // 900, 600, 300 passes, while two equal edges fail.
        const std::vector<float> x = Lefts(row);
        for (size_t i = 1; i < x.size(); ++i)
            EXPECT_GT(x[i - 1], x[i]) << row[i - 1] << " is not right of " << row[i];
    }
}

TEST_F(MainMenuTest, TutorialPresentsTheMapEntryAndEveryPageSpeaksItsOwnText) {
    OpenMenu(false);
    auto* tutorial = GameObject::FindObjectOfType<Tutorial_Handler>();
    // Taken from the map button itself, so the tutorial page must share the very same sprite
    // object and not just a similar picture.
    const std::shared_ptr<Sprite> mapPicture =
        Obj("Canvas/Sections/Content/Home/MapBtn")->GetComponent<Image>()->sprite;
    ASSERT_NE(mapPicture, nullptr);
    bool mapShown = false;
    // The pages are read without pressing next, so most of them are hidden while their text,
    // picture and clip are checked.
    for (GameObject* page : tutorial->tutorialsPanel) {
        const std::string path = "TutorialCanvas/Backdrop/Bubble/" + page->name();
        const std::string text = Obj(path + "/Text")->GetComponent<Text>()->text;
        mapShown = mapShown || Obj(path + "/Picture")->GetComponent<Image>()->sprite == mapPicture;
        AudioClipPtr voice = page->GetComponent<Spoken_Instruction>()->clip;
        ASSERT_NE(voice, nullptr) << text;
        // The clip is looked up again from the text on the page. If the wording changes without
        // its spoken line, the lookup gives nothing or another clip, and the test fails.
        AudioClipPtr byText = SpeechFor(text);
        ASSERT_NE(byText, nullptr) << "no spoken line has the text " << text;
        EXPECT_EQ(voice->name(), byText->name()) << text;
    }
    EXPECT_TRUE(mapShown) << "no tutorial page shows the map entry";
    EXPECT_GE(tutorial->tutorialsPanel.size(), 5u) << "hello, sections, map, profile, sound";
}

TEST_F(MainMenuTest, TutorialPanelsAndTheComingSoonMessageAreSpoken) {
    OpenMenu(false);
    // The spoken lines play on the last audio source of UISounds, so the order of its sources
    // matters here.
    AudioSource* voice = Obj("UISounds")->GetComponents<AudioSource>().back();
    // Gives an empty string when nothing is playing, so a clip that is set but silent does not
    // count as spoken.
    auto spoken = [&] { return voice->isPlaying() && voice->clip ? voice->clip->name() : ""; };
    EXPECT_EQ(spoken(), "tutorial_hello");
    // No frame passes between the press and the check, so the new line has to replace the greeting
    // at once.
    Press("TutorialCanvas/Backdrop/Bubble/NextBtn");
    EXPECT_EQ(spoken(), "tutorial_swipe");
    while (TutorialShown()) Press("TutorialCanvas/Backdrop/Bubble/NextBtn");
    Press("Canvas/ProfileBtn");
    EXPECT_EQ(spoken(), "soon");
    // The sound switch turns the music off, not what a pre-reader needs to hear.
    Press("Canvas/AudioBtn");
    EXPECT_TRUE(Music()->mute);
    // Stops the first "soon", which could still be playing; what is heard after the next press
    // must then be a new start, made with the sound switched off.
    voice->Stop();
    Press("Canvas/ProfileBtn");
    EXPECT_EQ(spoken(), "soon");
}

}  // namespace
