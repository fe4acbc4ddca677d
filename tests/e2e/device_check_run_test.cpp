// Two app processes, two devices of one family, one cloud folder: the first device holds the
// account, the second is asked to disconnect and signs itself out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "accounts/account.h"
#include "platform/cloud/cloud_all.h"
#include "platform/cloud/embedded_backend.h"
#include "shell/constants.h"
#include "shell/serializer.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;
using namespace rubo;

namespace {

std::string Binary() {
    const char* dir = std::getenv("RUBO_BINARY_DIR");
    fs::path base =
        dir ? fs::path(dir) : fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    return (base / "rubo").string();
}

class DeviceCheckRun : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cloudDir = dataDir() + "/cloud";
        options.folder = cloudDir;
        options.pwhashOpsLimit = 1;
        options.pwhashMemLimit = 8192;
        auto admin = cloud::App::Create(options);
        User child;
        child.name = "سارة";
        ASSERT_TRUE(admin->embedded()
                        ->AdminSet("AccountsData/parent@examplecom",
                                   {{"User0", cloud::Json::parse(child.ToRecord().dump())},
                                    {"parentName", "أمينة"}})
                        .ok());
        ASSERT_TRUE(admin->embedded()->AdminSet("Accounts/parent@examplecom", "active").ok());
    }
    // A device that signed in before: its session, its store and its account file.
    void PrepareDevice(const std::string& dir, bool createUser) {
        fs::create_directories(dir);
        auto app = cloud::App::Create(options, dir + "/cloud_session");
        auto t = createUser ? app->auth().CreateUserWithEmailAndPasswordAsync("parent@example.com",
                                                                              "secret-pass")
                            : app->auth().SignInWithEmailAndPasswordAsync("parent@example.com",
                                                                          "secret-pass");
        ASSERT_TRUE(t.Wait(20) && t.IsCompletedSuccessfully()) << t.Error().message;
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::Open(dir + "/settings.db");
        engine::PlayerPrefs::SetString(Constants::ACCOUNT_ID, "parent@examplecom");
        engine::PlayerPrefs::SetInt(Constants::TUTORIAL_MAIN_MENU_FINISHED, 1);
        Account::ResetInstance();
        Account::GetInstance().accountID = "parent@examplecom";
        Serializer::Save("0", Account::AccountDataBuilder(false));
        Account::ResetInstance();
        engine::PlayerPrefs::Close();
    }
    int Run(const std::string& device, const std::string& script) {
        std::string scriptPath = dataDir() + "/script.txt";
        std::ofstream(scriptPath) << script;
        std::string cmd = Binary() + " --headless --scene 1-Main_Menu --data-dir " + device +
                          " --cloud " + cloudDir + " --out " + dataDir() + "/out --script " +
                          scriptPath + " > " + dataDir() + "/log.txt 2>&1";
        int rc = std::system(cmd.c_str());
        std::ifstream in(dataDir() + "/log.txt");
        output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    std::string DeviceIdInCloud() {
        auto v = cloud::App::Create(options)->embedded()->AdminRead(
            "AccountsData/parent@examplecom/deviceID");
        return v.ok() && v.value->is_string() ? v.value->get<std::string>() : "";
    }
    cloud::CloudOptions options;
    std::string cloudDir, output;
};

TEST_F(DeviceCheckRun, SecondDeviceIsAskedToDisconnectAndItsButtonSignsItOut) {
    const std::string phone = dataDir() + "/phone", tablet = dataDir() + "/tablet";
    PrepareDevice(phone, true);
    PrepareDevice(tablet, false);

    ASSERT_EQ(Run(phone,
                  "expect-scene 1-Main_Menu\nwait 1\nexpect-hidden "
                  "AlertCanvas/AlertPanel/DisconnectPanel\n"),
              0)
        << output;
    const std::string held = DeviceIdInCloud();
    ASSERT_FALSE(held.empty()) << "the first device claimed the account";
    std::ifstream phoneId(phone + "/device_id");
    std::string phoneDevice;
    std::getline(phoneId, phoneDevice);
    EXPECT_EQ(held, phoneDevice);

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
    EXPECT_FALSE(fs::exists(tablet + "/0")) << "the account file is deleted";
    engine::PlayerPrefs::Open(tablet + "/settings.db");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Constants::ACCOUNT_ID)) << "the store is cleared";
    engine::PlayerPrefs::Close();
}

}  // namespace
