// Screen audit: each screen a child or a parent opens, on a fresh device with the published
// catalog, at 1280x720 and at 1920x1080: no plain (bitmap) picture drawn larger than its pixels
// (vector art is drawn at its size on screen), no text under 4.5:1 against what is behind it,
// no control a child can tap under 48 pixels on a side.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app_run.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// A scene to open and the steps that bring a child to the screen to audit.
struct Screen_Case {
    const char* name;
    const char* scene;
    const char* steps;
};

void PrintTo(const Screen_Case& c, std::ostream* os) {
    *os << c.name;
}

// Every check at the size the screen has now.
const char* const kChecks =
    "wait 1\n"
    "expect-sharp\n"
    "expect-contrast\n"
    "expect-tap-targets\n";

class ScreenAuditTest : public rubo_test::EngineTest,
                        public ::testing::WithParamInterface<Screen_Case> {
protected:
    static void SetUpTestSuite() {
        cloud = (fs::temp_directory_path() / ("rubo-audit-cloud-" + std::to_string(::getpid())))
                    .string();
        published = rubo_test::PublishCatalog(cloud);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(cloud, ec);
    }
    static inline std::string cloud;
    static inline bool published = false;
};

TEST_P(ScreenAuditTest, SharpReadableAndLargeEnoughAtBothSizes) {
    ASSERT_TRUE(published);
    const Screen_Case& c = GetParam();
    const std::string script = std::string("screen-size 1280 720\nwait 1\n") + c.steps + kChecks +
                               "screenshot at-720\nscreen-size 1920 1080\n" + kChecks +
                               "screenshot at-1080\n";
    const std::string dir = dataDir();
    const auto run = rubo_test::RunApp(std::string("--scene \"") + c.scene + "\" --data-dir " +
                                           dir + "/data --cloud " + cloud + " --out " + dir +
                                           "/out --expect-timeout 10",
                                       script, dir + "/script.txt");
    EXPECT_EQ(run.status, 0) << run.output;
}

// A fresh child opening the map is sent to the introduction video first, then sees the map
// with its tutorial.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenAuditTest,
    ::testing::Values(Screen_Case{"Logo", "Logo", ""},
                      Screen_Case{"SignIn", "0-Auth 3.0", "wait 1\n"},
                      Screen_Case{"MainMenuTutorial", "1-Main_Menu", ""},
                      Screen_Case{"IntroductionVideoEnd", "4_Map_Scene",
                                  "expect-visible Canvas/LevelFinishedPanel/ReturnToMapBtn2\n"},
                      Screen_Case{"MapAfterTheVideo", "4_Map_Scene",
                                  "tap Canvas/LevelFinishedPanel/ReturnToMapBtn2\n"
                                  "expect-scene 4_Map_Scene\n"
                                  "expect-visible TutorialCanvas/Backdrop/Bubble/Panel0\n"},
                      Screen_Case{"Gallery", "5-Gallery", ""},
                      Screen_Case{"Profile", "2-Profile-Menu", ""},
                      Screen_Case{"Settings", "6-Settings", ""},
                      Screen_Case{"ArMenu", "7-ArScene", ""}, Screen_Case{"ArFarm", "Ar_Farm", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
