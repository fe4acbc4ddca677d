/*
 * Runs the app binary without a display and judges it from outside, by its exit status, its
 * printed output and the files it leaves. Most tests send a short script through the fixture's
 * Run, which starts the demo scene in the test's own folder and sets where screenshots and dumps
 * are found. Pictures are decoded again and their pixels counted, so a blank screen does not pass.
 * The option test calls the binary through the shell instead, and the last test plays a longer
 * journey on a published cloud, with no scene chosen.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app_run.h"
#include "platform/engine/assets/image_codec.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

using rubo_test::BinaryDir;
using RunResult = rubo_test::AppRun;

// Runs build/rubo headless on the demo scene with `script`, in a folder of the test's own.
class HeadlessRunTest : public rubo_test::EngineTest {
protected:
    // Calls within one test share the data folder, so stored values carry over from one to the
    // next. The short timeout lets a script that is meant to fail end soon; `extra` comes last on
    // the command line.
    RunResult Run(const std::string& script, const std::string& extra = "") {
        std::string dir = dataDir();
        out = dir + "/out";
        return rubo_test::RunApp("--scene Demo --data-dir " + dir + "/data --out " + out +
                                     " --expect-timeout 0.5 " + extra,
                                 script, dir + "/script.txt");
    }
    // Set by Run and empty before it; the tests build the paths of screenshots and dumps from it.
    std::string out;
};

// The button is tapped once by path and once by its label, and the stored count goes from 1 to 2,
// so both ways reach the same object. The label is quoted because it contains a space.
TEST_F(HeadlessRunTest, TapsTheButtonAndTakesAScreenshot) {
    RunResult r =
        Run("expect-scene Demo\n"
            "expect-text مرحبا يا روبو\n"
            "tap Canvas/HelloBtn\n"
            "expect-text أحسنت يا بطل!\n"
            "expect-store Demo_Taps 1\n"
            "expect-log demo: button tapped\n"
            "tap text:\"اضغط هنا\"\n"
            "expect-store Demo_Taps 2\n"
            "screenshot after-tap\n"
            "dump tree\n");
    EXPECT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(fs::exists(out + "/after-tap.png")) << r.output;
    // A PNG file starts with a fixed signature of eight bytes whose second to fourth are the
    // letters PNG, hence sig + 1. The buffer starts as zeros, so a file cut short does not match.
    std::ifstream png(out + "/after-tap.png", std::ios::binary);
    char sig[8] = {};
    png.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    nlohmann::json tree = nlohmann::json::parse(std::ifstream(out + "/tree.json"));
    EXPECT_EQ(tree["scene"], "Demo");
    EXPECT_EQ(tree["screen"]["width"], 1280);
    // Only the direct children of the roots are searched, which is where Canvas/Greeting sits. The
    // flag stays false both when the object is absent and when its text is the old one.
    bool found = false;
    for (auto& root : tree["roots"])
        for (auto& child : root["children"])
            if (child["path"] == "Canvas/Greeting") found = child["text"] == "أحسنت يا بطل!";
    EXPECT_TRUE(found) << tree.dump(1);
}

TEST_F(HeadlessRunTest, FailuresExitOneNamingTheLine) {
    struct Case {
        const char* script;
        const char* fragment;
    };
    // Comment lines count towards the reported line: in the first case the failing command is
    // third, after a command and a comment. The cases share one data folder, so none before the
    // fourth may tap the button with success, as that one expects Demo_Taps still to be 0.
    const Case cases[] = {
        {"frames 2\n# wrong on purpose\nexpect-text not on screen\n", "script.txt:3: expect-text"},
        {"tap Canvas/NoSuchButton\n", "script.txt:1: tap: no object Canvas/NoSuchButton"},
        {"frames 1\nexpect-scene Elsewhere\n", "script.txt:2: expect-scene"},
        {"expect-store Demo_Taps 5\n", "'Demo_Taps' is \"0\""},
        {"expect-store No_Such_Key x\n", "'No_Such_Key' is not set"},
        {"screenshot ../escape\n", "not a plain file name"},
        {"frames 1\nfly away\n", "script.txt:2: unknown command 'fly'"},
        {"key hyperspace\n", "unknown key"},
        {"frames 1\nexpect-visible Canvas/Panel/NameField\n",
         "script.txt:2: expect-visible: Canvas/Panel/NameField is hidden"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(c.script);
        EXPECT_EQ(r.status, 1) << c.script << r.output;
        EXPECT_NE(r.output.find(c.fragment), std::string::npos) << c.script << r.output;
    }
    // Screenshots go to the out folder beneath dataDir(), so ../escape would have landed here had
    // the name been accepted.
    EXPECT_FALSE(fs::exists(dataDir() + "/escape.png"));
}

// The number of pixels in a box (top-left origin, as the picture is seen) that `pick` accepts.
int CountPixels(const engine::DecodedImage& img, int x0, int y0, int x1, int y1,
                bool (*pick)(engine::Color32)) {
    // Rows are stored from the bottom up, so y is turned round: in a picture 720 high, y 150 is
    // stored row 569. x1 and y1 are outside the box, and the box must lie within the picture,
    // since the index is not checked.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += pick(img.pixels[static_cast<size_t>((img.height - 1 - y) * img.width + x)]);
    return n;
}

// A file that cannot be opened gives no bytes, and the decoder is then called with size 0. Callers
// test the optional before they use the picture.
std::optional<engine::DecodedImage> ReadPng(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    return engine::DecodeImage(bytes.data(), bytes.size());
}

TEST_F(HeadlessRunTest, TheDemoJourneyLeavesScreenshotsWithColourPictures) {
    const char* src = std::getenv("RUBO_SOURCE_DIR");
    // Checked before use, since a std::string must not be built from a null pointer.
    ASSERT_NE(src, nullptr);
    std::ifstream journey(std::string(src) + "/content/demo/journey.txt");
    std::stringstream text;
    text << journey.rdbuf();
    RunResult r = Run(text.str());
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* name : {"01-greeting.png", "02-after-tap.png", "03-panel-opening.png",
                             "04-name-typed.png", "05-portrait.png", "06-tree.json"})
        EXPECT_TRUE(fs::exists(out + "/" + name)) << name;

    auto first = ReadPng(out + "/01-greeting.png");
    ASSERT_TRUE(first);
    // The boxes below are given in pixels of a screen this wide, so another width would make the
    // counts meaningless.
    ASSERT_EQ(first->width, 1280);
    // The apple of the picture row is drawn in colour, and the greeting in dark ink.
    int red = CountPixels(*first, 790, 150, 890, 225,
                          [](engine::Color32 c) { return c.r > 180 && c.g < 90 && c.b < 90; });
    // The box holds 100 by 75, or 7500 pixels, so 300 asks for 4 percent of it in red. White is
    // not counted, as its green and blue are too high.
    EXPECT_GT(red, 300);
    int ink = CountPixels(*first, 440, 40, 840, 120,
                          [](engine::Color32 c) { return c.r < 80 && c.g < 80 && c.b < 140; });
    // 500 of the box's 32000 pixels. The looser limit on blue lets a dark blue ink count as well
    // as black.
    EXPECT_GT(ink, 500);

    auto portrait = ReadPng(out + "/05-portrait.png");
    ASSERT_TRUE(portrait);
    // The journey has turned the screen by now: the width is 720 and not the 1280 of the first
    // picture.
    EXPECT_EQ(portrait->width, 720);
    EXPECT_EQ(portrait->height, 1280);
}

TEST_F(HeadlessRunTest, PressReleaseAndTheOtherInputsRunThrough) {
    // A press and a release given as two steps make one tap: the old greeting is gone.
    RunResult r =
        Run("press Canvas/HelloBtn\n"
            "release Canvas/HelloBtn\n"
            "expect-hidden text:\"مرحبا يا روبو\"\n"
            "expect-visible Canvas/HelloBtn/Label\n"
            "tilt 0 -1 0\n"
            "key escape\n"
            "drag 10 10 200 200 0.1\n"
            "wait 0.2\n");
    EXPECT_EQ(r.status, 0) << r.output;
}

// The files are laid out before the app starts, because it is the start itself that is tested.
// Each temporary stream closes at the end of its statement, so the app finds the contents written.
TEST_F(HeadlessRunTest, StartReadsTheDeploymentSettingsAndRemovesUnfinishedDownloads) {
    const std::string data = dataDir() + "/data";
    fs::create_directories(data);
    std::ofstream(data + "/deployment.json") << R"({"storageBucket": "gs://our-own-bucket"})";
    // The name carries a process id that is not this test's own: with id 4321 it ends in
    // .part-104321-0. The whole bundle beside it has no such ending and must stay.
    const std::string killed =
        data + "/gm_An_game_000110.part-" + std::to_string(::getpid() + 100000) + "-0";
    std::ofstream(killed) << "half a bundle";
    std::ofstream(data + "/gm_An_game_000120") << "a whole bundle";
    RunResult r = Run("expect-log Deployment settings read from " + data + "/deployment.json\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(fs::exists(killed)) << "an earlier run's unfinished download is removed";
    EXPECT_TRUE(fs::exists(data + "/gm_An_game_000120"));
}

// The first command shows that the base options work by themselves, so each later non-zero result
// comes from the one option added to them.
TEST_F(HeadlessRunTest, RunsFramesWithoutAScriptAndRejectsBadOptions) {
    std::string base = BinaryDir() + "/rubo --headless --data-dir " + dataDir();
    EXPECT_EQ(std::system((base + " --frames 30 >/dev/null 2>&1").c_str()), 0);
    EXPECT_NE(std::system((base + " --frames lots >/dev/null 2>&1").c_str()), 0);
    EXPECT_NE(std::system((base + " --scene Nowhere >/dev/null 2>&1").c_str()), 0);
    EXPECT_NE(std::system((base + " --script /no/such/file >/dev/null 2>&1").c_str()), 0);
}

}  // namespace

namespace {

// The journey scripts/run plays without a display: a fresh device on a cloud of its own, from
// the sign-in page to the first game's win.
class AppJourneyRun : public rubo_test::EngineTest {};

TEST_F(AppJourneyRun, TheRunScriptsFreshDeviceJourneyReachesTheFirstWin) {
    const char* src = std::getenv("RUBO_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    const std::string dir = dataDir();
    // Without a published catalog the journey would have no game to download. The device folder is
    // left unprepared, so the app starts with no account.
    ASSERT_TRUE(rubo_test::PublishCatalog(dir + "/cloud"));
    std::ifstream journey(std::string(src) + "/content/demo/app_journey.txt");
    std::stringstream text;
    text << journey.rdbuf();
    RunResult r = rubo_test::RunApp("--data-dir " + dir + "/device --cloud " + dir +
                                        "/cloud --out " + dir + "/out --expect-timeout 20",
                                    text.str(), dir + "/journey.txt");
    EXPECT_EQ(r.status, 0) << r.output;
    // A picture taken late in the journey; finding it shows that the script did get as far as the
    // win.
    EXPECT_TRUE(fs::exists(dir + "/out/14-level-complete.png"));
}

}  // namespace
