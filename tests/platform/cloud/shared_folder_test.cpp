/*
 * Lets three writers work on one cloud folder at the same time and then counts what arrived. Two
 * apps in this process write to their own accounts from two threads, while a shell loop runs the
 * operator tool once for each catalog entry. All writers must have finished before the operator's
 * backend reads the results.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/cloud/cloud_fixture.h"

namespace {

using cloud::Json;

class SharedFolderTest : public rubo_test::CloudTest {};

TEST_F(SharedFolderTest, TwoDevicesAndAnotherProcessWriteOneFolderWithoutLoss) {
    if (OnService()) GTEST_SKIP() << kFolderOnly;
    // The tool sits at the top of the build tree, one level above the test binaries.
    std::string bin = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    if (const char* env = std::getenv("RUBO_BINARY_DIR"); env && *env) bin = env;
    ASSERT_TRUE(std::filesystem::exists(bin + "/rubo-cloud")) << bin;
    constexpr int kWrites = 40;
    auto mum = SignedInApp("mum@family.tn");
    auto dad = SignedInApp("dad@family.tn");

    // A second process writes catalog entries through the operator tool meanwhile.
    std::string cmd = "for i in $(seq 0 " + std::to_string(kWrites - 1) + "); do '" + bin +
                      "/rubo-cloud' --cloud '" + folder +
                      "' set Games/$i '\"game_'$i'\"' || exit 1; done";
    // popen returns while the shell loop is still running, so its writes overlap with those of the
    // threads below.
    FILE* child = popen(cmd.c_str(), "r");
    ASSERT_NE(child, nullptr);

    // Only the last task is waited for. Each write adds a key of its own, so an earlier one that
    // got lost shows up as a wrong size below.
    auto writer = [&](std::shared_ptr<cloud::App> app, std::string account) {
        auto ref = app->database().GetReference("AccountsData/" + account);
        cloud::Task<cloud::Done> last;
        for (int i = 0; i < kWrites; ++i)
            last = ref.UpdateChildrenAsync({{"k" + std::to_string(i), i}});
        EXPECT_TRUE(Succeeds(last)) << last.Error().message;
    };
    std::thread a(writer, mum, "mum@family,tn");
    std::thread b(writer, dad, "dad@family,tn");
    a.join();
    b.join();
    // pclose waits for the loop to end. The loop exits with 1 at the first failed write, so 0
    // means that all 40 went through.
    EXPECT_EQ(pclose(child), 0);

    auto* admin = &Admin();
    for (const char* account : {"AccountsData/mum@family,tn", "AccountsData/dad@family,tn"}) {
        Json v = *admin->AdminRead(account).value;
        ASSERT_EQ(v.size(), static_cast<size_t>(kWrites)) << account;
        EXPECT_EQ(v["k39"], 39);
    }
    Json games = *admin->AdminRead("Games").value;
    // The keys 0 to 39 were written one by one and have no gap, so they read back as a list.
    ASSERT_TRUE(games.is_array());
    EXPECT_EQ(games.size(), static_cast<size_t>(kWrites));
    EXPECT_EQ(games[7], "game_7");
}

}  // namespace
