/*
 * Tests video playback from the scene down to the stored file, on a short MP4 generated at run
 * time. The scene tests pass their input through the controller's static fields, load the scene,
 * advance it with the driver, and then read the player, the visible objects, PlayerPrefs and the
 * recorded sounds. Because the statics are the scene's input, they have to be set before it loads.
 * The remaining tests check the video links in the map data, how "storage:" links resolve to a
 * bucket, and the file permissions of a downloaded video.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/tool/video_maker.h"
#include "map/data/map_nodes.h"
#include "platform/cloud/cloud_fixture.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/kits/video_stream/video_stream_player.h"
#include "scenes/video/video_scene.h"
#include "shell/constants.h"
#include "support/engine_fixture.h"
#include "support/scene_objects.h"
#include "video/video_controls.h"
#include "video/youtube_player_custom_touch.h"

namespace {

using namespace engine;
using rubo::YoutubePlayerCustomTouch;
using rubo_test::Obj;

// One short generated video (two slides and a spoken line), made once for the program.
const std::string& GeneratedVideo() {
    // The static is initialised on the first call, and later calls return the same path without
    // making the video again. The process id in the name keeps test programs running side by side
    // from writing to one file.
    static const std::string path = [] {
        std::string file = (std::filesystem::temp_directory_path() /
                            ("rubo-video-test-" + std::to_string(::getpid()) + ".mp4"))
                               .string();
        content_tool::VideoSource source;
        for (const char* text : {"🤖", "⭐"}) {
            std::string error;
            auto spec = art::ParsePictureLine(
                std::string("slide | 640x360 | gradient #FFB300 #FF7043 | text ") + text + " | -",
                &error);
            // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
            // this lambda returns the path. A slide that fails to parse is reported and left out.
            EXPECT_TRUE(spec) << error;
            if (spec) source.slides.push_back(*spec);
        }
        source.narration = "مَرْحَبًا يَا صَدِيقِي، هَيَّا نَلْعَبُ مَعًا";
        std::string error;
        EXPECT_TRUE(content_tool::Make_Video(source, "تجربة", file, error)) << error;
        return file;
    }();
    return path;
}

// Fixture for the scene tests. Open loads the scene and refreshes the two pointers, PlayToTheEnd
// advances it, and Visible reads what is on screen.
class VideoSceneTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rubo_test::AddStubScenes(
            {rubo::Constants::SCENE_MAIN_MENU, rubo::Constants::SCENE_MAP_SCENE});
    }
    void Open(const std::string& link, bool fromHome, const std::string& levelId = "000140",
              const std::string& title = "أُغْنِيَةُ الْحُرُوفِ") {
        // These go in before the load below, as the scene takes its link, title, level and origin
        // from them.
        YoutubePlayerCustomTouch::myVideoUrl = link;
        YoutubePlayerCustomTouch::myVideoName = title;
        YoutubePlayerCustomTouch::levelMapGameName = levelId;
        YoutubePlayerCustomTouch::isPlayingVideoFromHome = fromHome;
        rubo_test::LoadTestScene(driver, rubo::Constants::SCENE_MAIN_VIDEO_SCENE,
                                 rubo::scenes::BuildVideoScene);
        controller = GameObject::FindObjectOfType<YoutubePlayerCustomTouch>();
        player = GameObject::FindObjectOfType<kits::VideoStreamPlayer>();
        ASSERT_TRUE(controller && player);
        // Hooked up only once the controller has been found, so events sent during the load are
        // not in the list. Open does not clear the list, so events from several calls within one
        // test add up.
        controller->eventTrigger = [this](const std::string& name, const std::string& parameter,
                                          const std::string& value) {
            events.push_back(name + " " + parameter + "=" + value);
        };
    }
    // False for a missing object as well as a hidden one, so a mistyped path satisfies
    // EXPECT_FALSE. An object also counts as hidden when one of its parents is inactive.
    bool Visible(const std::string& path) {
        GameObject* go = Obj(path);
        return go && go->activeInHierarchy();
    }
    // True when playback stops for either reason, the end or a failure, so a caller that cares
    // which one must ask hasFailed as well. The limit keeps a stalled player from hanging the
    // test.
    bool PlayToTheEnd() {
        return driver.Until([this] { return player->hasEnded() || player->hasFailed(); }, 60 * 30);
    }

    // Not owned. They point into the scene loaded by the latest Open and are looked up again by
    // the next one.
    YoutubePlayerCustomTouch* controller = nullptr;
    kits::VideoStreamPlayer* player = nullptr;
    std::vector<std::string> events;
};

TEST_F(VideoSceneTest, ReturnButtonsFollowWhereTheVideoCameFrom) {
    struct Case {
        const char* reached;
        bool fromHome;
        bool map1, map2, home1, home2;
    };
    // From home, both home buttons are on and both map buttons off, whatever was reached. From the
    // map, the second map button is on, and the first place goes to the map button if a level was
    // reached, otherwise to the home button.
    const Case cases[] = {
        {"", false, false, true, true, false},         // a new child's introduction video
        {"000010-", false, true, true, false, false},  // a later map video
        {"000010-", true, false, false, true, true},   // a gallery video
        {"", true, false, false, true, true},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString(rubo::Constants::LEVEL_REACHED, c.reached);
        Open(GeneratedVideo(), c.fromHome);
        // Label for a failed row: E=1 means no level was reached, H=1 that the video came from
        // home. The second row gives "E=0 H=0".
        const std::string what =
            std::string("E=") + (c.reached[0] ? "0" : "1") + " H=" + (c.fromHome ? "1" : "0");
        // activeSelf reads the button's own flag and ignores its parents, so a button inside a
        // still hidden panel can be checked without playing the video.
        EXPECT_EQ(controller->returnToMapBtn1->activeSelf(), c.map1) << what;
        EXPECT_EQ(controller->returnToMapBtn2->activeSelf(), c.map2) << what;
        EXPECT_EQ(controller->returnToHomeBtn1->activeSelf(), c.home1) << what;
        EXPECT_EQ(controller->returnToHomeBtn2->activeSelf(), c.home2) << what;
    }
}

TEST_F(VideoSceneTest, AGeneratedVideoPlaysToItsEndWithPicturesAndSound) {
    Open(GeneratedVideo(), false);
    // The title handed to Open wins over the different one stored in the file, which the player
    // reports below.
    EXPECT_EQ(Obj("Canvas/VideoTitleTxt")->GetComponent<Text>()->text, "أُغْنِيَةُ الْحُرُوفِ");
    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_FALSE(player->hasFailed()) << player->error();
    EXPECT_EQ(player->title, "تجربة");
    EXPECT_EQ(player->texture()->width(), 640);
    EXPECT_EQ(player->texture()->height(), 360);
    // About ten pictures a second over the whole length, and the sound track played.
    EXPECT_GE(player->framesShown(), int(player->duration() * 10) - 2);
    // With a duration of 0 the bound above would be -2 and hold with no picture shown, so the
    // clock must also have passed one second.
    EXPECT_GT(player->time(), 1.0);
    auto sound = AudioRecord::Of("video_sound");
    ASSERT_EQ(sound.size(), 1u);
    // The last picture has the orange strip across the whole width of its bottom rows.
    const Color32 strip = player->texture()->GetPixel32(20, 2);
    // Ranges and not exact values, since video coding shifts colours a little: green passes from
    // 142 to 192.
    EXPECT_GT(strip.r, 230);
    EXPECT_NEAR(strip.g, 167, 25);
    EXPECT_LT(strip.b, 90);
    EXPECT_TRUE(Visible("Canvas/LevelFinishedPanel"));
    EXPECT_TRUE(Visible("Canvas/LevelFinishedPanel/RetryBtn"));
}

TEST_F(VideoSceneTest, AVideoHandedNoTitleShowsTheTitleItCarries) {
    Open(GeneratedVideo(), false, "000140", "");
    Text* title = Obj("Canvas/VideoTitleTxt")->GetComponent<Text>();
    // The file's own title is not known until the stream has been opened, so the label is polled
    // instead of read at once.
    ASSERT_TRUE(driver.Until([title] { return !title->text.empty(); }, 60 * 5));
    EXPECT_EQ(title->text, "تجربة");
}

TEST_F(VideoSceneTest, TheEndOfAMapVideoRecordsTheLevelAndTheVideoOnce) {
    PlayerPrefs::SetString(rubo::Constants::LEVEL_REACHED, "000010-");
    // PlayerPrefs outlives the reload, so a second recording would show up as
    // "000010-000140-000140-".
    for (int watch = 0; watch < 2; ++watch) {
        Open(GeneratedVideo(), false);
        ASSERT_TRUE(PlayToTheEnd());
    }
    EXPECT_EQ(PlayerPrefs::GetString(rubo::Constants::LEVEL_REACHED), "000010-000140-");
    EXPECT_EQ(PlayerPrefs::GetString(rubo::Constants::VIDEO_SAVED_KEY), "video_000140-");
}

TEST_F(VideoSceneTest, ReplaySendsItsEventAndStartsAgainFromTheFirstFrame) {
    Open(GeneratedVideo(), false);
    ASSERT_TRUE(PlayToTheEnd());
    // The count of shown pictures carries on through a replay, unlike frame and time, so it must
    // end up above this value.
    const int shown = player->framesShown();
    controller->Retry_Btn();
    // Comparing the whole list also proves that nothing else was sent since the load.
    EXPECT_EQ(events, std::vector<std::string>{"video_replayed video_ref=000140"});
    EXPECT_FALSE(Visible("Canvas/LevelFinishedPanel"));
    EXPECT_EQ(player->frame(), 0);
    driver.Frames(3);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_LT(player->time(), 0.1);
    EXPECT_GT(player->framesShown(), shown);
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(AudioRecord::Of("video_sound").size(), 2u);
}

TEST_F(VideoSceneTest, PauseHoldsThePictureAndTheIconShowsPlay) {
    Open(GeneratedVideo(), false);
    driver.Seconds(0.5f);
    // Paused through the player and not by a press on the button, so the icon has to follow the
    // player's state.
    player->Pause();
    const double at = player->time();
    driver.Seconds(1.0f);
    EXPECT_DOUBLE_EQ(player->time(), at);
    EXPECT_TRUE(Visible("Canvas/Controls/PauseBtn/PlayImage"));
    EXPECT_FALSE(Visible("Canvas/Controls/PauseBtn/PauseImage"));
    player->Play();
    driver.Seconds(0.5f);
    EXPECT_GT(player->time(), at);
    EXPECT_TRUE(Visible("Canvas/Controls/PauseBtn/PauseImage"));
}

TEST_F(VideoSceneTest, APressOnTheBarSeeksThereFromTheRight) {
    Open(GeneratedVideo(), false);
    driver.Frames(2);
    auto* bar = Obj("Canvas/Controls/ProgressBar")->GetComponent<rubo::VideoProgressBar>();
    Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right
    bar->gameObject()->rectTransform()->GetWorldCorners(corners);
    const float y = (corners[0].y + corners[1].y) / 2;
    for (float along : {0.25f, 0.5f, 0.9f}) {  // of the way from the right end
        PointerEventData press;
        // Measured leftwards from the right edge: with edges at 100 and 900, 0.25 gives 900 - 800
        // * 0.25 = 700.
        press.position = {corners[2].x + (corners[0].x - corners[2].x) * along, y};
        bar->OnPointerDown(press);
        driver.Frames(2);
        EXPECT_NEAR(player->time(), player->duration() * along, 0.1) << along;
        EXPECT_NEAR(bar->fill->fillAmount, along, 0.02f) << along;
        // What the child sees: the drawn fill runs from the right end to where the finger is.
        DrawList drawn;
        bar->fill->Populate(drawn, 1, {});
        // Starting from swapped extremes lets the first vertex set both. If nothing is drawn they
        // keep these values and both checks below fail.
        float minX = 1e9f, maxX = -1e9f;
        for (const DrawCommand& cmd : drawn.commands())
            for (const auto& v : cmd.vertices) {
                minX = std::min(minX, v.position.x);
                maxX = std::max(maxX, v.position.x);
            }
        const float barWidth = corners[2].x - corners[0].x;
        // Tolerances scale with the bar: at a width of 800 the right end may be off by 8 and the
        // left end by 24.
        EXPECT_NEAR(maxX, corners[2].x, 0.01f * barWidth) << along;
        EXPECT_NEAR(minX, press.position.x, 0.03f * barWidth) << along;
    }
}

TEST_F(VideoSceneTest, AStreamCutOffMidwayShowsTheWayBackAndRecordsNothing) {
    const std::string cut = dataDir() + "/cut.mp4";
    // Cut a copy, because the generated file is shared with the other tests.
    std::filesystem::copy_file(GeneratedVideo(), cut);
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 3);
    Open(cut, false);
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_TRUE(player->hasFailed());
    // Pictures were shown before the failure, which sets this case apart from a link that never
    // opens.
    EXPECT_GT(player->framesShown(), 0);
    EXPECT_TRUE(Visible("Canvas/LevelFinishedPanel"));
    EXPECT_FALSE(Visible("Canvas/LevelFinishedPanel/RetryBtn"));
    EXPECT_TRUE(Visible("Canvas/LevelFinishedPanel/ReturnToMapBtn2"));
    EXPECT_EQ(PlayerPrefs::GetString(rubo::Constants::LEVEL_REACHED), "");
}

TEST_F(VideoSceneTest, ALinkThatDoesNotOpenShowsTheWayBack) {
    const std::string broken = dataDir() + "/broken.mp4";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // player opens the file.
    std::ofstream(broken) << "this is not a video";
    // The last: a real video reached through another of FFmpeg's protocols is not opened.
    for (const std::string& link : {broken, dataDir() + "/missing.mp4",
                                    "concat:" + GeneratedVideo() + "|" + GeneratedVideo()}) {
        Open(link, true);
        driver.Frames(5);
        EXPECT_TRUE(player->hasFailed()) << link;
        EXPECT_TRUE(Visible("Canvas/LevelFinishedPanel")) << link;
        EXPECT_FALSE(Visible("Canvas/LevelFinishedPanel/RetryBtn")) << link;
        EXPECT_TRUE(Visible("Canvas/LevelFinishedPanel/ReturnToHomeBtn2")) << link;
        // The one way back stands in the middle, not in the place of a hidden neighbour.
        EXPECT_NEAR(Obj("Canvas/LevelFinishedPanel/ReturnToHomeBtn2")
                        ->rectTransform()
                        ->WorldRect()
                        .center()
                        .x,
                    Obj("Canvas/LevelFinishedPanel")->rectTransform()->WorldRect().center().x, 1)
            << link;
        EXPECT_TRUE(log.Contains("cannot play")) << link;
        EXPECT_EQ(PlayerPrefs::GetString(rubo::Constants::VIDEO_SAVED_KEY), "") << link;
    }
}

}  // namespace

namespace {

// Every video node of the app's map plays one of our own stored videos, the one named after
// its level id (a link to a page that does not exist leaves the child with nothing to watch).
TEST(MapVideoNodes, EachLinksToItsOwnStoredVideo) {
    rubo::Map_Node_Table table;
    std::vector<std::string> errors;
    ASSERT_TRUE(rubo::Parse_Map_Nodes(rubo::Map_Nodes_Source(), table, errors));
    int videos = 0;
    for (const rubo::Map_Node& node : table.nodes) {
        // Other kinds of node are skipped, as the link rule is for videos only.
        if (node.category != rubo::Content_Prefix_Categories::video_) continue;
        ++videos;
        const std::string name = node.catalogName();
        // For the name video_000010 the link must be
        // "storage:Videos/video_000010/video_000010.mp4".
        EXPECT_EQ(node.videoLink, "storage:Videos/" + name + "/" + name + ".mp4") << name;
    }
    // Without a lower bound the loop would also pass on a table holding no videos.
    EXPECT_GE(videos, 4);
}

}  // namespace

namespace {

// A map opened first (no storage manager has run) still finds the intro video: "storage:"
// links name a path in the bucket the backend reports.
class StorageLinkTest : public rubo_test::CloudTest {};

TEST_F(StorageLinkTest, AStorageLinkIsInTheReportedBucketBeforeAnySceneReadIt) {
    ASSERT_TRUE(Admin().SetStorageBucket("family-bucket").ok());
    cloud::App::ResetDefaultInstance();
    // A copy taken before the lookup, to show afterwards that resolving a link leaves the constant
    // alone.
    const std::string compiledIn = rubo::Constants::MY_STORAGE_BUCKET;
    EXPECT_EQ(rubo::Storage_Url_Of("storage:Videos/video_000010/video_000010.mp4"),
              "gs://family-bucket/Videos/video_000010/video_000010.mp4");
    EXPECT_EQ(rubo::Constants::MY_STORAGE_BUCKET, compiledIn);
    // A link without the "storage:" prefix comes back unchanged.
    EXPECT_EQ(rubo::Storage_Url_Of("https://example.com/v.mp4"), "https://example.com/v.mp4");
}

// A stored video is downloaded into a folder of the data directory that only the app reads.
TEST_F(StorageLinkTest, AStoredVideoIsKeptWhereOnlyTheAppReadsIt) {
    ASSERT_TRUE(Admin()
                    .PutObject(cloud::kDefaultBucket, "Videos/video_000010/video_000010.mp4",
                               GeneratedVideo())
                    .ok());
    rubo_test::AddStubScenes({rubo::Constants::SCENE_MAIN_MENU, rubo::Constants::SCENE_MAP_SCENE});
    YoutubePlayerCustomTouch::myVideoUrl = "storage:Videos/video_000010/video_000010.mp4";
    YoutubePlayerCustomTouch::isPlayingVideoFromHome = true;
    rubo_test::LoadTestScene(driver, rubo::Constants::SCENE_MAIN_VIDEO_SCENE,
                             rubo::scenes::BuildVideoScene);
    const std::string link = rubo::Storage_Url_Of(YoutubePlayerCustomTouch::myVideoUrl);
    // The cache path is derived from the resolved link, not from the "storage:" form given to the
    // scene.
    const std::string file = rubo::Video_Cache_Path(link);
    // The download runs while frames advance, so wait for the file before reading its permissions.
    ASSERT_TRUE(FramesUntil([&] { return std::filesystem::exists(file); }));
    namespace fs = std::filesystem;
    // The mask drops the set-id and sticky bits, leaving the plain mode: 0700 for the folder here
    // and 0600 for the file below.
    EXPECT_EQ(fs::status(fs::path(file).parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
