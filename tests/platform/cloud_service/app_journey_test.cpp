// The real app against a local cloud service: a parent signs up and registers the child, a
// finished level reaches the child's record, a second device signs in and finds the child
// with the level, and a game is downloaded over HTTP.
#include <filesystem>
#include <fstream>

#include "e2e/app_run.h"
#include "platform/cloud/cloud_fixture.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/settings_store.h"
#include "scenes/content_road/content_road_scene.h"
#include "shell/constants.h"

namespace fs = std::filesystem;

namespace {

class AppJourneyTest : public rubo_test::CloudTest {
protected:
    void SetUp() override {
        ::setenv("RUBO_TEST_CLOUD", "service", 1);
        // The variable has to be in the environment before this call, which prepares the cloud for
        // the test.
        CloudTest::SetUp();
    }
    // A device is nothing but its data folder: a second run with the same folder continues with
    // what the first one saved, and a new folder starts empty. Returns the app's exit status and
    // keeps its output for the failure message.
    int Run(const std::string& device, const std::string& arguments, const std::string& script) {
        auto run =
            rubo_test::RunApp(arguments + " --data-dir " + device + " --cloud " + serviceUrl +
                                  " --out " + dataDir() + "/out --expect-timeout 20",
                              script, dataDir() + "/journey.txt");
        output = run.output;
        return run.status;
    }
    std::string output;
};

TEST_F(AppJourneyTest, SignUpRegistrationALevelAndASecondDeviceThroughTheService) {
    using rubo_test::EmailSignIn;
    // The tablet's folder is new, so the run has to go through sign-up and registration before any
    // record exists.
    ASSERT_EQ(Run(dataDir() + "/tablet", "",
                  "expect-scene 0-Auth 3.0\n" +
                      EmailSignIn("hind.parent@example.com", "secret-pass", true) +
                      rubo_test::RegisterParentAndChild("هند", "ليلى")),
              0)
        << output;
    auto record = Admin().AdminRead("AccountsData/hind,parent@example,com");
    ASSERT_TRUE(record.ok());
    // Read from the operator's side, so this checks what reached the service and not a copy kept
    // by the app.
    EXPECT_EQ((*record.value)["User0"]["name"], "ليلى");
    EXPECT_EQ(*Admin().AdminRead("Accounts/hind,parent@example,com").value, "active");

    // A finished level on the tablet: the map writes it into the record, in the service.
    ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir() + "/tablet/settings.db"));
    // No level is played here. The progress is put into the tablet's settings file between two
    // runs, while no app has it open.
    engine::PlayerPrefs::SetString(rubo::Constants::LEVEL_REACHED, "000010-");
    engine::PlayerPrefs::SetInt(rubo::Constants::TUTORIAL_MAIN_MENU_FINISHED, 1);
    // Closed before the next run, which opens the same file from another process.
    engine::PlayerPrefs::Close();
    // The script has no sign-in step: the tablet's folder still holds the session, so the profile
    // list comes up directly. Opening the map is what sends the stored level to the service.
    ASSERT_EQ(Run(dataDir() + "/tablet", "",
                  "expect-scene 0-Auth 3.0\n"
                  "tap Canvas/ProfilesPanel/ProfileList/Profile0\n"
                  "expect-scene 1-Main_Menu\n"
                  "tap Canvas/Footer/Tab_Home\nwait 1\n"
                  "tap Canvas/Sections/Content/Home/MapBtn\n"
                  "expect-scene 4_Map_Scene\nwait 1\n"),
              0)
        << output;
    EXPECT_EQ(*Admin().AdminRead("AccountsData/hind,parent@example,com/User0/levelReached").value,
              "000010-");

    // Another device: the account comes back from the service's database.
    ASSERT_EQ(Run(dataDir() + "/phone", "",
                  "expect-scene 0-Auth 3.0\n" +
                      EmailSignIn("hind.parent@example.com", "secret-pass", false) +
                      "expect-visible Canvas/ProfilesPanel/ProfileList/Profile0\n"
                      "expect-text ليلى\n"
                      "expect-store Level_Reached 000010-\n"),
              0)
        << output;
}

TEST_F(AppJourneyTest, AGameIsDownloadedFromTheServiceStorage) {
    // The bundle carries the two scenes of the sample game and a text file of 300 KiB, which makes
    // the download more than one small read.
    engine::BundleWriter bundle("gm_An_game_000110");
    bundle.AddScene(rubo::scenes::kRoadSampleMenuPath);
    bundle.AddScene(rubo::scenes::kRoadSampleLevelPath);
    bundle.AddAsset("readme.txt", std::string(300 * 1024, 'r'));  // a few ranges
    const std::string local = dataDir() + "/bundle.tmp";
    bundle.Write(local);
    // The object's name contains the game's id twice, as folder and at the end of the file name.
    // The same id is expected in the saved games list after the download.
    ASSERT_TRUE(Admin()
                    .PutObject(cloud::kDefaultBucket, "Games/game_000110/gm_An_game_000110", local)
                    .ok());
    const std::string info = dataDir() + "/info.tmp";
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // PutObject reads it. The first line is the title that the script looks for on screen.
    std::ofstream(info) << "لعبة الحروف\nحروف\nتعلم الحروف\n";
    ASSERT_TRUE(
        Admin()
            .PutObject(cloud::kDefaultBucket, "Games/game_000110/info_game_000110.txt", info)
            .ok());
    const std::string device = dataDir() + "/tablet";
    // Starts directly in the content scene without signing in, so the listing and the download
    // have to work for a signed-out device.
    ASSERT_EQ(Run(device, std::string("--scene ") + rubo::scenes::kContentRoadScene,
                  "expect-scene ContentRoad\n"
                  "expect-visible Canvas/GameItem\n"
                  "expect-text لعبة الحروف\n"
                  "tap Canvas/GameItem/DownloadBtn\n"
                  "expect-text \"تم التحميل يمكنك التشغيل الآن \"\n"
                  "expect-store Saved_Game_Key game_000110-\n"),
              0)
        << output;
    // The download lands in the device's folder under the bundle's own name; a transfer cut short
    // would leave a smaller file.
    EXPECT_EQ(fs::file_size(device + "/gm_An_game_000110"), fs::file_size(local));
}

}  // namespace
