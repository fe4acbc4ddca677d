// Screen audit: each scene a child or a parent opens, on a fresh device with the published
// catalog, at 1280x720 and at 1920x1080, draws no plain (bitmap) picture larger than its pixels:
// vector art is drawn at its size on screen, bitmaps must be made large enough.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_run.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

class ScreenAuditTest : public rubo_test::EngineTest,
                        public ::testing::WithParamInterface<const char*> {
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

TEST_P(ScreenAuditTest, NoBitmapIsDrawnLargerThanItsPixelsAtEitherSize) {
    ASSERT_TRUE(published);
    const std::string script =
        "screen-size 1280 720\n"
        "wait 2\n"
        "screenshot at-720\n"
        "expect-sharp\n"
        "screen-size 1920 1080\n"
        "wait 1\n"
        "screenshot at-1080\n"
        "expect-sharp\n";
    const std::string dir = dataDir();
    const auto run = rubo_test::RunApp(std::string("--scene \"") + GetParam() + "\" --data-dir " +
                                           dir + "/data --cloud " + cloud + " --out " + dir +
                                           "/out --expect-timeout 1",
                                       script, dir + "/script.txt");
    EXPECT_EQ(run.status, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenAuditTest,
                         ::testing::Values("Logo", "0-Auth 3.0", "1-Main_Menu", "4_Map_Scene",
                                           "5-Gallery", "2-Profile-Menu", "6-Settings", "7-ArScene",
                                           "Ar_Farm"),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
