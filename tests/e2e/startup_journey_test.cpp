// The app's first minutes, run as a person would: the real binary, headless, with a script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "accounts/account.h"
#include "shell/constants.h"
#include "shell/serializer.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;
using namespace rubo;

namespace {

std::string Binary() {
    const char* dir = std::getenv("RUBO_BINARY_DIR");
    fs::path base = dir ? fs::path(dir) : fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    return (base / "rubo").string();
}

class StartupJourneyTest : public rubo_test::EngineTest {
protected:
    // Runs the app on a data folder of its own with `script`; returns the exit status.
    int Run(const std::string& script, const std::string& dataFolder) {
        std::string scriptPath = dataDir() + "/journey.txt";
        std::ofstream(scriptPath) << script;
        std::string cmd = Binary() + " --headless --data-dir " + dataFolder + " --cloud " + dataDir() +
                          "/cloud --out " + dataDir() + "/out --script " + scriptPath + " > " + dataDir() +
                          "/log.txt 2>&1";
        int rc = std::system(cmd.c_str());
        std::ifstream in(dataDir() + "/log.txt");
        output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    std::string output;
};

TEST_F(StartupJourneyTest, FreshInstallationGoesFromTheLogoToTheSignInPage) {
    std::string data = dataDir() + "/fresh";
    EXPECT_EQ(Run("expect-scene Logo\n"
                  "expect-scene 0-Auth 3.0\n"
                  "expect-visible Canvas/AuthenticationPage\n"
                  "expect-hidden Canvas/ProfilesPanel\n"
                  "screenshot sign-in\n",
                  data),
              0)
        << output;
    EXPECT_TRUE(fs::exists(dataDir() + "/out/sign-in.png"));
}

TEST_F(StartupJourneyTest, StoredAccountOpensTheMainMenuFromItsProfile) {
    // A device on which a parent signed in before: the store key and the account file.
    std::string data = dataDir() + "/device";
    fs::create_directories(data);
    engine::Application::SetPersistentDataPath(data);
    engine::PlayerPrefs::Open(data + "/settings.db");
    engine::PlayerPrefs::SetString(Constants::ACCOUNT_ID, "parentexamplecom");
    Account::ResetInstance();
    Account::GetInstance().accountID = "parentexamplecom";
    Account::GetInstance().user.name = "سارة";
    Serializer::Save("0", Account::AccountDataBuilder(false));
    Account::ResetInstance();
    engine::PlayerPrefs::Close();

    EXPECT_EQ(Run("expect-scene 0-Auth 3.0\n"
                  "expect-visible Canvas/ProfilesPanel/ProfileList/Profile0\n"
                  "expect-visible Canvas/ProfilesPanel/ProfileList/AddProfileBtn\n"
                  "tap Canvas/ProfilesPanel/ProfileList/AddProfileBtn\n"
                  "expect-text قريبا\n"
                  "tap AlertCanvas/AlertPanel/MessagePanel/Card/OkBtn\n"
                  "wait 0.5\n"
                  "screenshot profiles\n"
                  "tap Canvas/ProfilesPanel/ProfileList/Profile0\n"
                  "expect-scene 1-Main_Menu\n",
                  data),
              0)
        << output;
}

}  // namespace
