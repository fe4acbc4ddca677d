/*
 * Exercises object storage through the app: turning locations into bucket and path, downloading to
 * a file or to memory, and the ways a download can end early. The fixture uploads one patterned
 * object through the operator's side before each test, and the download tests compare what they
 * get with its known size and bytes.
 */
#include <filesystem>
#include <fstream>

#include "platform/cloud/cloud_fixture.h"

namespace {

namespace fs = std::filesystem;

class StorageTest : public rubo_test::CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        app = NewApp();
        std::string local = dataDir() + "/bundle.src";
        std::ofstream out(local, std::ios::binary);
        // Byte i is i * 7 modulo 256, so the content at any offset can be worked out: offset 1000
        // holds 7000 mod 256 = 88.
        for (size_t i = 0; i < kSize; ++i) out.put(static_cast<char>(i * 7));
        out.close();
        ASSERT_TRUE(Admin().PutObject("b", "Games/game_000110/gm_An_game_000110", local).ok());
    }
    // 307,217 bytes. The extra 17 make the last piece a short one for a transfer in whole KiB
    // chunks.
    static constexpr size_t kSize = 300 * 1024 + 17;
    std::shared_ptr<cloud::App> app;
};

TEST_F(StorageTest, ReferencesFromPathsAndUrls) {
    struct Case {
        const char* location;
        const char* bucket;
        const char* path;
        const char* name;
    };
    // Doubled and trailing slashes drop out of the path, %2F is decoded and the query is ignored.
    // A /v0/b/ address names its bucket after that prefix, other addresses use the host, and a
    // bare path gets the default bucket.
    const Case cases[] = {
        {"gs://b//Games/game_000110/gm_An_game_000110", "b", "Games/game_000110/gm_An_game_000110",
         "gm_An_game_000110"},
        {"Games/x.png", cloud::kDefaultBucket, "Games/x.png", "x.png"},
        {"//Stories//s1/", cloud::kDefaultBucket, "Stories/s1", "s1"},
        {"https://storage.example/v0/b/b2/o/Games%2Fx.png?alt=media", "b2", "Games/x.png", "x.png"},
        {"http://b3/Videos/v", "b3", "Videos/v", "v"},
    };
    for (const auto& c : cases) {
        std::string loc = c.location;
        bool isUrl = loc.find("://") != std::string::npos;
        auto ref =
            isUrl ? app->storage().GetReferenceFromUrl(loc) : app->storage().GetReference(loc);
        EXPECT_EQ(ref.bucket(), c.bucket) << loc;
        EXPECT_EQ(ref.fullPath(), c.path) << loc;
        EXPECT_EQ(ref.name(), c.name) << loc;
    }
    EXPECT_EQ(cloud::Storage::GetInstance("gs://b").bucket(), "b");
}

TEST_F(StorageTest, FileDownloadReportsProgressUpToTheTotal) {
    auto ref = app->storage().GetReferenceFromUrl("gs://b//Games/game_000110/gm_An_game_000110");
    std::mutex m;
    std::vector<cloud::DownloadState> states;
    std::string dest = dataDir() + "/data/gm_An_game_000110";
    auto t = ref.GetFileAsync(dest, [&](const cloud::DownloadState& s) {
        // The lock allows for callbacks on another thread. The checks below read the list without
        // it, which relies on no callback coming after the task has ended.
        std::lock_guard lock(m);
        states.push_back(s);
    });
    ASSERT_TRUE(Succeeds(t)) << t.Error().message;
    EXPECT_EQ(t.Result(), kSize);
    EXPECT_EQ(fs::file_size(dest), kSize);
    ASSERT_GE(states.size(), 2u);
    for (size_t i = 1; i < states.size(); ++i)
        EXPECT_GT(states[i].bytesTransferred, states[i - 1].bytesTransferred);
    EXPECT_EQ(states.back().bytesTransferred, kSize);
    EXPECT_EQ(states.back().totalByteCount, kSize);
    EXPECT_EQ(states.back().reference->name(), "gm_An_game_000110");
}

TEST_F(StorageTest, CancelledDownloadLeavesNoFile) {
    auto ref = app->storage().GetReferenceFromUrl("gs://b/Games/game_000110/gm_An_game_000110");
    cloud::CancellationTokenSource source;
    std::string dest = dataDir() + "/cancelled";
    // Cancelling from the progress callback stops a transfer that is already under way, when part
    // of the data may be on disk.
    auto t = ref.GetFileAsync(
        dest, [&](const cloud::DownloadState&) { source.Cancel(); }, source.Token());
    ASSERT_TRUE(Await(t).IsCanceled());
    EXPECT_FALSE(fs::exists(dest));
    // Also catches a partial file left under a longer name that contains the destination's.
    for (const auto& e : fs::directory_iterator(dataDir()))
        EXPECT_EQ(e.path().filename().string().find("cancelled"), std::string::npos) << e.path();
    // The token is already cancelled by now, so this covers a download cancelled before it begins.
    auto bytes = ref.GetBytesAsync(0, nullptr, source.Token());
    EXPECT_TRUE(Await(bytes).IsCanceled());
}

TEST_F(StorageTest, MissingObjectsFailWithNotFound) {
    std::string dest = dataDir() + "/missing";
    auto t = app->storage().GetReferenceFromUrl("gs://b/Games/none").GetFileAsync(dest);
    ASSERT_TRUE(Await(t).IsFaulted());
    EXPECT_EQ(t.Error().code, cloud::kStorageErrorObjectNotFound);
    EXPECT_EQ(t.Error().httpResultCode, 404);
    EXPECT_FALSE(t.Error().recoverable);
    EXPECT_FALSE(fs::exists(dest));
    // Paths that climb out of the storage folder name no object.
    std::ofstream(folder + "/secret") << "x";
    auto up = app->storage().GetReferenceFromUrl("gs://b/../../secret").GetBytesAsync(0);
    EXPECT_TRUE(Await(up).IsFaulted());
}

TEST_F(StorageTest, BytesDownloadHonoursTheSizeLimit) {
    auto ref = app->storage().GetReferenceFromUrl("gs://b/Games/game_000110/gm_An_game_000110");
    // Zero means no limit. A limit below the object's size is an error, not a request for the
    // first 1024 bytes.
    auto all = ref.GetBytesAsync(0);
    ASSERT_TRUE(Succeeds(all));
    ASSERT_EQ(all.Result().size(), kSize);
    EXPECT_EQ(all.Result()[1000], static_cast<uint8_t>(1000 * 7));
    auto limited = ref.GetBytesAsync(1024);
    ASSERT_TRUE(Await(limited).IsFaulted());
    EXPECT_EQ(limited.Error().code, cloud::kStorageErrorDownloadSizeExceeded);
}

}  // namespace
