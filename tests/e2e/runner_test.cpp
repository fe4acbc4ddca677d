/*
 * Runs short scripts through ScriptRunner inside the test process and checks both the verdict and
 * the wording of the error. The fixture loads a small form scene and registers hooks that let a
 * plain component take typed text and show it again. Its Run helper parses a script, runs it and
 * leaves the runner's message in `error`, which the next Run overwrites, so a test has to read it
 * in between. One test swaps the form for a scene with deliberate flaws, and the last one checks
 * command line parsing with no engine at all.
 */
#include "automation/runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "options.h"
#include "platform/engine/rendering/dump_registry.h"
#include "platform/engine/rendering/text_mesh.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/engine/ui_automation/ui_automation.h"
#include "support/engine_fixture.h"

using namespace engine;
using rubo_app::ParseScript;
using rubo_app::ScriptRunner;

namespace {

// A stand-in for an input field: takes typed text through the automation hook.
struct FakeField : Behaviour {
    // What the input hook last stored; the dump hook hands it back as the object's text.
    std::string value;
};

class RunnerTest : public rubo_test::EngineTest {
protected:
    // Builds the form with its panel switched off, so a test that needs to type or to see the hint
    // activates Panel first.
    void SetUp() override {
        EngineTest::SetUp();
        InstallUiAutomation();
        rubo_test::LoadTestScene(driver, "Form", [](Scene&) {
            GameObject* canvas = GameObject::CreateUI("Canvas");
            canvas->rectTransform()->hasRootSize = true;
            canvas->rectTransform()->rootSize = {1280, 720};
            // Half of the 1280x720 root size, which puts the canvas centre in the middle of that
            // area.
            canvas->transform()->SetPosition({640, 360, 0});
            GameObject* panel = GameObject::CreateUI("Panel", canvas->transform());
            GameObject* name = GameObject::CreateUI("Name Field", panel->transform());
            name->AddComponent<FakeField>();
            GameObject* hint = GameObject::Create("Hint", panel->transform());
            hint->AddComponent<TextMesh>("اكتب اسمك");
            // Only the panel itself is switched off. The field and the hint under it keep their
            // own active flag and are hidden through their parent, which is the state the first
            // test looks up.
            panel->SetActive(false);
        });
        // The returned bool says whether the object took the text. An object without a FakeField
        // gives false, and the runner reports that as "takes no text".
        hooks = {DumpRegistry::AddTextInput([](GameObject& go, const std::string& text) {
                     auto* f = go.GetComponent<FakeField>();
                     if (f) f->value = text;
                     return f != nullptr;
                 }),
                 DumpRegistry::Add([](GameObject& go, nlohmann::json& j) {
                     // Without this entry the typed value would stay inside the component, and
                     // neither expect-text nor a lookup by text could find the field.
                     if (auto* f = go.GetComponent<FakeField>()) j["text"] = f->value;
                 })};
    }
    void TearDown() override {
        // The registry is reached through static calls and is not owned by the fixture, so hooks
        // left in it would outlive this test.
        for (int id : hooks) DumpRegistry::Remove(id);
        EngineTest::TearDown();
    }
    bool Run(const std::string& script) {
        auto parsed = ParseScript(script);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // A script that does not parse still marks the test as failed.
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        // "t" is the prefix of the error messages, as in "t:1: tap: ...". The 0.1 s timeout keeps
        // the scripts that are meant to fail short.
        ScriptRunner runner(driver, {"t", dataDir(), 0.1f});
        bool ok = runner.Run(parsed.commands);
        error = runner.error();
        return ok;
    }
    std::vector<int> hooks;
    std::string error;
};

TEST_F(RunnerTest, FindsInactiveObjectsByPathButNotHiddenTexts) {
    GameObject* field =
        ScriptRunner::Resolve({rubo_app::Target::Kind::Path, "Canvas/Panel/Name Field"});
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->activeInHierarchy());
    EXPECT_EQ(ScriptRunner::Resolve({rubo_app::Target::Kind::Text, "اكتب اسمك"}), nullptr);
    // A text that no visible object shows counts as hidden, so expect-hidden passes although the
    // lookup by text finds nothing.
    EXPECT_TRUE(Run("expect-hidden Canvas/Panel\nexpect-hidden text:\"اكتب اسمك\"\n"));

    // Touching a hidden object fails after the wait, naming it.
    EXPECT_FALSE(Run("tap \"Canvas/Panel/Name Field\"\n"));
    // The path is quoted in the message because it contains a space; a path without one, such as
    // Canvas/Panel/Hint, is printed bare.
    EXPECT_EQ(error, "t:1: tap: \"Canvas/Panel/Name Field\" is hidden");

    GameObject::Find("Canvas")->transform()->Find("Panel")->gameObject()->SetActive(true);
    // The hint's full text has two words and the script gives only the second, so expect-text has
    // to accept a part of a text.
    EXPECT_TRUE(Run("expect-visible Canvas/Panel\nexpect-text اسمك\n"));
}

// A conditional press is passed over, without failing the script, unless both the object it
// depends on and its target show.
TEST_F(RunnerTest, PressWhenPassesOverWhatDoesNotShow) {
    const char* cases[] = {
        "press-when Canvas/Panel Canvas",          // the object it depends on is hidden
        "press-when Canvas/NoSuch Canvas",         // ... or missing
        "press-when Canvas Canvas/Panel",          // the target is hidden
        "press-when Canvas \"Canvas/No Target\"",  // ... or missing
    };
    // Each line runs as a script of its own, so one wrong verdict does not keep the remaining
    // cases from being tried.
    for (const char* line : cases) EXPECT_TRUE(Run(std::string(line) + "\n")) << line << error;
}

TEST_F(RunnerTest, TypesThroughTheInputHook) {
    GameObject::Find("Canvas")->transform()->Find("Panel")->gameObject()->SetActive(true);
    EXPECT_TRUE(Run("type \"Canvas/Panel/Name Field\" سارة أحمد\nexpect-text سارة أحمد\n"));
    // The lookup by text gives the field itself, because the dump hook reports the typed value on
    // that object.
    EXPECT_EQ(ScriptRunner::Resolve({rubo_app::Target::Kind::Text, "سارة أحمد"})->name(),
              "Name Field");
    // Hint shows a text but has no FakeField, so the input hook refuses it.
    EXPECT_FALSE(Run("type Canvas/Panel/Hint hello\n"));
    EXPECT_EQ(error, "t:1: type: Canvas/Panel/Hint takes no text");
}

// A file another process writes while the script waits: the wait lasts its seconds on the
// wall clock too, however fast the frames run (here 0.5 s of frames; the file comes after
// 0.2 s of real time).
TEST_F(RunnerTest, TypeFileWaitsInRealTimeForAFileWrittenOutside) {
    GameObject::Find("Canvas")->transform()->Find("Panel")->gameObject()->SetActive(true);
    const std::string file = dataDir() + "/code";
    std::thread writer([file] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Written under another name and then renamed, so the waiting script cannot pick up a
        // half-written file. The trailing newline must not reach the field, whose value is
        // compared with plain "1234".
        std::ofstream(file + ".tmp") << "1234\n";
        std::filesystem::rename(file + ".tmp", file);
    });
    auto parsed = ParseScript("type-file \"Canvas/Panel/Name Field\" " + file + "\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // Built here and not through Run, whose 0.1 s timeout would end before the file appears at 0.2
    // s.
    ScriptRunner runner(driver, {"t", dataDir(), 0.5f});
    const bool ok = runner.Run(parsed.commands);
    writer.join();
    EXPECT_TRUE(ok) << runner.error();
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Name Field")->GetComponent<FakeField>()->value,
              "1234");
}

// The screen audit's checks name what fails them: a bitmap drawn larger than its pixels (at the
// larger screen only), a control under 48 pixels, a text too pale for what is behind it.
TEST_F(RunnerTest, TheScreenChecksNameWhatFailsThem) {
    rubo_test::LoadTestScene(driver, "Checks", [](Scene&) {
        Canvas* canvas = ui::MakeCanvas("Canvas", {1280, 720});
        auto small = std::make_shared<Texture2D>(96, 96, Color32{255, 0, 0, 255});
        small->name = "small_badge";
        // 96 pixels drawn 100 units wide still pass at 1280x720, so the check allows a slight
        // enlargement. At 1920x1080 the canvas is 1.5 times larger and the badge covers about 150
        // pixels, which fails.
        ui::MakeImage(canvas, "Badge", Sprite::FromTexture(small), {-300, 0}, {100, 100});
        ui::MakeButton(canvas, "BigBtn", "", {0, 200}, {120, 120}, Color{0.1f, 0.3f, 0.6f, 1});
        ui::MakeButton(canvas, "TinyBtn", "", {200, 200}, {40, 40}, Color{0.1f, 0.3f, 0.6f, 1});
        // The white card lies behind both texts. Near-black on it is easy to read, while 0.8 grey
        // reaches only about 1.6:1.
        ui::MakeImage(canvas, "Card", Color::white(), {0, -200}, {800, 120});
        ui::MakeText(canvas, "Dark", "مرحبا", 40, {0, -200}, {500, 100},
                     Color{0.1f, 0.1f, 0.2f, 1});
        ui::MakeText(canvas, "Pale", "مرحبا", 40, {200, -200}, {200, 100},
                     Color{0.8f, 0.8f, 0.8f, 1});
    });
    struct Case {
        const char* script;
        const char* named;  // null: the script passes
    };
    for (const Case& c : {Case{"screen-size 1280 720\nexpect-sharp\n", nullptr},
                          Case{"screen-size 1920 1080\nexpect-sharp\n", "small_badge"},
                          Case{"screen-size 1280 720\nexpect-tap-targets\n", "Canvas/TinyBtn"},
                          Case{"screen-size 1280 720\nexpect-contrast\n", "Canvas/Pale"},
                          Case{"screen-size 100 720\n", "320 to 4096"}}) {
        SCOPED_TRACE(c.script);
        // The script has to pass exactly when the case names nothing.
        EXPECT_EQ(Run(c.script), c.named == nullptr) << error;
        if (c.named) {
            // The message must name the culprit and must not mention the button or the text that
            // meets the limits. In the last case it quotes the allowed range instead, since a
            // width of 100 is below 320.
            EXPECT_NE(error.find(c.named), std::string::npos) << error;
            EXPECT_EQ(error.find("BigBtn"), std::string::npos) << error;
            EXPECT_EQ(error.find("Canvas/Dark"), std::string::npos) << error;
        }
    }
}

TEST(Options, ParsesValuesAndRejectsBadOnes) {
    rubo_app::Options o;
    std::string error;
    const char* good[] = {
        "rubo",    "--headless", "--data-dir",       "/d",   "--cloud",  "/c", "--seed",   "42",
        "--scene", "0-Auth 3.0", "--frame-time",     "0.05", "--frames", "10", "--script", "s.txt",
        "--out",   "o",          "--expect-timeout", "2"};
    // 20 is the length of the array: the program name, one flag and nine options with a value
    // each.
    ASSERT_TRUE(rubo_app::ParseOptions(20, good, o, error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.cloudDir, "/c");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scene, "0-Auth 3.0");
    EXPECT_FLOAT_EQ(o.frameTime, 0.05f);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.outDir, "o");
    EXPECT_FLOAT_EQ(o.expectTimeout, 2);

    // Covers a missing value, numbers outside the allowed range, words where a number belongs and
    // an unknown option. 99999999999 does not fit a 32-bit int, so it has to be refused and not
    // wrapped.
    const std::vector<std::vector<const char*>> bad = {
        {"rubo", "--frames"},
        {"rubo", "--frames", "-1"},
        {"rubo", "--frame-time", "0"},
        {"rubo", "--frame-time", "fast"},
        {"rubo", "--seed", "x1"},
        {"rubo", "--colour"},
        {"rubo", "--expect-timeout", "1e30"},
        {"rubo", "--frames", "99999999999"},
    };
    for (auto& args : bad) {
        rubo_app::Options b;
        EXPECT_FALSE(rubo_app::ParseOptions(static_cast<int>(args.size()), args.data(), b, error))
            << args.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
