/*
 * Drives the alert panel as a user and a clock would: it asks for messages, loading, the parent
 * gate and the other cards, presses their buttons and steps time to see what opens, closes or is
 * heard. The fixture replaces the network probe with one that answers at once from probeResult,
 * then loads a small Menu scene whose builder stores the panel pointer. Connection state and probe
 * are static and outlive a scene, so they are reset on both sides of a test.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/engine/ui_automation/ui_automation.h"
#include "scenes/templates/alert_panel_template.h"
#include "shell/constants.h"
#include "shell/ui_handler_state.h"
#include "support/engine_fixture.h"
#include "support/scene_objects.h"

using namespace rubo;
using namespace engine;

namespace {

class AlertPanelTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A connection lost in one test would otherwise greet the next one, because isConnected is
        // static.
        AlertPanel::ResetStatics();
        probeResult = true;
        probes = 0;
        // The answer is given before the probe returns, so no test has to wait for it. A test
        // changes probeResult between two probes to take the network down or bring it back, and
        // probes counts how often the panel asked.
        AlertPanel::SetProbe([this](std::function<void(bool)> done) {
            ++probes;
            done(probeResult);
        });
        // The builder runs on each load of Menu, so panel follows to the new scene's panel when a
        // test loads Menu again.
        SceneManager::AddToBuild(
            {"Menu", "", [this](Scene&) { panel = scenes::BuildAlertPanel(); }});
        // An empty scene is enough here: the parent gate just needs a destination that can be
        // loaded.
        SceneManager::AddToBuild({Constants::SCENE_SETTINGS, "", [](Scene&) {}});
        SceneManager::LoadScene("Menu");
        driver.Frame();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The probe captured this fixture, so it has to be gone before the fixture is destroyed.
        AlertPanel::SetProbe(nullptr);
        AlertPanel::ResetStatics();
        EngineTest::TearDown();
    }
    // A part of the panel, active or not.
    static GameObject* Part(const std::string& path) {
        return rubo_test::Obj("AlertCanvas/AlertPanel/" + path);
    }
    // Being active is not enough, because a card is scaled while it opens. A scale above 0.99
    // means that it has arrived, with some room for rounding. A missing part also answers false,
    // so a false result says little unless the same path was seen shown before.
    static bool Shown(const std::string& path) {
        GameObject* go = Part(path);
        return go && go->activeInHierarchy() && go->transform()->localScale().x > 0.99f;
    }
    AlertPanel* panel = nullptr;
    bool probeResult = true;
    int probes = 0;
};

TEST_F(AlertPanelTest, CardCornersAreNotStretched) {
    for (bool portrait : {false, true}) {
        const Vector2 reference = portrait ? Vector2{1080, 1920} : Vector2{1920, 1080};
        SceneManager::AddToBuild(
            {"Cards", "", [reference](Scene&) {
                 scenes::AddExitOnBackKey(scenes::BuildAlertPanel({reference, 50}));
             }});
        SceneManager::LoadScene("Cards");
        driver.Frame();
        for (const char* card : {"MessagePanel", "WarningPanel", "CustomPanel", "ConfirmationPanel",
                                 "NoInternetPanel", "ExitPanel"}) {
            SCOPED_TRACE(std::string(card) + (portrait ? " (portrait)" : ""));
            GameObject* go = Part(std::string(card) + "/Card");
            ASSERT_NE(go, nullptr);
            auto* image = go->GetComponent<Image>();
            ASSERT_TRUE(image->sprite && image->sprite->texture()) << "no picture";
            go->transform()->parent()->SetLocalScale({1, 1, 1});  // as when the panel is open
            DrawList list;
            // Draws the image into a private list, so that the vertices can be measured without
            // the rest of the screen. A single command is expected, since the measurement reads
            // just the first one.
            image->Populate(list, 1, {});
            ASSERT_EQ(list.size(), 1u);
            // The first two triangles draw the bottom-left corner: as wide as high on screen
            // and in the picture.
            const auto& v = list.commands().front().vertices;
            ASSERT_GE(v.size(), 6u);
            // Each minimum starts far above and each maximum far below real values, so the first
            // vertex replaces them all.
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, u0 = 1e9f, u1 = -1e9f, v0 = 1e9f,
                  v1 = -1e9f;
            for (int i = 0; i < 6; ++i) {
                x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
                y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
                u0 = std::min(u0, v[i].uv.x), u1 = std::max(u1, v[i].uv.x);
                v0 = std::min(v0, v[i].uv.y), v1 = std::max(v1, v[i].uv.y);
            }
            const auto& tex = *image->sprite->texture();
            EXPECT_NEAR(x1 - x0, y1 - y0, 0.5f) << "stretched on screen";
            // Texture coordinates are fractions of the picture and must be turned into pixels
            // before they are compared. In a 200 by 100 picture, spans of 0.1 and 0.2 are both 20
            // pixels, a square although the fractions differ.
            EXPECT_NEAR((u1 - u0) * tex.width(), (v1 - v0) * tex.height(), 0.5f)
                << "not a square of the picture";
            // If the card were drawn as one stretched quad, the six vertices would span its full
            // width, and on a square card the checks above would still pass. A corner has to stay
            // under a quarter of the width.
            EXPECT_LT(x1 - x0, go->rectTransform()->WorldRect().width / 4) << "not a corner";
        }
        // The next round registers Cards again with the other reference size, so the old builder
        // is removed first.
        SceneManager::ClearRegistry();
    }
}

TEST_F(AlertPanelTest, MessageWarningAndCustomPanelsOpenAndClose) {
    panel->Display_Panel("تنويه", "قريبا");
    driver.Seconds(0.5f);
    EXPECT_TRUE(Shown("MessagePanel"));
    EXPECT_EQ(panel->titleTxt->text, "تنويه");
    EXPECT_EQ(panel->msgTxt->text, "قريبا");
    EXPECT_TRUE(panel->myAnim->HasPlayed("DisplayAlertPanel"));
    // Pressing the real button also tests its wiring to the panel, which a direct call to a close
    // method would miss.
    Part("MessagePanel/Card/OkBtn")->GetComponent<Button>()->Press();
    driver.Seconds(0.5f);
    EXPECT_FALSE(Shown("MessagePanel"));

    panel->Display_Warning_Panel("هُناكَ خطأ");
    // Two requests in a row: the custom card is the one seen open, while the warning is checked by
    // the text, animation state and sound it leaves behind.
    panel->Display_Custom_Panel("عنوان", "نص", "زر");
    driver.Seconds(0.5f);
    EXPECT_EQ(panel->warningMsgTxt->text, "هُناكَ خطأ");
    EXPECT_EQ(panel->customPanelBtnTxt->text, "زر");
    EXPECT_TRUE(panel->myAnim->HasPlayed("DisplayWarningAlertPanel"));
    EXPECT_TRUE(Shown("CustomPanel"));
    EXPECT_FALSE(AudioRecord::Of("notification").empty()) << "message sound";
    EXPECT_FALSE(AudioRecord::Of("warning").empty()) << "warning sound";
    UIHandlerState::isSoundOn = false;
    // Without this the notification from the start of the test would still be on record and the
    // check for silence would fail.
    AudioRecord::Clear();
    panel->Display_Panel("x");
    EXPECT_TRUE(AudioRecord::Of("notification").empty()) << "silent while the sound is off";
    // The flag is static and shared by the app, so it is switched back for whatever runs next.
    UIHandlerState::isSoundOn = true;
}

TEST_F(AlertPanelTest, CancelButtonAppearsOnlyAfterFiveSecondsOfLoading) {
    panel->Loading(true, true);
    driver.Frame();
    EXPECT_TRUE(panel->myAnim->GetBool("isLoading"));
    EXPECT_TRUE(Part("Loading")->activeInHierarchy());
    EXPECT_TRUE(panel->progressBarContainer->activeSelf());
    // The wait is 5 s. One frame and 4.5 s stay below it, and the further 0.6 s brings the total
    // to about 5.1 s, just past it.
    driver.Seconds(4.5f);
    EXPECT_FALSE(panel->cancelOperationBtn->activeSelf());
    driver.Seconds(0.6f);
    EXPECT_TRUE(panel->cancelOperationBtn->activeSelf());
    Part("Loading/CancelBtn")->GetComponent<Button>()->Press();
    driver.Frame();
    EXPECT_FALSE(panel->myAnim->GetBool("isLoading"));
    EXPECT_FALSE(Part("Loading")->activeSelf());

    panel->Loading(true);
    driver.Seconds(3);
    // If the first countdown went on, 3 s and 3 s would pass the limit and the button would be up.
    // With a fresh countdown only 3 s have gone.
    panel->Loading(false);
    panel->Loading(true);  // a new loading restarts the 5 s
    driver.Seconds(3);
    EXPECT_FALSE(panel->cancelOperationBtn->activeSelf());
}

TEST_F(AlertPanelTest, ProgressBarShowsWholePercent) {
    // The percentage is cut, not rounded: 0.456 is 45.6 percent and shows 45%. Amounts above 1 are
    // held at the end of the bar, so 1.7 shows 100%.
    const std::pair<float, const char*> cases[] = {
        {0.456f, "45%"}, {0.0f, "0%"}, {1.0f, "100%"}, {1.7f, "100%"}};
    for (auto [amount, text] : cases) {
        panel->ProgressBarIncrement(amount);
        EXPECT_EQ(panel->progressBarValueTxt->text, text) << amount;
    }
    EXPECT_FLOAT_EQ(panel->progressBarFillerImg->fillAmount, 1.0f);
    // Comparisons with NaN are false, so limits alone would not catch it. The panel has to
    // recognise it and log an error.
    panel->ProgressBarIncrement(std::nanf(""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a number"));
}

TEST_F(AlertPanelTest, NoInternetPanelOncePerFailedProbeUntilDismissed) {
    probeResult = false;
    // Probes come 5 s apart, so 5.1 s lets exactly one through.
    driver.Seconds(5.1f);
    EXPECT_EQ(probes, 1);
    EXPECT_FALSE(AlertPanel::isConnected);
    EXPECT_TRUE(panel->myAnim->GetBool("isNotConnected"));
    driver.Frame();
    // Counts how often the display state was played since the panel was built, so the number can
    // only stay or grow. Over this test it goes 1, 2, 2, 3.
    auto displays = [&] {
        int n = 0;
        for (auto& s : panel->myAnim->playedStates())
            n += s == "No_Internet_Connection_Panel_Display";
        return n;
    };
    EXPECT_EQ(displays(), 1);
    driver.Seconds(5);
    EXPECT_EQ(displays(), 2) << "shown again after the next failed probe";
    panel->Hide_No_Internet_Connection_Panel();
    // Ten seconds cover two more failed probes, and neither may bring the message back.
    driver.Seconds(10);
    EXPECT_EQ(displays(), 2) << "dismissed: stays hidden while the network is down";
    probeResult = true;
    // A successful probe also ends the effect of the dismissal. Otherwise the next failure would
    // stay as silent as the ones before.
    driver.Seconds(5);
    EXPECT_TRUE(AlertPanel::isConnected);
    EXPECT_FALSE(panel->myAnim->GetBool("isNotConnected"));
    probeResult = false;
    driver.Seconds(5.1f);
    EXPECT_EQ(displays(), 3) << "a later failure shows it again";
}

TEST_F(AlertPanelTest, NextSceneStartsWithTheOfflineIndicator) {
    // Set before the load, so that the new panel has to pick it up as it starts. Two frames are
    // far too short for a probe, which would answer that the network is up.
    AlertPanel::isConnected = false;
    SceneManager::LoadScene("Menu");
    driver.Frames(2);
    EXPECT_TRUE(panel->myAnim->GetBool("isNotConnected"));
    EXPECT_TRUE(Part("OfflineIndicator")->activeInHierarchy());
    // Dismissed, the message comes back when the child taps the indicator.
    panel->Hide_No_Internet_Connection_Panel();
    driver.Seconds(0.3f);
    ASSERT_FALSE(Part("NoInternetPanel")->activeInHierarchy());
    Part("OfflineIndicator")->GetComponent<Button>()->Press();
    driver.Seconds(0.3f);
    EXPECT_TRUE(Shown("NoInternetPanel"));
}

TEST_F(AlertPanelTest, ParentGateOpensTheSettingsOnlyForTheMatchingDigits) {
    panel->Display_Parent_Lock();
    EXPECT_TRUE(panel->parentPanel->activeSelf());
    // Fixes the digits once the gate is open, so that the test knows which keys are right.
    panel->SetParentLockPattern({2, 9, 4});
    // The digits are given as words, not numerals, and each word is followed by a blank, the last
    // one too. The input field uses the same form.
    EXPECT_EQ(panel->patternLockTxt->text, "اثنان تسعة أربعة ");
    auto key = [](int d) {
        Part("ParentPanel/Keypad/Key" + std::to_string(d))->GetComponent<Button>()->Press();
    };
    key(1);
    key(1);
    // The third digit completes the entry and has it judged. A wrong one clears the input, so the
    // next key starts a new attempt.
    key(1);
    EXPECT_TRUE(panel->tryAgainTxt->activeSelf());
    EXPECT_EQ(panel->parentLockInput->text, "");
    // Gives a scene change time to happen, so that staying in Menu means the gate really held.
    driver.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    key(2);
    key(9);
    EXPECT_EQ(panel->parentLockInput->text, "اثنان تسعة ");
    key(4);
    driver.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), Constants::SCENE_SETTINGS);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

TEST_F(AlertPanelTest, ParentGateFitsInBothOrientations) {
    struct Case {
        ScreenOrientation orientation;
        Vector2 reference;
    };
    for (const Case& c : {Case{ScreenOrientation::LandscapeLeft, {1920, 1080}},
                          Case{ScreenOrientation::Portrait, {1080, 1920}}}) {
        SCOPED_TRACE(ScreenOrientationName(c.orientation));
        Screen::SetOrientation(c.orientation);
        // The fixture's panel belongs to the Menu scene, which this test leaves, so the gate's
        // panel needs its own pointer.
        AlertPanel* gatePanel = nullptr;
        rubo_test::LoadTestScene(driver, "Gate", [&](Scene&) {
            gatePanel = scenes::BuildAlertPanel({c.reference, 50});
        });
        gatePanel->Display_Parent_Lock();
        gatePanel->SetParentLockPattern({2, 9, 4});
        // Three wrong digits show the try-again text; two more fill the input beside it.
        for (int d : {1, 1, 1, 8, 8})
            Part("ParentPanel/Keypad/Key" + std::to_string(d))->GetComponent<Button>()->Press();
        driver.Frame();
        ASSERT_TRUE(gatePanel->tryAgainTxt->activeInHierarchy());
        // The texts are checked together while the try-again text is visible, because a layout
        // that fits without it could still overlap once it appears. A null result means that
        // nothing lies over the text.
        for (const char* text : {"Title", "Hint", "Pattern", "Input", "TryAgain"}) {
            GameObject* cover =
                ui_automation::CoveringObject(*Part(std::string("ParentPanel/") + text));
            EXPECT_EQ(cover, nullptr) << text << " is covered by " << (cover ? cover->name() : "");
        }
    }
}

TEST_F(AlertPanelTest, UpdateButtonOpensTheStorePage) {
    panel->DispalyUpdatePanel();
    driver.Seconds(0.5f);
    EXPECT_TRUE(Shown("UpdatePanel"));
    Part("UpdatePanel/Card/UpdateBtn")->GetComponent<Button>()->Press();
    // The engine keeps the last address it was asked to open, so the press can be checked without
    // a browser.
    EXPECT_EQ(Application::lastOpenedURL(), Constants::APP_URL);
}

TEST_F(AlertPanelTest, ConfirmationDeletesTheRememberedItem) {
    // Notes the object it is asked to delete and leaves it alone, so the pointer can be compared
    // afterwards.
    struct Deleter : Behaviour, IContentDeleter {
        Object* deleted = nullptr;
        void DeleteFileFromDrive(Object* it) override { deleted = it; }
    };
    auto* deleter = GameObject::Create("Handler")->AddComponent<Deleter>();
    GameObject* itemGo = GameObject::Create("Item");
    // The panel reaches the deleter through this field when Yes is pressed, so it has to be set by
    // then. The item itself is remembered from the display call, as the button passes none.
    panel->gameSelect = deleter;
    panel->DispalyConfirmationPanel(itemGo);
    driver.Seconds(0.5f);
    EXPECT_TRUE(Shown("ConfirmationPanel"));
    Part("ConfirmationPanel/Card/YesBtn")->GetComponent<Button>()->Press();
    EXPECT_EQ(deleter->deleted, itemGo);
    driver.Seconds(0.5f);
    EXPECT_FALSE(Shown("ConfirmationPanel"));
}

}  // namespace
