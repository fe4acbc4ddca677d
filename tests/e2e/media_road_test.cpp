// The roads of a story and a video from the map, in the real app with a published catalog: a
// new child's first map opening plays the introduction video, downloaded from the cloud's
// storage, to its end and returns to the map with its node finished; then a story node's
// bundle is downloaded and read page by page to "done", and its node is finished too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app_run.h"
#include "support/engine_fixture.h"

namespace {

const std::string kChunks = "Canvas/Map/Viewport/Content/";

class MediaRoadRun : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cloudDir = dataDir() + "/cloud";
        appData = dataDir() + "/app-data";
        const std::string publish = rubo_test::BinaryDir() + "/rubo-content publish --cloud " +
                                    cloudDir + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(publish.c_str()), 0);
    }
    int Run(const std::string& script, std::string& output) {
        auto run = rubo_test::RunApp("--cloud " + cloudDir + " --data-dir " + appData + " --out " +
                                         dataDir() + "/out --expect-timeout 20",
                                     script, dataDir() + "/script.txt");
        output += run.output;
        return run.status;
    }
    // Whether the object at `path` is active in a dump of the object tree.
    static bool ActiveIn(const std::string& dumpFile, const std::string& path) {
        std::ifstream in(dumpFile);
        nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
        bool found = false;
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
            if (node.is_object() && node.value("path", "") == path)
                found = node.value("active", false);
            if (node.is_object() && node.contains("children")) walk(node["children"]);
            if (node.is_array())
                for (const auto& child : node) walk(child);
        };
        if (dump.is_object() && dump.contains("roots")) walk(dump["roots"]);
        return found;
    }
    std::string cloudDir, appData;
};

TEST_F(MediaRoadRun, TheIntroductionVideoAndAStoryFinishTheirNodes) {
    rubo_test::PrepareStoredAccount(appData, "parent@mailcom", "سارة", true, "");
    std::string out;
    // The introduction video: both ways back are offered, the map one records nothing more.
    ASSERT_EQ(Run(rubo_test::ToTheMapScript() +
                      "expect-scene 3-Main_Video_Scene\n"
                      "expect-text أَهْلًا بِكَ مَعَ رُوبُو\n"
                      "expect-visible Canvas/LevelFinishedPanel/RetryBtn\n"
                      "expect-store Level_Reached 000010-\n"
                      "expect-store Saved_Video_Key video_000010-\n"
                      "screenshot video_finished\n"
                      "tap Canvas/LevelFinishedPanel/ReturnToMapBtn2\n"
                      "expect-scene 4_Map_Scene\n"
                      "wait 1\n"
                      "expect-visible " +
                      kChunks + "Chunk1/Node_000110/Button\n" + "dump map_after_video\n",
                  out),
              0)
        << out;
    // The map has scrolled on to the next node; the video's node is marked all the same.
    EXPECT_TRUE(
        ActiveIn(dataDir() + "/out/map_after_video.json", kChunks + "Chunk0/Node_000010/Check"));

    // The story of node 000120, opened once the game before it is finished.
    rubo_test::PrepareStoredAccount(appData, "parent@mailcom", "سارة", true, "000010-000110-",
                                    rubo_test::OwnDueRewards);
    std::string story = rubo_test::ToTheMapScript() + "expect-scene 4_Map_Scene\nwait 3\ntap " +
                        kChunks +
                        "Chunk1/Node_000120/Button\n"
                        "expect-scene Main_Story_Scene\n"
                        "expect-store Dlc_Is_Open_From_Map 1\n"
                        "tap Canvas/InputsBtnPanel/StartBtn\n";
    for (int page = 1; page <= 5; ++page)
        story += "wait 8\n" + std::string(page < 5 ? "tap Canvas/InputsBtnPanel/NextBtn\n" : "");
    story +=
        "screenshot story_last_page\n"
        "tap Canvas/InputsBtnPanel/DoneBtn\n"
        "expect-scene 4_Map_Scene\n"
        "wait 3\n"
        "expect-visible " +
        kChunks + "Chunk1/Node_000120/Check\n" + "expect-visible " + kChunks +
        "Chunk1/Node_000130/Button\n";
    EXPECT_EQ(Run(story, out), 0) << out;
}

}  // namespace
