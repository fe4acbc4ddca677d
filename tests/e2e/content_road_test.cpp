// The road of one game through the app: download with the progress bar, start, back, and,
// offline, start again and delete with confirmation.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app_run.h"
#include "platform/cloud/app.h"
#include "platform/cloud/embedded_backend.h"
#include "platform/engine/assets/image_codec.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "scenes/content_road/content_road_scene.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// Fills a folder-backed cloud with one complete game in SetUp, then lets a test start the app
// against that cloud or any other folder through Run. Downloads stay in `appData`, which outlives
// each app process, so a later run meets what an earlier one left behind.
class ContentRoadRun : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cloudDir = dataDir() + "/cloud";
        appData = dataDir() + "/app-data";
        cloud::CloudOptions options;
        options.folder = cloudDir;
        auto app = cloud::App::Create(options);
        // A fatal failure in SetUp makes the test framework skip the test body, so the app is not
        // started against a half-filled cloud.
        ASSERT_NE(app->embedded(), nullptr);
        const std::string dir = "Games/game_000110/";
        // The bundle's name is also the last part of its storage path and the file name the test
        // later looks for in the app's data folder.
        engine::BundleWriter bundle("gm_An_game_000110");
        bundle.AddScene(rubo::scenes::kRoadSampleMenuPath);
        bundle.AddScene(rubo::scenes::kRoadSampleLevelPath);
        bundle.AddAsset("readme.txt", std::string("sample"));
        Put(*app, dir + "gm_An_game_000110", [&](const std::string& p) { bundle.Write(p); });
        engine::Texture2D tex(8, 8, engine::Color32{200, 120, 40, 255});
        // The pictures share one plain 8x8 image; only their names differ.
        for (const char* f : {"thumbnail_game_000110.png", "screenshot0_game_000110.png",
                              "screenshot1_game_000110.png"})
            Put(*app, dir + f, [&](const std::string& p) {
                auto png = engine::EncodeToPNG(tex);
                // Binary mode keeps the PNG bytes unchanged, and the temporary stream is closed
                // before Put uploads the file.
                std::ofstream(p, std::ios::binary)
                    .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
            });
        // The first line is the title that the scripts expect to see on the item.
        Put(*app, dir + "info_game_000110.txt",
            [](const std::string& p) { std::ofstream(p) << "لعبة الحروف\nحروف\nتعلم الحروف\n"; });
    }
    void Put(cloud::App& app, const std::string& path,
             const std::function<void(const std::string&)>& write) {
        // One temporary file is rewritten for each object, so `write` must have closed it before
        // the upload, and PutObject must be done with it on return.
        const std::string local = dataDir() + "/upload.tmp";
        write(local);
        // ASSERT leaves only this helper, not SetUp, which goes on to the next object. The failure
        // still keeps the test body from running.
        ASSERT_TRUE(app.embedded()->PutObject(cloud::kDefaultBucket, path, local).ok()) << path;
    }
    int Run(const std::string& script, const std::string& cloud, std::string& output) {
        auto run = rubo_test::RunApp(std::string("--scene ") + rubo::scenes::kContentRoadScene +
                                         " --cloud " + cloud + " --data-dir " + appData +
                                         " --out " + dataDir() + "/out --expect-timeout 10",
                                     script, dataDir() + "/script.txt");
        // Appends rather than replaces, which is why the test clears its string between the two
        // runs.
        output += run.output;
        return run.status;
    }
    std::string cloudDir, appData;
};

TEST_F(ContentRoadRun, DownloadPlayReturnThenOfflinePlayAndDelete) {
    std::string out;
    // The online run. It waits for the title and for the blocking panel to go before it taps
    // download, and it closes the message panel before it uses the play button. Going back must
    // return to the road scene.
    int status =
        Run("expect-scene ContentRoad\n"
            "expect-visible Canvas/GameItem\n"  // the item has started: its panel is up
            "expect-text لعبة الحروف\n"
            "expect-hidden Canvas/GameItem/BlockingPanel\n"
            "tap Canvas/GameItem/DownloadBtn\n"
            "expect-log Downloading Games/game_000110/gm_An_game_000110 to\n"
            "expect-text \"تم التحميل يمكنك التشغيل الآن \"\n"
            "expect-store Saved_Game_Key game_000110-\n"
            "wait 0.5\n"
            "tap AlertCanvas/AlertPanel/MessagePanel/Card/OkBtn\n"
            "expect-visible Canvas/GameItem/PlayBtn\n"
            "tap Canvas/GameItem/PlayBtn\n"
            "expect-scene RoadSampleMenu\n"
            "expect-text هذه لعبة تجريبية من حزمة محتوى\n"
            "expect-store Dlc_Is_Open_From_Map 0\n"
            "tap Canvas/BackBtn\n"
            "expect-scene ContentRoad\n",
            cloudDir, out);
    // The second run depends on the files this one downloads, so there is no point in going on
    // after a failure.
    ASSERT_EQ(status, 0) << out;
    // The bundle lies directly in the data folder, without the Games/game_000110/ part of its
    // storage path.
    EXPECT_TRUE(fs::exists(appData + "/gm_An_game_000110")) << out;

    out.clear();
    // The offline run. Its cloud folder is never created, so the title, the play button and the
    // game itself have to come from what the first run stored. Deleting takes a confirmation,
    // after which the download button must be back.
    status =
        Run("expect-scene ContentRoad\n"
            "expect-visible Canvas/GameItem\n"  // the item has started: its panel is up
            "expect-text لعبة الحروف\n"
            "expect-hidden Canvas/GameItem/BlockingPanel\n"
            "expect-visible Canvas/GameItem/PlayBtn\n"
            "tap Canvas/GameItem/PlayBtn\n"
            "expect-scene RoadSampleMenu\n"
            "tap Canvas/BackBtn\n"
            "expect-scene ContentRoad\n"
            "wait 0.25\n"  // the item reads its pictures again
            "expect-hidden Canvas/GameItem/BlockingPanel\n"
            "tap Canvas/GameItem/DeleteBtn\n"
            "expect-visible AlertCanvas/AlertPanel/ConfirmationPanel\n"
            "wait 0.5\n"  // the panel opens over a quarter of a second
            "tap AlertCanvas/AlertPanel/ConfirmationPanel/Card/YesBtn\n"
            "expect-visible Canvas/GameItem/DownloadBtn\n"
            "expect-store Saved_Game_Key \"\"\n",
            dataDir() + "/no-cloud-here", out);
    // EXPECT lets the file checks below run even when the script failed, which shows how far the
    // deletion got.
    EXPECT_EQ(status, 0) << out;
    EXPECT_FALSE(fs::exists(appData + "/gm_An_game_000110")) << out;
    // Deleting must take the pictures along with the bundle; the thumbnail is the one checked
    // here.
    EXPECT_FALSE(fs::exists(appData + "/thumbnail_game_000110.png")) << out;
}

}  // namespace
