// A parent's first minutes, run as a person would with the real binary headless: signing up
// by e-mail and registering the child, and signing in by phone code on a second device.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app_run.h"
#include "platform/cloud/cloud_all.h"
#include "platform/cloud/embedded_backend.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

using rubo_test::kPage;
using rubo_test::RegisterParentAndChild;

// The phone page: the number on the keypad, the continue button, and the code read from
// `codeFile` into the code page.
std::string PhoneSignIn(const std::string& digits, const std::string& codeFile) {
    std::string s = "tap " + kPage + "WelcomePage/StartBtn\n";
    // Only the local digits are tapped, one key each. The outbox lists the number with its prefix,
    // so 22333444 here is +21622333444 for Postman.
    for (char d : digits) s += "tap " + kPage + "SignInPage/PhoneKeypad/Key" + d + "\n";
    s += "tap " + kPage + "SignInPage/ContinueBtn\n";
    s += "expect-visible " + kPage + "SignInPage/PhoneVerificationPage\n";
    s += "expect-text rubo-cloud outbox\n";
    // The file need not exist when the script is built or started; type-file waits until Postman
    // has put the code there.
    s +=
        "type-file " + kPage + "SignInPage/PhoneVerificationPage/Card/CodeInput " + codeFile + "\n";
    s += "tap " + kPage + "SignInPage/PhoneVerificationPage/Card/VerifyBtn\n";
    return s;
}

// Plays several devices against one cloud. The app runs as its own process and writes text
// messages to the cloud folder's outbox; a thread of the test copies the code into a file, and the
// waiting script types it. Node then reads the same cloud folder to see what the app stored.
class SignInJourneyTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cloudDir = dataDir() + "/cloud";
        options.folder = cloudDir;
    }
    // Each device name gives a data folder of its own, while the cloud folder is shared. This is
    // how an account made on one device can be fetched on another.
    int Run(const std::string& device, const std::string& script) {
        auto run = rubo_test::RunApp("--data-dir " + device + " --cloud " + cloudDir + " --out " +
                                         dataDir() + "/out --expect-timeout 20",
                                     script, dataDir() + "/journey.txt");
        output = run.output;
        return run.status;
    }
    // A failed read gives a null value, so the comparison in the test fails with a readable
    // message and nothing is dereferenced.
    cloud::Json Node(const std::string& path) {
        auto v = cloud::App::Create(options)->embedded()->AdminRead(path);
        return v.ok() ? *v.value : cloud::Json();
    }
    // Copies the next code the outbox holds for `phone` into `codeFile` while the app runs, as
    // a parent reads the text message and types it.
    std::thread Postman(const std::string& phone, const std::string& codeFile) {
        // Counted on the caller's thread before the app starts. Counting inside the new thread
        // could happen after the message arrived and skip it. It also passes over the code of an
        // earlier sign-in, which is still in the outbox.
        size_t seen = OutboxLines().size();
        return std::thread([this, phone, codeFile, seen] {
            // 600 rounds of 50 ms give up after about 30 seconds, longer than the 20 second
            // timeout of the script.
            for (int i = 0; i < 600 && !stop; ++i) {
                auto lines = OutboxLines();
                for (size_t n = seen; n < lines.size(); ++n) {
                    // A line holds the time, the number and the code, separated by tabs; the time
                    // is read only to get past it.
                    std::istringstream fields(lines[n]);
                    std::string when, number, code;
                    std::getline(fields, when, '\t');
                    std::getline(fields, number, '\t');
                    std::getline(fields, code, '\t');
                    if (number != phone) continue;
                    std::ofstream(codeFile + ".tmp") << code << "\n";
                    // The temporary stream above closes at the end of its statement, so the code
                    // is fully written before the rename makes it visible to the app.
                    fs::rename(codeFile + ".tmp", codeFile);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    // A missing outbox gives an empty list, which is the normal state before the first message is
    // sent.
    std::vector<std::string> OutboxLines() {
        std::vector<std::string> lines;
        std::ifstream in(cloudDir + "/outbox.txt");
        for (std::string l; std::getline(in, l);)
            if (!l.empty()) lines.push_back(l);
        return lines;
    }

    std::string cloudDir, output;
    cloud::CloudOptions options;
    // Set by the test and read by the Postman thread, hence atomic.
    std::atomic<bool> stop{false};
};

TEST_F(SignInJourneyTest, FreshInstallationSignsUpByEmailRegistersAndReachesTheMainMenu) {
    std::string script = "expect-scene 0-Auth 3.0\n" +
                         rubo_test::EmailSignIn("new.parent@example.com", "secret-pass", true);
    script += RegisterParentAndChild("أمينة", "سارة");
    ASSERT_EQ(Run(dataDir() + "/tablet", script), 0) << output;

    // The dots of the address are written as commas in the key.
    cloud::Json record = Node("AccountsData/new,parent@example,com");
    EXPECT_EQ(record["User0"]["name"], "سارة");
    EXPECT_EQ(record["User0"]["gender"], "female");
    EXPECT_EQ(record["User0"]["birthDate"], "12/09/2019");
    EXPECT_EQ(record["parentName"], "أمينة");
    EXPECT_EQ(record["parentDate"], "05/04/1990");
    EXPECT_EQ(record["authenticationType"], "Undefined");
    EXPECT_EQ(Node("Accounts/new,parent@example,com"), "active");
}

TEST_F(SignInJourneyTest, APhoneAccountIsFetchedOnASecondDeviceByTheTextedCode) {
    const std::string phone = "+21622333444";
    {
        std::thread postman = Postman(phone, dataDir() + "/code1");
        // The status is kept and asserted only after the join. An ASSERT here would leave the
        // function with the thread still joinable, and destroying it would end the whole process.
        const int status =
            Run(dataDir() + "/phone", "expect-scene 0-Auth 3.0\n" +
                                          PhoneSignIn("22333444", dataDir() + "/code1") +
                                          RegisterParentAndChild("خالد", "يوسف"));
        // Set before the join, so that a run that failed before asking for a code does not leave
        // the test waiting for the thread's remaining rounds.
        stop = true;
        postman.join();
        ASSERT_EQ(status, 0) << output;
    }
    EXPECT_EQ(Node("AccountsData/" + phone)["authenticationType"], "Phone");

    // Left at true, the flag would end the second Postman's loop before its first look at the
    // outbox.
    stop = false;
    // A second file name, because code1 still holds the first code and the script would type it at
    // once.
    std::thread postman = Postman(phone, dataDir() + "/code2");
    // The tablet starts with an empty data folder and its script registers nobody, so the profile
    // and the child's name can only come from the cloud.
    const int status =
        Run(dataDir() + "/tablet", "expect-scene 0-Auth 3.0\n" +
                                       PhoneSignIn("22333444", dataDir() + "/code2") +
                                       "expect-text تمّ تحميل معطيات حسابك الشّخصي بنجاح\n"
                                       "expect-visible Canvas/ProfilesPanel/ProfileList/Profile0\n"
                                       "expect-text يوسف\n"
                                       "expect-store accountID " +
                                       phone +
                                       "\n"
                                       "tap Canvas/ProfilesPanel/ProfileList/Profile0\n"
                                       "expect-scene 1-Main_Menu\n");
    stop = true;
    postman.join();
    ASSERT_EQ(status, 0) << output;
}

}  // namespace
