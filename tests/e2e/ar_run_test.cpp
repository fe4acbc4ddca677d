// The AR road as a child takes it: the main menu's AR entry opens the AR menu, the farm opens,
// the printed farm picture comes into view (scripted) and shows one animal, and taking it
// away hides the animal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app_run.h"
#include "support/engine_fixture.h"

namespace {

using nlohmann::json;

// The animals of a dump: name -> whether it is on show (active, its label drawn).
std::map<std::string, bool> AnimalsOnShow(const std::string& dumpFile) {
    std::ifstream in(dumpFile);
    // Parsing without exceptions turns a missing or broken dump into a discarded value. It is not
    // an object, so value() on it below throws, and the test fails instead of reporting a scene
    // without animals.
    json dump = json::parse(in, nullptr, false);
    std::map<std::string, bool> out;
    // The closing slash keeps the Animals node itself out of the match.
    const std::string parent = "FarmTarget/Farm/Animals/";
    // Both walkers call themselves, which a lambda held in `auto` cannot do by name; std::function
    // with capture by reference makes it possible.
    std::function<void(const json&)> walk = [&](const json& node) {
        const std::string path = node.value("path", "");
        // The first test is a prefix check and the second rejects anything deeper. Under Animals/,
        // a path ending in "Cow" is taken, while one ending in "Cow/Label" is not.
        if (path.rfind(parent, 0) == 0 && path.find('/', parent.size()) == std::string::npos) {
            bool labelDrawn = false;
            std::function<void(const json&)> label = [&](const json& n) {
                // The label counts as drawn when its renderer is enabled and the node has a text.
                // If no such node is found below the animal, the flag stays false.
                if (n.value("path", "") == path + "/Label/Face/Title")
                    labelDrawn = n.value("rendererEnabled", false) && n.contains("text");
                for (const auto& c : n.value("children", json::array())) label(c);
            };
            label(node);
            // Hidden animals are recorded too, with false, so the size of the map is the number of
            // animals in the scene and not of those on show.
            out[node.value("name", "")] = node.value("active", false) && labelDrawn;
        }
        // Goes on below every node, matching or not, because the animals lie several levels under
        // a root.
        for (const auto& c : node.value("children", json::array())) walk(c);
    };
    for (const auto& root : dump.value("roots", json::array())) walk(root);
    return out;
}

// Each bool adds 0 or 1, so the sum is the number of animals on show.
int Shown(const std::map<std::string, bool>& animals) {
    int n = 0;
    for (const auto& [name, shown] : animals) n += shown;
    return n;
}

class ArRunTest : public rubo_test::EngineTest {};

// The script walks through the app and leaves two dumps, one with the picture in view and one
// after it is gone. Each dump comes after the expected log line and the change of the hint, so it
// is taken once the app has reacted to the new target status.
TEST_F(ArRunTest, TheMainMenuOpensTheFarmWhosePictureShowsAndHidesAnAnimal) {
    const std::string device = dataDir() + "/device", out = dataDir() + "/out";
    rubo_test::PrepareStoredAccount(device, "parent@examplecom", "سارة", true);
    auto run = rubo_test::RunApp("--scene 1-Main_Menu --data-dir " + device + " --cloud " +
                                     dataDir() + "/cloud --out " + out,
                                 "expect-scene 1-Main_Menu\n"
                                 "tap Canvas/Footer/Tab_Home\n"
                                 "wait 1\n"
                                 "tap Canvas/Sections/Content/Home/ArBtn\n"
                                 "expect-scene 7-ArScene\n"
                                 "expect-text اختر عالمًا، ثم ضع صورته المطبوعة أمام الكاميرا\n"
                                 "tap Canvas/Worlds/FarmBtn\n"
                                 "expect-scene Ar_Farm\n"
                                 "expect-text ضع صورة المزرعة أمام الكاميرا\n"
                                 "target farm TRACKED\n"
                                 "expect-log Trackable farm found\n"
                                 "expect-hidden Canvas/PlaceHint\n"
                                 "dump found\n"
                                 "screenshot found\n"
                                 "target farm NO_POSE\n"
                                 "expect-log Trackable farm lost\n"
                                 "expect-visible Canvas/PlaceHint\n"
                                 "dump lost\n"
                                 "key back\n"
                                 "expect-scene 7-ArScene\n",
                                 dataDir() + "/script.txt");
    // Has to stop here on failure: a script that ended early may not have written the dumps read
    // below.
    ASSERT_EQ(run.status, 0) << run.output;
    auto found = AnimalsOnShow(out + "/found.json");
    // Five animals exist in the scene and exactly one of them is on show, so neither an empty farm
    // nor a full one passes.
    EXPECT_EQ(found.size(), 5u);
    EXPECT_EQ(Shown(found), 1);
    EXPECT_EQ(Shown(AnimalsOnShow(out + "/lost.json")), 0);
    EXPECT_TRUE(std::filesystem::exists(out + "/found.png"));
}

// The animal pen, a content item, is on the AR menu: its first tap downloads it and opens it,
// back returns to the menu, and the next tap opens it from the device.
TEST_F(ArRunTest, TheAnimalPenIsDownloadedFromTheArMenuAndOpens) {
    const std::string device = dataDir() + "/device", cloud = dataDir() + "/cloud";
    // Publishing comes before the run, because the first tap on the pen downloads it from this
    // cloud folder.
    ASSERT_TRUE(rubo_test::PublishCatalog(cloud));
    rubo_test::PrepareStoredAccount(device, "parent@examplecom", "سارة", true);
    // PenBtn is tapped twice in one run, with a return to the menu between, so the second opening
    // happens with the item already downloaded.
    auto run = rubo_test::RunApp("--scene 1-Main_Menu --data-dir " + device + " --cloud " + cloud +
                                     " --out " + dataDir() + "/out",
                                 "expect-scene 1-Main_Menu\n"
                                 "tap Canvas/Footer/Tab_Home\n"
                                 "wait 1\n"
                                 "tap Canvas/Sections/Content/Home/ArBtn\n"
                                 "expect-scene 7-ArScene\n"
                                 "wait 1\n"
                                 "screenshot ar_menu\n"
                                 "tap Canvas/Worlds/PenBtn\n"
                                 "expect-scene Ar_Animal_Pen\n"
                                 "wait 1\n"
                                 "screenshot ar_pen\n"
                                 "key back\n"
                                 "expect-scene 7-ArScene\n"
                                 "wait 1\n"
                                 "tap Canvas/Worlds/PenBtn\n"
                                 "expect-scene Ar_Animal_Pen\n",
                                 dataDir() + "/script.txt");
    // The script's own expectations are the checks; one that fails ends the app with a non-zero
    // status, and the captured output then tells which.
    ASSERT_EQ(run.status, 0) << run.output;
}

// A mistake in a script line must end the run and say what was wrong and where, so that it is not
// taken for a failure of the scene.
TEST_F(ArRunTest, AnUnknownTargetOrStatusStopsTheScriptNamingIt) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {{"target barn TRACKED", "no AR target 'barn' in the scene (targets: farm)"},
                 {"target farm FOUND", "unknown status 'FOUND'"}};
    for (const Case& c : cases) {
        // The line under test is the second of the script, after expect-scene, which is why the
        // output has to mention script.txt:2.
        auto run = rubo_test::RunApp("--scene Ar_Farm --expect-timeout 0.2 --data-dir " +
                                         dataDir() + "/device --out " + dataDir() + "/out",
                                     std::string("expect-scene Ar_Farm\n") + c.line + "\n",
                                     dataDir() + "/script.txt");
        // Requires exactly 1, so a crash or a binary that cannot be started does not pass for a
        // script error.
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("script.txt:2"), std::string::npos) << run.output;
    }
}

}  // namespace
