// The parent's road through the settings, run as a person would: the gate from the main menu,
// a feedback message sent and found in the cloud with the operator tool, then the sign-out
// back to the sign-in page.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app_run.h"
#include "platform/cloud/cloud_all.h"
#include "platform/cloud/embedded_backend.h"
#include "platform/engine/settings_store.h"
#include "shell/constants.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;
using namespace rubo;

namespace {

// Typed into the form and later compared with what the cloud holds, so the same Arabic text has to
// survive the script, the app and the tool.
const char* kMessage = "شكرا على التطبيق الجميل";

// Prepares one cloud folder and one device folder, then lets separate processes work on them: the
// app through Run and the operator tool through CloudTool. What passes between the runs is what
// those folders hold.
class SettingsRun : public rubo_test::EngineTest {
protected:
    // Creates the account and its cloud record in this process before the app is started, then
    // writes the matching local files, so the app finds a parent who is already signed in.
    void SetUp() override {
        EngineTest::SetUp();
        cloudDir = dataDir() + "/cloud";
        device = dataDir() + "/device";
        cloud::CloudOptions options;
        options.folder = cloudDir;
        // Low limits make hashing the password cheap, which keeps creating the account short.
        options.pwhashOpsLimit = 1;
        options.pwhashMemLimit = 8192;
        fs::create_directories(device);
        // The session is stored in the folder that the app later gets as --data-dir, so the folder
        // has to exist first.
        auto app = cloud::App::Create(options, device + "/cloud_session");
        auto t =
            app->auth().CreateUserWithEmailAndPasswordAsync("parent@example.com", "secret-pass");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no script runs against
        // a missing account.
        ASSERT_TRUE(t.Wait(20) && t.IsCompletedSuccessfully()) << t.Error().message;
        // The record's key is the e-mail address with its dot written as a comma. The local
        // account below uses the same key and the same child name.
        ASSERT_TRUE(app->embedded()
                        ->AdminSet("AccountsData/parent@example,com",
                                   {{"parentName", "أمينة"}, {"User0", {{"name", "سارة"}}}})
                        .ok());
        rubo_test::PrepareStoredAccount(device, "parent@example,com", "سارة", true);
    }
    // Starts at the main menu with a fixed seed, so two runs that take the same steps draw the
    // same gate digits.
    int Run(const std::string& script) {
        auto run = rubo_test::RunApp("--scene 1-Main_Menu --seed 3 --data-dir " + device +
                                         " --cloud " + cloudDir + " --out " + dataDir() + "/out",
                                     script, dataDir() + "/script.txt");
        output = run.output;
        return run.status;
    }
    std::string CloudTool(const std::string& args) {
        // Error output is joined to the normal output, so a failing tool shows its message where
        // the test prints the reply.
        const std::string cmd =
            rubo_test::BinaryDir() + "/rubo-cloud --cloud " + cloudDir + " " + args + " 2>&1";
        std::string out;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return out;
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
        return out;
    }
    std::string cloudDir, device, output;
};

TEST_F(SettingsRun, GateFeedbackReadBackAndSignOut) {
    // The first run only opens the gate and dumps it, to learn the digits that the second run will
    // type.
    ASSERT_EQ(Run(rubo_test::OpenGateScript() + "dump gate\n"), 0) << output;
    const std::vector<int> digits = rubo_test::GateDigitsFromDump(dataDir() + "/out/gate.json");
    ASSERT_EQ(digits.size(), 3u);

    // Repeats the same opening steps before typing the digits; an extra step ahead of the gate
    // could change what the seed draws. The alert that follows sending is closed before the page
    // is dragged and the sign-out button tapped.
    const std::string script = rubo_test::OpenGateScript() + rubo_test::TypeGateScript(digits) +
                               "expect-scene 6-Settings\n"
                               "expect-text سارة\n"
                               "tap Canvas/Page/Viewport/Content/FeedBackBtn\n"
                               "expect-visible Canvas/FeedBackPanel/Card/SendBtn\n"
                               "type Canvas/FeedBackPanel/Card/NameField أمينة\n"
                               "type Canvas/FeedBackPanel/Card/PhoneField +21620000000\n"
                               "type Canvas/FeedBackPanel/Card/MessageField " +
                               std::string(kMessage) +
                               "\n"
                               "screenshot feedback\n"
                               "tap Canvas/FeedBackPanel/Card/SendBtn\n"
                               "expect-text لقد تم إرسال الرسالة بنجاح\n"
                               "expect-hidden Canvas/FeedBackPanel\n"
                               "wait 0.5\n"
                               "screenshot sent\n"
                               "tap AlertCanvas/AlertPanel/MessagePanel/Card/OkBtn\n"
                               "wait 0.5\n"
                               "drag 100 560 100 1200 0.5\n"
                               "wait 0.5\n"
                               "tap Canvas/Page/Viewport/Content/DisconnectBtn\n"
                               "expect-visible Canvas/ConfirmationPanel/Card/YesBtn\n"
                               "wait 0.3\n"
                               "screenshot confirm\n"
                               "tap Canvas/ConfirmationPanel/Card/YesBtn\n"
                               "expect-scene 0-Auth 3.0\n"
                               "expect-visible Canvas/AuthenticationPage\n"
                               "screenshot signin\n";
    ASSERT_EQ(Run(script), 0) << output;

    // With exceptions turned off, a reply that is not JSON becomes a discarded value, which the
    // next check reports together with the tool's output.
    const cloud::Json feedbacks = cloud::Json::parse(CloudTool("get FeedBacks"), nullptr, false);
    // Message 0 of the account (the tool prints a node of numbered children as a list).
    const auto first = cloud::Json::json_pointer("/0/parent@example,com");
    ASSERT_TRUE(!feedbacks.is_discarded() && feedbacks.contains(first))
        << CloudTool("get FeedBacks");
    // Compares the whole object, so an extra field in the stored message fails the test as well as
    // a wrong one.
    EXPECT_EQ(feedbacks.at(first), cloud::Json({{"FeedBack_Name", "أمينة"},
                                                {"FeedBack_Phone", "+21620000000"},
                                                {"FeedBack_Text", kMessage}}));
    EXPECT_EQ(cloud::Json::parse(CloudTool("get AccountsData/parent@example,com/deviceID"), nullptr,
                                 false),
              "");
    // Signing out must clear the device too: the entry named 0 is gone and the settings store is
    // empty. The store is opened here only after the app has exited, and closed again before the
    // folder is cleaned up.
    EXPECT_FALSE(fs::exists(device + "/0"));
    engine::PlayerPrefs::Open(device + "/settings.db");
    EXPECT_TRUE(engine::PlayerPrefs::All().empty());
    engine::PlayerPrefs::Close();
}

}  // namespace
