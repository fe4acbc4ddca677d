/*
 * Runs the demo scene inside the test process. Each test gives script text to Run, which parses it
 * and plays it on the fixture's driver, and then looks at the scene objects directly or through
 * their dump. Consecutive Run calls in one test act on the same loaded scene, so what one script
 * opens or taps is still there for the next, while `error` is replaced by each run.
 */
#include "demos/demo_scene.h"

#include <gtest/gtest.h>

#include "automation/runner.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/rendering/dump_registry.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/engine/ui_automation/ui_automation.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace demo = rubo::demos;

namespace {

// The demo scene driven through scripts in-process, as the headless front end drives it.
class DemoSceneTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InstallUiAutomation();
        // Registration has to come before LoadScene, which finds the scene by name. The frame at
        // the end lets the loaded scene run once before the first script line.
        demo::RegisterDemoScenes();
        SceneManager::LoadScene(demo::kSceneName);
        driver.Frame();
    }
    bool Run(const std::string& script) {
        auto parsed = rubo_app::ParseScript(script);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a parse error is
        // recorded as a failure and the run goes on.
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        // A new runner for each call makes line numbers start at 1 again. The "t" is the script
        // name that opens messages such as "t:2: ...".
        rubo_app::ScriptRunner runner(driver, {"t", dataDir(), 1.0f});
        bool ok = runner.Run(parsed.commands);
        // Copied out because the runner is gone once this function returns.
        error = runner.error();
        return ok;
    }
    static nlohmann::json Dump(const std::string& path) {
        GameObject* go = rubo_app::ScriptRunner::Resolve({rubo_app::Target::Kind::Path, path});
        // An object that is not found gives a null json. Indexing that yields null again, so a
        // wrong path shows up as a failed comparison instead of a crash.
        return go ? DumpRegistry::Describe(*go) : nlohmann::json{};
    }
    static Animator* PanelAnimator() {
        return GameObject::Find("Canvas/Panel")->GetComponent<Animator>();
    }
    std::string error;
};

TEST_F(DemoSceneTest, TheButtonAnswersAndCountsTaps) {
    // The button is tapped once by path and once by its label. Both must reach the same counter,
    // which goes from 1 to 2.
    EXPECT_TRUE(
        Run("expect-text مرحبا يا روبو\n"
            "expect-visible Canvas/Pictures/rubo_emoji\n"
            "tap Canvas/HelloBtn\n"
            "expect-text أحسنت يا بطل!\n"
            "expect-store Demo_Taps 1\n"
            "tap text:\"اضغط هنا\"\n"
            "expect-store Demo_Taps 2\n"
            "expect-log demo: button tapped\n"))
        << error;
    EXPECT_EQ(Dump("Canvas/Greeting")["text"], demo::kAfterTap);
    // The world stays behind the canvas.
    EXPECT_NE(GameObject::Find("Cube"), nullptr);
    EXPECT_EQ(Dump("Rubo")["sprite"], "rubo_happy");
}

TEST_F(DemoSceneTest, ThePanelGrowsOpenAndShrinksShut) {
    EXPECT_TRUE(Run("expect-hidden Canvas/Panel/NameField\ntap Canvas/PanelBtn\n")) << error;
    // A tenth of a second falls inside the opening animation, so the scale must lie strictly
    // between 0 and 1; a panel that jumped open would fail here.
    driver.Seconds(0.1f);
    float midway = GameObject::Find("Canvas/Panel")->transform()->localScale().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    // Together with the 0.1 seconds above this makes half a second, by which time the animator
    // must have settled in "Open".
    EXPECT_TRUE(Run("wait 0.4\nexpect-visible Canvas/Panel/NameField\n")) << error;
    EXPECT_EQ(Dump("Canvas/Panel")["animator"]["state"], "Open");
    EXPECT_EQ(Dump("Canvas/Panel")["animator"]["bools"]["open"], true);

    EXPECT_TRUE(Run("tap Canvas/Panel/CloseBtn\nexpect-hidden Canvas/Panel/Title\n")) << error;
    EXPECT_TRUE(PanelAnimator()->HasPlayed("Closed"));
    // Close to zero the float comparison leaves next to no tolerance, so the panel must be fully
    // shut and not just small.
    EXPECT_FLOAT_EQ(GameObject::Find("Canvas/Panel")->transform()->localScale().x, 0);
}

TEST_F(DemoSceneTest, TheFieldAndTheSliderReachTheScene) {
    // The slider sits inside the panel, so the rest makes sense only if the panel opened; hence
    // ASSERT.
    ASSERT_TRUE(
        Run("tap Canvas/PanelBtn\nwait 0.5\n"
            "type Canvas/Panel/NameField سارة\n"
            "expect-text أهلا يا سارة\n"))
        << error;
    // The array holds x, y, width and height, in that order.
    nlohmann::json r = Dump("Canvas/Panel/SpeedSlider")["screenRect"];
    ASSERT_TRUE(r.is_array()) << Dump("Canvas/Panel/SpeedSlider").dump();
    float y = r[1].get<float>() + r[3].get<float>() / 2;
    // The drag starts 2 pixels inside the left edge and ends 20 past the right one: with x 100 and
    // width 200 it goes from 102 to 320. Overshooting asks for the slider's end value, not one
    // that hangs on an exact pixel.
    float x0 = r[0].get<float>() + 2, x1 = r[0].get<float>() + r[2].get<float>() + 20;
    ASSERT_TRUE(Run("drag " + std::to_string(x0) + " " + std::to_string(y) + " " +
                    std::to_string(x1) + " " + std::to_string(y) + " 0.2\n"))
        << error;
    EXPECT_FLOAT_EQ(Dump("Canvas/Panel/SpeedSlider")["value"].get<float>(), 3);
    EXPECT_FLOAT_EQ(GameObject::Find("Cube")->GetComponent<demo::Spinner>()->speed, 3);
}

TEST_F(DemoSceneTest, ReachingIntoTheClosedPanelFailsNamingTheLine) {
    EXPECT_FALSE(Run("frames 1\ntype Canvas/Panel/NameField سارة\n"));
    EXPECT_EQ(error, "t:2: type: Canvas/Panel/NameField is hidden");
    EXPECT_FALSE(Run("expect-visible Canvas/Panel/SpeedSlider\n"));
    EXPECT_EQ(error, "t:1: expect-visible: Canvas/Panel/SpeedSlider is hidden");
    // Here the target is visible and takes the tap, so `type` fails for a different reason: the
    // object is not a text field.
    EXPECT_FALSE(Run("tap Canvas/Greeting\ntype Canvas/Greeting x\n"));
    EXPECT_EQ(error, "t:2: type: Canvas/Greeting takes no text");
}

TEST_F(DemoSceneTest, TurningToPortraitKeepsEveryWidgetOnScreen) {
    // Two frames pass before the rectangles are read, so that the layout can follow the turn.
    ASSERT_TRUE(Run("tap Canvas/RotateBtn\nframes 2\n")) << error;
    ASSERT_TRUE(Screen::IsPortrait());
    const char* paths[] = {"Canvas/Greeting",
                           "Canvas/HelloBtn",
                           "Canvas/PanelBtn",
                           "Canvas/RotateBtn",
                           "Canvas/Pictures/rubo_emoji",
                           "Canvas/Pictures/fruit_apple"};
    for (const char* path : paths) {
        nlohmann::json j = Dump(path);
        ASSERT_EQ(j["visible"], true) << path;
        auto r = j["screenRect"];
        // The whole rectangle, not just a part of it, is on the 720x1280 screen.
        GameObject* go = GameObject::Find(path);
        Rect full = go->rectTransform()->WorldRect();
        EXPECT_GE(full.xMin(), 0) << path;
        EXPECT_LE(full.xMax(), Screen::width()) << path;
        EXPECT_GE(full.yMin(), 0) << path;
        EXPECT_LE(full.yMax(), Screen::height()) << path;
        EXPECT_FLOAT_EQ(r[2].get<float>(), full.width) << path;
    }
    // Being on screen is not enough: the button must still take a tap in its new place. The count
    // is 1 because this test has not tapped it before.
    EXPECT_TRUE(Run("tap Canvas/HelloBtn\nexpect-store Demo_Taps 1\n")) << error;
}

}  // namespace
