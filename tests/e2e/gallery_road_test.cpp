// The gallery from the main menu: the demo catalog listed by section, a game downloaded from
// its preview, played and left for the main menu, then deleted; and on a cloud that lists
// nothing, only what the device downloaded, and a capture of the screen in the album.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app_run.h"
#include "support/engine_fixture.h"

namespace {

// Both prefixes end in a slash so that a name can follow directly: kGames + "game_000110" is the
// path of that game's card.
const std::string kGames = "Canvas/Sections/Content/Games/Row/Viewport/Content/";
const std::string kPreview = "PreviewCanvas/PreviewLocation/PreviewPanel/Background/";

// Drives the gallery with one device folder per test. The folder outlives a single Run, so a
// second run in the same test finds what the first one downloaded, even when it is given another
// cloud.
class GalleryRoadRun : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        appData = dataDir() + "/app-data";
        // The stored account lets the scripts begin by tapping a profile instead of signing in.
        // The list of nodes holds one id, closed by its dash.
        rubo_test::PrepareStoredAccount(appData, "parent@mailcom", "سارة", true, "000010-");
    }
    // The cloud is chosen per call while the device folder stays the same. Output is appended, not
    // replaced, so a failure in the second run also shows what the first one printed.
    int Run(const std::string& cloud, const std::string& script, std::string& output) {
        auto run = rubo_test::RunApp("--cloud " + cloud + " --data-dir " + appData + " --out " +
                                         dataDir() + "/out --expect-timeout 15",
                                     script, dataDir() + "/script.txt");
        output += run.output;
        return run.status;
    }
    // Each Run starts a new process at the sign-in scene, so each script has to walk this way
    // again. It ends on the gallery scene, with a wait before the caller's first tap.
    static std::string ToTheGallery() {
        return "expect-scene 0-Auth 3.0\n"
               "tap Canvas/ProfilesPanel/ProfileList/Profile0\n"
               "expect-scene 1-Main_Menu\n"
               "tap Canvas/Footer/Tab_Home\n"
               "wait 1\n"
               "tap Canvas/Sections/Content/Home/GalleryBtn\n"
               "expect-scene 5-Gallery\n"
               "wait 1\n";
    }
    std::string appData;
};

TEST_F(GalleryRoadRun, AGameIsDownloadedFromItsPreviewPlayedAndDeleted) {
    const std::string cloud = dataDir() + "/cloud";
    const std::string publish =
        rubo_test::BinaryDir() + "/rubo-content publish --cloud " + cloud + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(publish.c_str()), 0);
    std::string out;
    const std::string script =
        ToTheGallery() +
        "expect-hidden Canvas/Sections/Content/Stories/Row/Viewport/Content/story_000150\n"
        "tap Canvas/Footer/Tab_Stories\nwait 1\n"
        "expect-visible Canvas/Sections/Content/Stories/Row/Viewport/Content/story_000150\n"
        "tap Canvas/Footer/Tab_Videos\nwait 1\n"
        "expect-visible Canvas/Sections/Content/Videos/Row/Viewport/Content/video_000010\n"
        "tap Canvas/Footer/Tab_Games\nwait 1\n"
        "expect-hidden Canvas/Sections/Content/Games/NoContent\n"
        "expect-visible " +
        kGames +
        "quiz_000190\n"
        "expect-hidden " +
        kGames +
        "game_000110/BlockingPanel\n"
        "screenshot gallery_games\n"
        "tap " +
        kGames +
        "game_000110\nwait 0.5\n"
        "expect-visible " +
        kPreview +
        "ScreenShots/ScreenShot1\n"
        "expect-hidden " +
        kPreview +
        "PlayBtn\n"
        "screenshot gallery_preview\n"
        "tap " +
        kPreview +
        "DownloadBtn\n"
        "expect-text تم التحميل يمكنك التشغيل الآن\n"
        "expect-store Saved_Game_Key game_000110-\n"
        "wait 0.5\n"
        "tap AlertCanvas/AlertPanel/MessagePanel/Card/OkBtn\nwait 0.5\n"
        "expect-hidden AlertCanvas/AlertPanel/MessagePanel\n"
        "expect-visible " +
        kPreview +
        "PlayBtn\n"
        "expect-visible " +
        kPreview +
        "DeleteBtn\n"
        "tap " +
        kPreview +
        "PlayBtn\n"
        "expect-scene 000110_1_MainMenu\n"
        "expect-store Dlc_Is_Open_From_Map 0\n"
        // Started from the gallery, not the map: leaving goes to the main menu.
        "key escape\n"
        "expect-scene 1-Main_Menu\n";
    ASSERT_EQ(Run(cloud, script, out), 0) << out;

    // The device now has the game; a cloud that lists nothing shows only it.
    const std::string offline =
        ToTheGallery() +
        // A capture of the gallery, found in the album.
        "tap Canvas/CameraBtn\nexpect-hidden Canvas/CameraBtn\nwait 2\n"
        "expect-visible Canvas/CameraBtn\n"
        "tap Canvas/Footer/Tab_Welcome\nwait 1\n"
        "tap Canvas/Sections/Content/Welcome/AlbumBtn\nwait 0.5\n"
        "expect-hidden AlbumCanvas/AlbumPanel/NoPhotos\n"
        "tap AlbumCanvas/AlbumPanel/Album/Viewport/Content/Photo0\n"
        "expect-visible AlbumCanvas/AlbumPanel/LargePicture\n"
        "screenshot gallery_album\n"
        "tap AlbumCanvas/AlbumPanel/ReturnBtn\n"
        "tap AlbumCanvas/AlbumPanel/ReturnBtn\n"
        "expect-hidden AlbumCanvas/AlbumPanel\n" +
        "tap Canvas/Footer/Tab_Games\nwait 1\n" + "expect-visible " + kGames + "game_000110\n" +
        "expect-hidden " + kGames + "quiz_000190\n" +
        "tap Canvas/Footer/Tab_Stories\nwait 1\n"
        "expect-visible Canvas/Sections/Content/Stories/NoContent\n"
        "tap Canvas/Footer/Tab_Games\nwait 1\n"
        "tap " +
        kGames +
        "game_000110\nwait 0.5\n"
        "tap " +
        kPreview +
        "DeleteBtn\nwait 0.5\n"
        "tap AlertCanvas/AlertPanel/ConfirmationPanel/Card/YesBtn\nwait 0.5\n"
        "expect-hidden " +
        kPreview +
        "DeleteBtn\n"
        "expect-visible " +
        kPreview + "DownloadBtn\n";
    ASSERT_EQ(Run(dataDir() + "/empty-cloud", offline, out), 0) << out;
}

}  // namespace

namespace {

// A story and a video started from the gallery play as from the map and, opened outside the
// map, lead back to the main menu; the video records its own id.
TEST_F(GalleryRoadRun, AStoryAndAVideoFromTheGalleryLeadBackToTheMainMenu) {
    const std::string cloud = dataDir() + "/cloud";
    ASSERT_TRUE(rubo_test::PublishCatalog(cloud));
    // The counterparts of kGames for the other two tabs: each tab has a row of its own, and a card
    // is reached only after its tab is tapped.
    const std::string kStories = "Canvas/Sections/Content/Stories/Row/Viewport/Content/";
    const std::string kVideos = "Canvas/Sections/Content/Videos/Row/Viewport/Content/";
    std::string out;
    // A story takes the same way as a game: preview, download, message closed, play. The scene is
    // checked after the first escape as well as the second, because a story that left at once
    // would otherwise pass for one that went back to its cover.
    std::string story = ToTheGallery() + "tap Canvas/Footer/Tab_Stories\nwait 1\ntap " + kStories +
                        "story_000180\nwait 0.5\ntap " + kPreview +
                        "DownloadBtn\n"
                        "expect-text تم التحميل يمكنك التشغيل الآن\n"
                        "wait 0.5\n"
                        "tap AlertCanvas/AlertPanel/MessagePanel/Card/OkBtn\nwait 0.5\n"
                        "tap " +
                        kPreview +
                        "PlayBtn\n"
                        "expect-scene Main_Story_Scene\n"
                        "expect-store Dlc_Is_Open_From_Map 0\n"
                        "tap Canvas/InputsBtnPanel/StartBtn\n"
                        "wait 3\n"
                        "screenshot gallery_story\n"
                        // Back from a page goes to the cover, back from the cover leaves.
                        "key escape\n"
                        "wait 0.5\n"
                        "expect-scene Main_Story_Scene\n"
                        "key escape\n"
                        "expect-scene 1-Main_Menu\n";
    // Fatal, so the video run is not started after a failed story.
    ASSERT_EQ(Run(cloud, story, out), 0) << out;
    // Unlike a story, a video opens straight from its card, with no preview or download step. Its
    // id is stored with a closing dash, video_000360-, in the same form as the saved game's. The
    // finished panel must offer the way home and hide the way back to the map, since the video was
    // not opened there. RetryBtn is awaited first, as the sign that the panel is up.
    const std::string video = ToTheGallery() + "tap Canvas/Footer/Tab_Videos\nwait 1\ntap " +
                              kVideos +
                              "video_000360\n"
                              "expect-scene 3-Main_Video_Scene\n"
                              "expect-text أُغْنِيَةُ الصَّحْرَاءِ\n"
                              "screenshot gallery_video\n"
                              "expect-visible Canvas/LevelFinishedPanel/RetryBtn\n"
                              "expect-store Saved_Video_Key video_000360-\n"
                              "screenshot gallery_video_finished\n"
                              "expect-hidden Canvas/LevelFinishedPanel/ReturnToMapBtn2\n"
                              "tap Canvas/LevelFinishedPanel/ReturnToHomeBtn2\n"
                              "expect-scene 1-Main_Menu\n";
    EXPECT_EQ(Run(cloud, video, out), 0) << out;
}

}  // namespace

namespace {

// Offline, what the device holds is listed and opens: a quiz downloaded from the gallery
// stands among the games, and a video watched there shows its picture and title and plays
// again from its kept file; no card stays covered by its loading panel.
TEST_F(GalleryRoadRun, OfflineTheDownloadedQuizAndTheWatchedVideoAreListedAndOpen) {
    const std::string cloud = dataDir() + "/cloud";
    ASSERT_TRUE(rubo_test::PublishCatalog(cloud));
    const std::string kVideos = "Canvas/Sections/Content/Videos/Row/Viewport/Content/";
    std::string out;
    const std::string online = ToTheGallery() + "tap Canvas/Footer/Tab_Games\nwait 1\ntap " +
                               kGames + "quiz_000190\nwait 0.5\ntap " + kPreview +
                               "DownloadBtn\n"
                               "expect-text تم التحميل يمكنك التشغيل الآن\n"
                               "wait 0.5\n"
                               "tap AlertCanvas/AlertPanel/MessagePanel/Card/OkBtn\nwait 0.5\n"
                               "key escape\nwait 0.5\n"  // the preview closes
                               "tap Canvas/Footer/Tab_Videos\nwait 1\ntap " +
                               kVideos +
                               "video_000360\n"
                               "expect-scene 3-Main_Video_Scene\n"
                               "expect-visible Canvas/LevelFinishedPanel/RetryBtn\n"
                               "tap Canvas/LevelFinishedPanel/ReturnToHomeBtn2\n"
                               "expect-scene 1-Main_Menu\n";
    ASSERT_EQ(Run(cloud, online, out), 0) << out;

    const std::string offline =
        ToTheGallery() + "tap Canvas/Footer/Tab_Games\nwait 1\n" + "expect-visible " + kGames +
        "quiz_000190\n" + "expect-hidden " + kGames + "quiz_000190/BlockingPanel\n" +
        // A drag down that starts on the games' row turns the pager to
        // the videos, the row taking only drags along it.
        "drag 640 360 640 60 0.3\nwait 0.5\n" + "expect-visible " + kVideos + "video_000360\n" +
        "tap Canvas/Footer/Tab_Videos\nwait 1\n" + "expect-visible " + kVideos + "video_000360\n" +
        "expect-hidden " + kVideos +
        "video_000360/BlockingPanel\n"
        "expect-text أُغْنِيَةُ الصَّحْرَاءِ\n"
        "screenshot gallery_offline_videos\n"
        "tap " +
        kVideos +
        "video_000360\n"
        "expect-scene 3-Main_Video_Scene\n"
        "expect-visible Canvas/LevelFinishedPanel/RetryBtn\n"
        "tap Canvas/LevelFinishedPanel/ReturnToHomeBtn2\n"
        "expect-scene 1-Main_Menu\n" +
        ToTheGallery().substr(ToTheGallery().find("tap Canvas/Footer")) +
        "tap Canvas/Footer/Tab_Games\nwait 1\ntap " + kGames + "quiz_000190\nwait 0.5\ntap " +
        kPreview +
        "PlayBtn\n"
        "expect-scene Sample_Number_Quiz\n";
    ASSERT_EQ(Run(dataDir() + "/empty-cloud", offline, out), 0) << out;
}

}  // namespace
