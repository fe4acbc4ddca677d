/*
 * Checks publishing at two levels. The Publish tests hand a small catalog and a list of staged
 * files to a CloudOperator that only records its calls, then compare the order and text of that
 * record. The CloudToolTest cases run CloudToolOperator against a generated shell script that
 * appends its arguments to a log file, so argument passing, exit statuses and a missing executable
 * are seen through a real process.
 */
#include "content/tool/publish.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/assets/image_codec.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;
using namespace content_tool;

namespace {

// Records every operation as one line of text.
class RecordingCloud : public CloudOperator {
public:
    std::vector<std::string> calls;
    // Doubles as the answer for a node without a value, so by default Publish finds no AppVersion
    // and writes a first one.
    std::string appVersion = "null";
    std::string failPutOf;  // a storage path whose upload fails

    // The comma operator records the call and then yields true, which makes recording and success
    // one return statement.
    bool Init(std::string&) override { return calls.push_back("init"), true; }
    bool SetBucket(const std::string& bucket, std::string&) override {
        return calls.push_back("bucket " + bucket), true;
    }
    bool Put(const std::string& localFile, const std::string& bucket, const std::string& path,
             std::string& error) override {
        // A refused upload returns before anything is recorded, so `calls` lists just the uploads
        // that succeeded.
        if (path == failPutOf) return error = "disk full", false;
        // Only the file name of the local path is kept, so the expected lines do not depend on the
        // staging folder.
        calls.push_back("put " + bucket + ":" + path + " <- " +
                        fs::path(localFile).filename().string());
        return true;
    }
    bool Set(const std::string& node, const std::string& json, std::string&) override {
        return calls.push_back("set " + node + " " + json), true;
    }
    std::optional<std::string> Get(const std::string& node, std::string&) override {
        // The read is recorded too, which lets a test demand that AppVersion is looked up before
        // it is written.
        calls.push_back("get " + node);
        return node == "AppVersion" ? appVersion : "null";
    }
};

Catalog TwoItemCatalog() {
    Catalog c;
    c.games = {"game_000110"};
    c.videos = {"video_000140"};
    return c;
}

// The storage path comes first, the local file second. The recorder never opens the local files,
// and the order here is the upload order the first test expects.
const std::vector<StagedFile> kFiles = {
    {"Games/game_000110/gm_An_game_000110", "/staging/Games/game_000110/gm_An_game_000110"},
    {"Videos/video_000140/info_video_000140.txt",
     "/staging/Videos/video_000140/info_video_000140.txt"},
};

TEST(Publish, StoresEveryFileThenSetsTheNodesAndAFirstAppVersion) {
    RecordingCloud cloud;
    std::string error;
    ASSERT_TRUE(Publish(TwoItemCatalog(), kFiles, cloud, {"my-bucket"}, error)) << error;
    // Comparing the whole vector makes an extra, missing or swapped call fail. Uploads come before
    // the nodes, so no node lists content that is not stored yet, and the empty Stories list is
    // still written, as [].
    EXPECT_EQ(
        cloud.calls,
        (std::vector<std::string>{
            "init", "bucket my-bucket",
            "put my-bucket:Games/game_000110/gm_An_game_000110 <- gm_An_game_000110",
            "put my-bucket:Videos/video_000140/info_video_000140.txt <- info_video_000140.txt",
            R"(set Games ["game_000110"])", "set Stories []", R"(set Videos ["video_000140"])",
            "get AppVersion", "set AppVersion 15"}));
}

TEST(Publish, KeepsAnExistingAppVersionAndTheConfiguredBucket) {
    RecordingCloud cloud;
    cloud.appVersion = "16";
    std::string error;
    ASSERT_TRUE(Publish(TwoItemCatalog(), kFiles, cloud, {}, error)) << error;
    // rfind(prefix, 0) can match only at position 0, so a result of 0 means the line starts with
    // the prefix. "get AppVersion" therefore stays allowed while "set AppVersion" is not.
    for (const auto& call : cloud.calls) {
        EXPECT_NE(call.rfind("bucket", 0), 0u) << call;
        EXPECT_NE(call.rfind("set AppVersion", 0), 0u) << call;
    }
    // Without a SetBucket call the first upload directly follows "init", at index 1, and reaches
    // the operator with an empty bucket.
    EXPECT_EQ(cloud.calls[1], "put :Games/game_000110/gm_An_game_000110 <- gm_An_game_000110");
}

TEST(Publish, AFailedUploadFailsThePublishBeforeAnyNodeIsSet) {
    RecordingCloud cloud;
    // Failing the second file rather than the first shows that an upload already done does not
    // lead to a node being set.
    cloud.failPutOf = kFiles[1].storagePath;
    std::string error;
    EXPECT_FALSE(Publish(TwoItemCatalog(), kFiles, cloud, {}, error));
    EXPECT_EQ(error, "disk full");
    for (const auto& call : cloud.calls) EXPECT_NE(call.rfind("set", 0), 0u) << call;
}

TEST(Publish, RefusesAnUnsafeBucketBeforeTouchingStorage) {
    RecordingCloud cloud;
    std::string error;
    EXPECT_FALSE(Publish(TwoItemCatalog(), kFiles, cloud, {"../other"}, error));
    EXPECT_NE(error.find("unsafe bucket name"), std::string::npos);
    for (const auto& call : cloud.calls) EXPECT_NE(call.rfind("put", 0), 0u) << call;
}

class CloudToolTest : public rubo_test::EngineTest {
protected:
    // A stand-in for rubo-cloud that logs its arguments and answers "get" with `answer`.
    std::string FakeTool(const std::string& answer, int status = 0) {
        std::string path = (fs::path(dataDir()) / "fake-cloud").string();
        // printf repeats its format for each argument, so each one ends in '|' and one with spaces
        // stays in one piece; the bare echo ends the line. The verb is $3 because --cloud and its
        // folder come first. Without the explicit exit, a "put" would end with the failed status
        // of the [ ] test.
        std::ofstream(path) << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << logPath() << "'\necho >> '"
                            << logPath() << "'\n[ \"$3\" = get ] && echo '" << answer << "'\nexit "
                            << status << "\n";
        // The temporary stream is closed at the end of its own statement, so the script is
        // complete on disk before it is made executable and run.
        chmod(path.c_str(), 0755);
        return path;
    }
    std::string logPath() const { return (fs::path(dataDir()) / "calls.txt").string(); }
};

TEST_F(CloudToolTest, PassesEachArgumentWhole) {
    CloudToolOperator cloud(FakeTool("16"), "/clouds/a b");
    std::string error;
    ASSERT_TRUE(cloud.Put("/tmp/x y.png", "rubo-content", "Games/g/x.png", error)) << error;
    ASSERT_TRUE(cloud.Put("/tmp/z", "", "Games/g/z", error)) << error;
    ASSERT_TRUE(cloud.Set("Games", R"(["a", "b"])", error)) << error;
    // The tool's output comes back untrimmed; the newline is the one echo adds.
    EXPECT_EQ(cloud.Get("AppVersion", error), "16\n");
    EXPECT_EQ(engine::File::ReadAllText(logPath()),
              "--cloud|/clouds/a b|put|/tmp/x y.png|gs://rubo-content/Games/g/x.png|\n"
              "--cloud|/clouds/a b|put|/tmp/z|Games/g/z|\n"
              "--cloud|/clouds/a b|set|Games|[\"a\", \"b\"]|\n"
              "--cloud|/clouds/a b|get|AppVersion|\n");
}

TEST_F(CloudToolTest, ReportsAFailingOrMissingTool) {
    std::string error;
    CloudToolOperator failing(FakeTool("", 3), "/c");
    EXPECT_FALSE(failing.Set("Games", "[]", error));
    EXPECT_NE(error.find("set failed (exit status 3)"), std::string::npos) << error;
    // This path is never created. Get returns an optional, so the false below means no value at
    // all, not an empty answer.
    CloudToolOperator missing((fs::path(dataDir()) / "no-such-tool").string(), "/c");
    EXPECT_FALSE(missing.Get("AppVersion", error));
    EXPECT_NE(error.find("tool not found"), std::string::npos) << error;
}

}  // namespace
