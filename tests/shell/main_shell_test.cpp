/*
 * Tests the shell's small scene components and the section pager, each in a scene built for the
 * test. References and settings are filled in inside the build callback, so that they are in place
 * when the components start, and the driver then advances frames or seconds between checks.
 * Several checks come in pairs, one right after a call and one a frame later, to tell immediate
 * effects from deferred ones. The background index and the tutorial flag are static, so they are
 * read through their class and not through the component.
 */
#include <gtest/gtest.h>

#include "content/scroll_snap_horizontal.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "platform/engine/ui/ui_all.h"
#include "shell/canvas_animator_handler.h"
#include "shell/change_background_color_script.h"
#include "shell/constants.h"
#include "shell/instructions_panel.h"
#include "shell/ui/bg_decorator_manager.h"
#include "shell/ui/tutorial_handler.h"
#include "shell/ui/ui_handler.h"
#include "support/engine_fixture.h"

using namespace rubo;
using namespace engine;

namespace {

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// The comparison is exact and leaves alpha out. A fade therefore passes only when it lands on its
// target; one that merely came ever closer would run into the wait's limit.
bool SameRgb(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class MainShellTest : public rubo_test::EngineTest {
protected:
    Camera* MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        return go->AddComponent<Camera>();
    }
};

TEST_F(MainShellTest, CameraColoursGlideToEachNextColourAndWrapAround) {
    ChangeBackgroundColorScript* script = nullptr;
    Camera* cam = nullptr;
    rubo_test::LoadTestScene(driver, "Colours", [&](Scene&) {
        cam = MakeCamera();
        script = cam->gameObject()->AddComponent<ChangeBackgroundColorScript>();
        script->cam = cam;
        script->ColorsArray = {kRed, kGreen, kBlue};
        // Each colour is held for one second before its glide, which is why the camera must still
        // be red after 0.9 s.
        script->TimeToChangeColors = 1;
        script->TransitionSpeed = 3;
    });
    EXPECT_TRUE(SameRgb(cam->backgroundColor, kRed));
    driver.Seconds(0.9f);
    EXPECT_TRUE(SameRgb(cam->backgroundColor, kRed)) << "waits its time first";
    // Each glide lands exactly on its colour and then the next countdown runs.
    for (Color next : {kGreen, kBlue, kRed}) {
        ASSERT_TRUE(driver.Until([&] { return SameRgb(cam->backgroundColor, next); }, 400));
        // The extra frame lets the script notice that it has arrived and close the change until
        // the next countdown is over.
        driver.Frame();
        EXPECT_FALSE(script->CanChange);
    }
    EXPECT_EQ(script->CurrentColor, 0);

    script->CanCountDown = false;
    // Three seconds is three times the hold, so a countdown still running would have started a
    // glide by now.
    driver.Seconds(3);
    EXPECT_TRUE(SameRgb(cam->backgroundColor, kRed)) << "no countdown, no change";
    // A direct call sets the colour without a glide, so it is checked with no frame in between.
    script->ChangeColor(kBlue);
    EXPECT_TRUE(SameRgb(cam->backgroundColor, kBlue));
}

TEST_F(MainShellTest, DecoratedBackgroundMovesCyclesAndFlashesOnAWrongAnswer) {
    BG_Decorator_Manager* bg = nullptr;
    Camera* cam = nullptr;
    MeshRenderer* rend = nullptr;
    Light* light = nullptr;
    rubo_test::LoadTestScene(driver, "Decor", [&](Scene&) {
        cam = MakeCamera();
        rend = GameObject::Create("Cube")->AddComponent<MeshRenderer>(PrimitiveType::Cube);
        light = GameObject::Create("Light")->AddComponent<Light>();
        bg = cam->gameObject()->AddComponent<BG_Decorator_Manager>();
        bg->bg_Cube_Rend = rend;
        bg->directionalLight = light;
        bg->bgColorsPack = {kRed, kGreen};
        bg->wrongCol = kBlue;
        bg->colorsSwitchingTimer = 2;  // a fade at speed 5 takes about 1.2 s
        bg->autoSwitchColor = true;
    });
    EXPECT_TRUE(SameRgb(cam->backgroundColor, kRed));
    EXPECT_EQ(BG_Decorator_Manager::currentCamIndex, 0);
    driver.Seconds(0.5f);
    // Both movements are checked as speed times the half second elapsed: the texture slides
    // towards negative y and the light turns about x. The tolerances leave room for a frame more
    // or less.
    EXPECT_NEAR(rend->textureOffset.y, -0.5f * bg->movingBGSpeed, 0.02f);
    EXPECT_NEAR(light->transform()->localEulerAngles().x, 0.5f * bg->siwtchingBGSpeed, 0.2f);
    ASSERT_TRUE(driver.Until([&] { return SameRgb(cam->backgroundColor, kGreen); }, 180));
    EXPECT_EQ(BG_Decorator_Manager::currentCamIndex, 1);
    ASSERT_TRUE(driver.Until([&] { return SameRgb(cam->backgroundColor, kRed); }, 180))
        << "past the last colour comes the first";

    // Timed switching is turned off and its next due time is pushed far ahead, so that the colour
    // changes below can come only from the calls made here.
    bg->autoSwitchColor = false;
    bg->targetTime = 1e6f;  // no timed switch from here on
    bg->Wrong_Answer_Color_Switch();
    ASSERT_TRUE(driver.Until([&] { return SameRgb(cam->backgroundColor, kBlue); }, 120));
    driver.Seconds(0.8f);
    EXPECT_TRUE(SameRgb(cam->backgroundColor, kBlue)) << "held for a second";
    // The flash does not store its own way back here: the colour to return to is the one the
    // current index names, read while the wrong colour is still held.
    const Color back = bg->bgColorsPack[static_cast<size_t>(BG_Decorator_Manager::currentCamIndex)];
    ASSERT_TRUE(driver.Until([&] { return SameRgb(cam->backgroundColor, back); }, 180));

    // A colour switch during a flash takes over instead of fighting it.
    bg->Wrong_Answer_Color_Switch();
    // Two frames put the flash under way but far from its end, so the switch really meets a
    // running one.
    driver.Frames(2);
    // The index is read before the switch because it has moved on by the end. With 0 here, the
    // camera has to land on red and the index has to end at 1; with 1 it would be green and 0.
    const int before = BG_Decorator_Manager::currentCamIndex;
    const Color target = bg->bgColorsPack[static_cast<size_t>(before)];
    bg->Switch_Cam_Col();
    ASSERT_TRUE(driver.Until([&] { return SameRgb(cam->backgroundColor, target); }, 240));
    // Two seconds outlast the flash's one-second hold, so a flash that had survived the switch
    // would pull the colour away again within this time.
    driver.Seconds(2);
    EXPECT_TRUE(SameRgb(cam->backgroundColor, target));
    EXPECT_EQ(BG_Decorator_Manager::currentCamIndex, (before + 1) % 2);
}

TEST_F(MainShellTest, InstructionLineOpensAtTheEndOfTheFrame) {
    InstructionsPanel* panel = nullptr;
    rubo_test::LoadTestScene(driver, "Game", [&](Scene&) {
        GameObject* go = GameObject::CreateUI("Instructions");
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle");
        c->AddState(InstructionsPanel::OPEN_STATE);
        c->AddState(InstructionsPanel::CLOSE_STATE);
        panel = go->AddComponent<InstructionsPanel>();
        panel->myAnim = go->AddComponent<Animator>(c);
        panel->myRtlTxt = go->AddComponent<Text>();
    });
    // Without a text the panel must stay shut even after a frame, so the later opening can be put
    // down to the call with a text.
    panel->ShowPopUp();
    driver.Frame();
    EXPECT_FALSE(panel->myAnim->HasPlayed(InstructionsPanel::OPEN_STATE)) << "nothing to show";
    panel->ShowPopUp("أحسنت!");
    EXPECT_EQ(panel->myRtlTxt->text, "أحسنت!");
    // The text is in place at once, but the opening state is played only once the frame has run.
    // Closing, further down, needs no such frame.
    EXPECT_FALSE(panel->myAnim->HasPlayed(InstructionsPanel::OPEN_STATE));
    driver.Frame();
    EXPECT_TRUE(panel->myAnim->HasPlayed(InstructionsPanel::OPEN_STATE));
    panel->ShowUpDown();
    EXPECT_TRUE(panel->myAnim->HasPlayed(InstructionsPanel::CLOSE_STATE));
}

struct SignInReceiver : Behaviour {
    SignInReceiver() {
        // The handler finds its receiver by this message name alone, so any behaviour that defines
        // it can take the place of the sign-in controller.
        DefineMessage("SwitchSceneIfConnectionSuccessful", &SignInReceiver::Switch);
    }
    void Switch() { ++calls; }
    int calls = 0;
};

TEST_F(MainShellTest, IntroEndEventReachesTheSignInController) {
    CanvasAnimatorHandler* handler = nullptr;
    SignInReceiver* receiver = nullptr;
    rubo_test::LoadTestScene(driver, "Intro", [&](Scene&) {
        receiver = GameObject::Create("Auth")->AddComponent<SignInReceiver>();
        handler = GameObject::Create("Canvas")->AddComponent<CanvasAnimatorHandler>();
        handler->authentificationHandler = receiver;
    });
    // Sending the message by name also checks that AutoLogin is registered and accepts a bool
    // argument, which a direct call would not show.
    handler->gameObject()->SendMessage("AutoLogin", true);  // as the animation event does
    EXPECT_EQ(receiver->calls, 1);
    // With the reference cleared, the call has to end in a warning rather than reach for a
    // receiver that is not there.
    handler->authentificationHandler = {};
    handler->AutoLogin();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sign-in controller"));
}

TEST_F(MainShellTest, MusicVolumeRequestsApplyOnTheNextFrame) {
    AudioSource* music = nullptr;
    rubo_test::LoadTestScene(driver, "Menu", [&](Scene&) {
        music = GameObject::Create("Music")->AddComponent<AudioSource>();
        music->volume = 0.5f;
        GameObject::Create("UI")->AddComponent<UIHandler>()->musicPlayer = music;
    });
    // The call is static and names no audio source, so it can only leave a request; the handler in
    // the scene applies it to its music player in the next frame. Hence the volume still reads 0.5
    // right after the call.
    UIHandler::Adjust_Music_Volume(false);
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    driver.Frame();
    EXPECT_FLOAT_EQ(music->volume, Constants::MUSIC_VOLUME_DOWN);
    UIHandler::Adjust_Music_Volume(true);
    driver.Frame();
    EXPECT_FLOAT_EQ(music->volume, Constants::MUSIC_VOLUME_UP);
}

TEST_F(MainShellTest, EachSceneKeepsItsOwnTutorialKey) {
    struct Case {
        std::string scene;
        std::string key;  // empty: no tutorial
    };
    const Case cases[] = {
        {"1-main_menu", Constants::TUTORIAL_MAIN_MENU_FINISHED},
        {"4_MAP_SCENE", Constants::TUTORIAL_MAP_SCENE},
        {"2-Profile-Menu", Constants::TUTORIAL_PROFILE_MENU},
        {"5-Gallery", ""},
    };
    for (const Case& c : cases) {
        // Stored keys outlive a scene, so they are wiped for each case. A key left by the case
        // before would break the check that only this scene's own key is set.
        PlayerPrefs::DeleteAll();
        Tutorial_Handler* tutorial = nullptr;
        rubo_test::LoadTestScene(driver, c.scene, [&](Scene&) {
            GameObject* canvas = GameObject::CreateUI("TutorialCanvas");
            tutorial = GameObject::Create("Tutorial")->AddComponent<Tutorial_Handler>();
            tutorial->canvasTutorial = canvas;
            for (int i = 0; i < 2; ++i) {
                GameObject* panel =
                    GameObject::CreateUI("Panel" + std::to_string(i), canvas->transform());
                panel->SetActive(false);
                tutorial->tutorialsPanel.push_back(panel);
            }
        });
        const bool plays = !c.key.empty();
        EXPECT_EQ(Tutorial_Handler::isPlayingTutorial, plays) << c.scene;
        EXPECT_EQ(tutorial->canvasTutorial->activeSelf(), plays) << c.scene;
        // There are two panels, so the second press goes past the last one and ends the tutorial.
        // In the scene without a tutorial the same presses must change nothing.
        tutorial->Next_Btn();
        tutorial->Next_Btn();
        EXPECT_FALSE(Tutorial_Handler::isPlayingTutorial) << c.scene;
        tutorial->Next_Btn();  // a late tap
        EXPECT_FALSE(tutorial->tutorialsPanel[0]->activeSelf()) << c.scene;
        EXPECT_FALSE(tutorial->tutorialsPanel[1]->activeSelf()) << c.scene;
        // All three keys are checked in each case: the scene's own has to read 1 and the others 0,
        // so finishing one tutorial never marks another as seen.
        for (const std::string& key :
             {Constants::TUTORIAL_MAIN_MENU_FINISHED, Constants::TUTORIAL_MAP_SCENE,
              Constants::TUTORIAL_PROFILE_MENU})
            EXPECT_EQ(PlayerPrefs::GetInt(key), key == c.key ? 1 : 0) << c.scene << " " << key;
    }
}

class PagerTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rubo_test::LoadTestScene(driver, "Pager", [this](Scene&) {
            GameObject* view = GameObject::CreateUI("View");
            view->rectTransform()->sizeDelta = {400, 300};
            GameObject* content = GameObject::CreateUI("Content", view->transform());
            for (int i = 0; i < 5; ++i)
                GameObject::CreateUI("Cell" + std::to_string(i), content->transform())
                    ->rectTransform()
                    ->sizeDelta = {400, 300};
            // The carousel starts on its middle cell, 2.
            pager = view->AddComponent<ScrollSnap_Horizontal>();
            pager->content = content->rectTransform();
            // The listener is attached while the scene is being built, early enough to record the
            // section the pager reports when it starts.
            pager->onRelease.AddListener([this](int i) { released.push_back(i); });
        });
    }
    // Cell i is in view when the content stands at -400 * i, so the middle cell gives -800.
    float ContentX() const { return pager->content->anchoredPosition.x; }
    // A drag of `steps` moves of `dx` pixels, one per frame, then the release.
    void Drag(float dx, int steps) {
        PointerEventData data;
        data.pressPosition = data.position = {500, 300};
        pager->OnBeginDrag(data);
        for (int i = 0; i < steps; ++i) {
            data.delta = {dx, 0};
            // The position moves along with the delta, so distance and per-move change agree
            // whichever of them the pager reads. The frame after each move gives the drag a
            // duration and so a speed.
            data.position.x += dx;
            pager->OnDrag(data);
            driver.Frame();
        }
        pager->OnEndDrag(data);
        // Long enough for the glide after the release to finish, so callers can check the resting
        // place.
        driver.Seconds(0.3f);
    }
    ScrollSnap_Horizontal* pager = nullptr;
    std::vector<int> released;
};

TEST_F(PagerTest, StartsOnItsSectionAndClampsSnaps) {
    EXPECT_EQ(pager->CurrentIndex(), 2);
    EXPECT_FLOAT_EQ(ContentX(), -800);
    EXPECT_EQ(pager->CalculateMaxIndex(), 4);
    EXPECT_FLOAT_EQ(pager->content->sizeDelta.x, 2000) << "five cells of the first cell's width";
    // SnapToIndex clamps: 9 becomes 4, the last cell, at -1600, and -3 below becomes 0.
    pager->SnapToIndex(9);
    driver.Seconds(0.25f);
    EXPECT_EQ(pager->CurrentIndex(), 4);
    EXPECT_FLOAT_EQ(ContentX(), -1600);
    EXPECT_FALSE(pager->isLerping()) << "a glide ends within its time";
    pager->SnapToIndex(-3);
    driver.Seconds(0.25f);
    EXPECT_EQ(pager->CurrentIndex(), 0);
    // MoveToIndex does not clamp: 7 is refused and section 0 stays, where a snap would have gone
    // to 4.
    pager->MoveToIndex(7);
    EXPECT_EQ(pager->CurrentIndex(), 0) << "out of range keeps the section";
    pager->MoveToIndex(3);
    EXPECT_FLOAT_EQ(ContentX(), -1200) << "at once";
    // The first 2 comes from the start, 4 and 0 from the clamped snaps, the second 0 from the
    // refused move and 3 from the last move. A refused move is thus reported too, with the section
    // that was kept.
    EXPECT_EQ(released, (std::vector<int>{2, 4, 0, 0, 3}));
}

TEST_F(PagerTest, SlowDragsPageOnlyPastTheTriggerShare) {
    struct Case {
        float dx;
        int steps;
        int expected;
    };
    // 6 px a frame is below the flick speed; 3 % of a 400 px cell is 12 px, 6 % is 24 px.
    const Case cases[] = {{-6, 2, 2}, {-6, 4, 3}, {6, 4, 1}, {6, 2, 2}};
    for (const Case& c : cases) {
        // Each case starts again from the middle, so there is a neighbour on both sides: dragging
        // left leads to 3, dragging right to 1.
        pager->MoveToIndex(2);
        Drag(c.dx, c.steps);
        EXPECT_EQ(pager->CurrentIndex(), c.expected) << c.dx << " x " << c.steps;
        // Paged or not, the content has to come to rest exactly on a cell: the 12 px drags return
        // to -800, the 24 px ones end at -1200 or -400.
        EXPECT_FLOAT_EQ(ContentX(), -400.0f * static_cast<float>(c.expected));
    }
}

TEST_F(PagerTest, AFlickPagesEvenWhenShort) {
    // That is 1800 px a second, five times the 360 of the slow drags, and a single move is enough
    // to turn the page.
    Drag(-30, 1);  // 30 px in one 1/60 s frame
    EXPECT_EQ(pager->CurrentIndex(), 3);
}

}  // namespace
