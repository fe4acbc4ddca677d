// Two app processes, two devices of one family, one cloud folder: the first device holds the
// account, the second is asked to disconnect and signs itself out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "accounts/user.h"
#include "app_run.h"
#include "platform/cloud/cloud_all.h"
#include "platform/cloud/embedded_backend.h"
#include "shell/constants.h"
#include "shell/serializer.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;
using namespace rubo;

namespace {

// Drives two runs of the real app against one shared cloud folder and checks what each run leaves
// behind. SetUp seeds the folder with an account and one child, PrepareDevice gives each device
// directory a session and stored account, and Run starts the app on one directory. The helpers
// then read the cloud back through a new App. Devices differ only by their directory, while
// options and cloudDir stay common to both.
class DeviceCheckRun : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base SetUp runs first and cloudDir is built from dataDir(). The folder must be in
        // options before the first App::Create, since every later App is made from the same
        // options.
        cloudDir = dataDir() + "/cloud";
        options.folder = cloudDir;
        options.pwhashOpsLimit = 1;
        options.pwhashMemLimit = 8192;
        auto admin = cloud::App::Create(options);
        User child;
        child.name = "سارة";
        child.starsCollected = 7;
        child.levelReached = "000110-";
        ASSERT_TRUE(admin->embedded()
                        ->AdminSet("AccountsData/parent@example,com",
                                   {{"User0", cloud::Json::parse(child.ToRecord().dump())},
                                    {"parentName", "أمينة"}})
                        .ok());
        ASSERT_TRUE(admin->embedded()->AdminSet("Accounts/parent@example,com", "active").ok());
    }
    // A device that signed in before: its session, its store and its account file.
    void PrepareDevice(const std::string& dir, bool createUser) {
        fs::create_directories(dir);
        auto app = cloud::App::Create(options, dir + "/cloud_session");
        // Creating the user works for the first device only; the second signs in to that user with
        // the same password.
        auto t = createUser ? app->auth().CreateUserWithEmailAndPasswordAsync("parent@example.com",
                                                                              "secret-pass")
                            : app->auth().SignInWithEmailAndPasswordAsync("parent@example.com",
                                                                          "secret-pass");
        ASSERT_TRUE(t.Wait(20) && t.IsCompletedSuccessfully()) << t.Error().message;
        rubo_test::PrepareStoredAccount(dir, "parent@example,com", "سارة", true);
    }
    int Run(const std::string& device, const std::string& script) {
        // The app starts on the main menu, skipping the sign-in scene. script.txt and out are
        // shared by all runs, and output holds only the latest run's text.
        auto run = rubo_test::RunApp("--scene 1-Main_Menu --data-dir " + device + " --cloud " +
                                         cloudDir + " --out " + dataDir() + "/out",
                                     script, dataDir() + "/script.txt");
        output = run.output;
        return run.status;
    }
    // The child's record as the cloud holds it (null when absent).
    cloud::Json RecordInCloud() {
        auto v =
            cloud::App::Create(options)->embedded()->AdminRead("AccountsData/parent@example,com");
        return v.ok() ? *v.value : cloud::Json();
    }
    // The claim and the disconnect write the device field only: the child's data, in the
    // cloud and in the device's own copy, stays whole although the app was started straight
    // on the main menu, where no profile is loaded.
    void ExpectChildDataKept(const std::string& device, bool localCopyKept) {
        const cloud::Json record = RecordInCloud();
        EXPECT_EQ(record["User0"]["name"], "سارة") << record.dump();
        EXPECT_EQ(record["User0"]["starsCollected"], 7) << record.dump();
        EXPECT_EQ(record["User0"]["levelReached"], "000110-") << record.dump();
        EXPECT_EQ(record["parentName"], "أمينة") << record.dump();
        if (!localCopyKept) return;
        // A missing file reads as empty text, so the search below fails then too.
        std::ifstream copy(device + "/0");
        const std::string text((std::istreambuf_iterator<char>(copy)), {});
        EXPECT_NE(text.find("سارة"), std::string::npos) << text;
    }
    std::string DeviceIdInCloud() {
        auto v = cloud::App::Create(options)->embedded()->AdminRead(
            "AccountsData/parent@example,com/deviceID");
        // A failed read, an absent field and a non-string value all come back as "", which the
        // test takes as no device holding the account.
        return v.ok() && v.value->is_string() ? v.value->get<std::string>() : "";
    }
    cloud::CloudOptions options;
    std::string cloudDir, output;
};

TEST_F(DeviceCheckRun, SecondDeviceIsAskedToDisconnectAndItsButtonSignsItOut) {
    const std::string phone = dataDir() + "/phone", tablet = dataDir() + "/tablet";
    // The phone goes first because it creates the user the tablet signs in with.
    PrepareDevice(phone, true);
    PrepareDevice(tablet, false);

    // This run must finish before the tablet's, as it puts the phone's id in the cloud for the
    // tablet to meet.
    ASSERT_EQ(Run(phone,
                  "expect-scene 1-Main_Menu\nwait 1\nexpect-hidden "
                  "AlertCanvas/AlertPanel/DisconnectPanel\n"),
              0)
        << output;
    const std::string held = DeviceIdInCloud();
    ASSERT_FALSE(held.empty()) << "the first device claimed the account";
    // The id in the cloud has to match the first line of the phone's own device_id file, not
    // merely be non-empty.
    std::ifstream phoneId(phone + "/device_id");
    std::string phoneDevice;
    std::getline(phoneId, phoneDevice);
    EXPECT_EQ(held, phoneDevice);
    ExpectChildDataKept(phone, true);

    EXPECT_EQ(Run(tablet,
                  "expect-scene 1-Main_Menu\n"
                  "expect-visible AlertCanvas/AlertPanel/DisconnectPanel\n"
                  "wait 0.5\n"
                  "screenshot disconnect\n"
                  "tap AlertCanvas/AlertPanel/DisconnectPanel/Card/DisconnectBtn\n"
                  "expect-scene 0-Auth 3.0\n"
                  "expect-visible Canvas/AuthenticationPage\n"),
              0)
        << output;
    EXPECT_EQ(DeviceIdInCloud(), "") << "the cloud record no longer names a device";
    // Finding the child's data here also shows the record is still readable, so the empty id above
    // isn't just a failed read. The local copy is skipped because the sign-out removes it.
    ExpectChildDataKept(tablet, false);
    EXPECT_FALSE(fs::exists(tablet + "/0")) << "the account file is deleted";
    // PlayerPrefs is reached through static calls, so the test process opens the tablet's store
    // before asking for the key and closes it afterwards.
    engine::PlayerPrefs::Open(tablet + "/settings.db");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Constants::ACCOUNT_ID)) << "the store is cleared";
    engine::PlayerPrefs::Close();
}

}  // namespace
