// The app's first minutes, run as a person would: the real binary, headless, with a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app_run.h"
#include "shell/constants.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;
using namespace rubo;

namespace {

class StartupJourneyTest : public rubo_test::EngineTest {
protected:
    // Runs the app on a data folder of its own with `script`; returns the exit status.
    int Run(const std::string& script, const std::string& dataFolder,
            const std::string& extra = "") {
        auto run = rubo_test::RunApp(extra + " --data-dir " + dataFolder + " --cloud " + dataDir() +
                                         "/cloud --out " + dataDir() + "/out",
                                     script, dataDir() + "/journey.txt");
        output = run.output;
        return run.status;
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
    rubo_test::PrepareStoredAccount(data, "parentexamplecom", "سارة", false);

    EXPECT_EQ(Run("expect-scene 0-Auth 3.0\n"
                  "expect-visible Canvas/ProfilesPanel/ProfileList/Profile0\n"
                  "expect-visible Canvas/ProfilesPanel/ProfileList/AddProfileBtn\n"
                  "tap Canvas/ProfilesPanel/ProfileList/AddProfileBtn\n"
                  "expect-text قريبا\n"
                  "wait 0.5\n"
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

namespace {

TEST_F(StartupJourneyTest, ParentPassesTheGateFromTheMainMenuAndAWrongPatternIsRefused) {
    std::string data = dataDir() + "/device";
    rubo_test::PrepareStoredAccount(data, "parentexamplecom", "سارة", true);
    const std::string openGate = rubo_test::OpenGateScript();
    // The same seed and the same steps draw the same pattern: read it from a first run.
    ASSERT_EQ(Run(openGate + "dump gate\n", data, "--scene 1-Main_Menu --seed 7"), 0) << output;
    std::vector<int> pattern = rubo_test::GateDigitsFromDump(dataDir() + "/out/gate.json");
    ASSERT_EQ(pattern.size(), 3u);

    std::vector<int> wrong;  // wrong at every position
    for (int d : pattern) wrong.push_back((d + 1) % 10);
    std::string script = openGate + rubo_test::TypeGateScript(wrong);
    script +=
        "expect-visible AlertCanvas/AlertPanel/ParentPanel/TryAgain\n"
        "expect-uncovered AlertCanvas/AlertPanel/ParentPanel\nexpect-scene 1-Main_Menu\n";
    script += rubo_test::TypeGateScript(pattern);
    script += "expect-scene 6-Settings\nexpect-text الإعدادات\nscreenshot settings\n";
    EXPECT_EQ(Run(script, data, "--scene 1-Main_Menu --seed 7"), 0) << output;
}

}  // namespace
