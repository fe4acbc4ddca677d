// The app's first minutes, run as a person would: the real binary, headless, with a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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

// Digits of the gate from the words a dump shows ("اثنان تسعة أربعة ").
std::vector<int> DigitsFromWords(const std::string& words) {
    static const std::vector<std::string> kWords = {"صفر",  "واحد", "اثنان", "ثلاثة",  "أربعة",
                                                    "خمسة", "ستة",  "سبعة",  "ثمانية", "تسعة"};
    std::vector<int> digits;
    std::istringstream in(words);
    for (std::string w; in >> w;)
        for (size_t d = 0; d < kWords.size(); ++d)
            if (kWords[d] == w) digits.push_back(static_cast<int>(d));
    return digits;
}

std::string FindText(const nlohmann::json& node, const std::string& path) {
    if (node.value("path", "") == path) return node.value("text", "");
    for (const auto& c : node.value("children", nlohmann::json::array())) {
        std::string t = FindText(c, path);
        if (!t.empty()) return t;
    }
    return "";
}

TEST_F(StartupJourneyTest, ParentPassesTheGateFromTheMainMenuAndAWrongPatternIsRefused) {
    std::string data = dataDir() + "/device";
    rubo_test::PrepareStoredAccount(data, "parentexamplecom", "سارة", true);
    const std::string openGate =
        "expect-scene 1-Main_Menu\n"
        "tap Canvas/SettingsBtn\n"
        "wait 0.5\n"
        "tap Canvas/SettingsMenu/ParentsBtn\n"
        "expect-visible AlertCanvas/AlertPanel/ParentPanel\n";
    // The same seed and the same steps draw the same pattern: read it from a first run.
    ASSERT_EQ(Run(openGate + "dump gate\n", data, "--scene 1-Main_Menu --seed 7"), 0) << output;
    std::ifstream in(dataDir() + "/out/gate.json");
    nlohmann::json dump = nlohmann::json::parse(in);
    std::string words;
    for (const auto& root : dump.value("roots", nlohmann::json::array()))
        if (words.empty()) words = FindText(root, "AlertCanvas/AlertPanel/ParentPanel/Pattern");
    std::vector<int> pattern = DigitsFromWords(words);
    ASSERT_EQ(pattern.size(), 3u) << words;

    std::string script = openGate;
    for (int d : pattern)  // wrong at every position
        script += "tap AlertCanvas/AlertPanel/ParentPanel/Keypad/Key" +
                  std::to_string((d + 1) % 10) + "\n";
    script +=
        "expect-visible AlertCanvas/AlertPanel/ParentPanel/TryAgain\n"
        "expect-uncovered AlertCanvas/AlertPanel/ParentPanel\nexpect-scene 1-Main_Menu\n";
    for (int d : pattern)
        script += "tap AlertCanvas/AlertPanel/ParentPanel/Keypad/Key" + std::to_string(d) + "\n";
    script += "expect-scene 6-Settings\nexpect-text الإعدادات\nscreenshot settings\n";
    EXPECT_EQ(Run(script, data, "--scene 1-Main_Menu --seed 7"), 0) << output;
}

}  // namespace
