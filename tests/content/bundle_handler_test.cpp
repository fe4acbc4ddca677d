/*
 * Takes one game through its life on the device, from download and start to return, removal and
 * preview, and then checks how a video is handed to the player. A test either publishes the sample
 * for the item to fetch or writes a bundle file straight into the data directory. In the second
 * case frames must run before the item notices the file, and only then does Download_Or_Play_Game
 * start it. Results that must outlast a scene change travel through PlayerPrefs and static fields,
 * so these are checked along with the active scene.
 */
#include "accounts/account.h"
#include "content/preview_handler.h"
#include "content_fixture.h"
#include "platform/engine/settings_store.h"
#include "shell/main_menu_manager.h"
#include "video/youtube_player_custom_touch.h"

using namespace rubo;
using namespace rubo_content_test;
using engine::PlayerPrefs;

namespace {

// Compared as a whole with ==, so the vowel marks must match the panel's text exactly.
const char* kCorrupt = "هُناكَ خطأ في التَّحميل يُرجَى حذف و إعادة التَّنزيل";

class BundleHandlerTest : public ContentTest {
protected:
    // Puts the bundle file straight into the data directory.
    void PlaceBundle(const std::vector<uint8_t>& bytes) {
        // The name is the full one, with its prefix, under which the item looks for its file. The
        // bytes are not checked here, so a test can also place content that is no bundle.
        ASSERT_TRUE(engine::File::WriteAllBytes(Local("gm_An_game_000110"), bytes));
    }
};

// The parameters of every "reached_level" event stored so far.
cloud::Json ReachedLevelEvents() {
    // The client's queue is serial: once this read is answered, every event before it is in.
    EXPECT_TRUE(cloud::Database::DefaultInstance().GetReference("Games").GetValueAsync().Wait(20));
    // Starts as an empty array, so that "no event" compares as [] and a missing, extra or
    // misordered event shows up in the comparison.
    auto events = cloud::Json::array();
    for (auto& e : cloud::App::DefaultInstance().embedded()->Events())
        if (e.name == "reached_level") events.push_back(e.parameters);
    return events;
}

TEST_F(BundleHandlerTest, MapNodeStartsItsFirstSceneRightAfterTheDownload) {
    PutSample();
    OpenRoad();
    // As a map element the item starts the game by itself once the download ends, so the single
    // call below is enough to reach the menu scene.
    dop->Set_Is_Map_Element(true);
    dop->Download_Or_Play_Game();
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "RoadSampleMenu"; }));
    // The fallback of -1 tells a value that was never written from the 0 that a start from the
    // gallery writes.
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::DLC_IS_OPEN_FROM_MAP, -1), 1);
    EXPECT_TRUE(log.Contains("Pro :"));
    EXPECT_EQ(MainMenuManager::mainMenuPortritScenePath, "Assets/Scenes/ContentRoad.unity");
    EXPECT_EQ(MainMenuManager::galleryScenePath, "") << "no scene named 4-Gallery is loaded";
    ASSERT_NE(GameSelect_AssetBundleHandler::bundle, nullptr);
    EXPECT_TRUE(GameSelect_AssetBundleHandler::bundle->assetBundle->isLoaded());
    auto* msg = AlertPanel::Find();
    EXPECT_TRUE(msg == nullptr || msg->msgTxt->text.empty()) << "no message on the map";
}

TEST_F(BundleHandlerTest, GalleryPlayOfADownloadedGameWritesZeroAndReturningUnloadsIt) {
    PlayerPrefs::SetString(Constants::ACCOUNT_ID, "mum@mailcom");
    // The account is dropped after its id is stored, so that the next use picks up the new id,
    // which the event below must carry.
    Account::ResetInstance();
    PlaceBundle(Bundle({scenes::kRoadSampleMenuPath}));
    OpenRoad();
    driver.Frames(3);
    ASSERT_TRUE(dop->isFileDownloaded);
    dop->Download_Or_Play_Game();
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "RoadSampleMenu"; }));
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::DLC_IS_OPEN_FROM_MAP, -1), 0);
    EXPECT_EQ(ReachedLevelEvents(), cloud::Json::parse(R"([[["event_param_userid","mum@mailcom"],
        ["event_param_reached_level","gm_An_game_000110"]]])"));
    // Kept in a local because the static handle is null after the return, and the bundle's state
    // still has to be asked for then.
    auto opened = GameSelect_AssetBundleHandler::bundle->assetBundle;
    ASSERT_TRUE(opened->isLoaded());

    engine::GameObject::Find("Canvas/BackBtn")->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == scenes::kContentRoadScene; }));
    // The unloading is the returning scene's work, so it gets one more frame after it has become
    // the active one.
    driver.Frame();
    EXPECT_FALSE(opened->isLoaded()) << "the returning scene unloads the previous bundle";
    EXPECT_EQ(GameSelect_AssetBundleHandler::bundle, nullptr);
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(BundleHandlerTest, SecondLoadUnloadsTheFirstBundle) {
    PlaceBundle(Bundle({scenes::kRoadSampleMenuPath}));
    OpenRoad();
    auto first = engine::AssetBundle::LoadFromFileAsync(Local("gm_An_game_000110"));
    ASSERT_TRUE(FramesUntil([&] { return first->isDone(); }));
    // Puts the loaded bundle where the handler keeps the current one, as if a game had been opened
    // earlier.
    GameSelect_AssetBundleHandler::bundle = first;
    handler->RunFromLocal(dop);
    // Checked without a frame in between, so the old bundle must be released inside RunFromLocal
    // and not when the new scene arrives.
    EXPECT_FALSE(first->assetBundle->isLoaded()) << "unloaded before anything else loads";
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "RoadSampleMenu"; }));
}

TEST_F(BundleHandlerTest, MultiSceneBundleStartsWithItsFirstScene) {
    // The level is put ahead of the menu on purpose: a start that looked for a menu instead of
    // taking the first scene would fail here.
    PlaceBundle(Bundle({scenes::kRoadSampleLevelPath, scenes::kRoadSampleMenuPath}));
    OpenRoad();
    driver.Frames(3);
    dop->Download_Or_Play_Game();
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "RoadSampleLevel"; }));
    EXPECT_NE(engine::GameObject::Find("Canvas/Title")->GetComponent<engine::Text>()->text,
              "هذه لعبة تجريبية من حزمة محتوى");
}

TEST_F(BundleHandlerTest, CorruptBundleIsDeletedWithTheWarning) {
    // 5000 equal bytes are no bundle, yet the item counts as downloaded. The file's presence
    // decides that, and its content matters only once it is opened.
    PlaceBundle(std::vector<uint8_t>(5000, 0x42));
    OpenRoad();
    driver.Frames(3);
    ASSERT_TRUE(dop->isFileDownloaded);
    dop->Download_Or_Play_Game();
    ASSERT_TRUE(FramesUntil([&] { return panel->warningMsgTxt->text == kCorrupt; }));
    EXPECT_FALSE(fs::exists(Local("gm_An_game_000110")));
    EXPECT_EQ(ActiveScene(), scenes::kContentRoadScene);
    // The item learns of the deletion by looking at the file again, so it needs a few frames
    // before its state changes back.
    driver.Frames(3);
    EXPECT_FALSE(dop->isFileDownloaded) << "can be fetched again";
}

TEST_F(BundleHandlerTest, DownloadedStateFollowsTheFileWithinOnePhysicsStep) {
    OpenRoad();
    auto* playBtn = item->transform()->Find("PlayBtn")->gameObject();
    auto* downBtn = item->transform()->Find("DownloadBtn")->gameObject();
    // Covers a file that appears, vanishes and appears again. Three arbitrary bytes are enough, as
    // only the presence counts here.
    for (bool present : {true, false, true}) {
        if (present)
            PlaceBundle({1, 2, 3});
        else
            fs::remove(Local("gm_An_game_000110"));
        driver.Frames(2);  // a frame of 1/60 s is shorter than the fixed step
        EXPECT_EQ(dop->isFileDownloaded, present);
        EXPECT_EQ(playBtn->activeSelf(), present);
        EXPECT_EQ(downBtn->activeSelf(), !present);
    }
}

TEST_F(BundleHandlerTest, SavedListsRecordGamesQuizzesAndStoriesOnce) {
    OpenRoad();
    using Tag = Game_Prefix_Categories;
    struct Case {
        Tag tag;
        std::string catalogName;
        std::string games, stories;
    };
    // The rows build on each other: each one gives both lists as they stand after all rows so far,
    // so their order matters.
    const Case cases[] = {
        // A quiz is listed among the games, as the catalog and the gallery show it.
        {Tag::quiz_, "quiz_000050", "quiz_000050-", ""},
        {Tag::story_, "story_000020", "quiz_000050-", "story_000020-"},
        {Tag::story_, "story_000020", "quiz_000050-", "story_000020-"},
        {Tag::game_, "game_0001100", "quiz_000050-game_0001100-", "story_000020-"},
        {Tag::game_, "game_000110", "quiz_000050-game_0001100-game_000110-", "story_000020-"},
    };
    // The third row repeats the second and must change nothing. In the last row game_000110 is
    // also the beginning of the listed game_0001100, so only a comparison of whole entries, up to
    // the dash, finds that it is new.
    for (const auto& c : cases) {
        db->GAME_PREFIX = c.tag;
        db->SetGameName(c.catalogName);
        // Builds contentName from the prefix and the name, so both have to be set before it is
        // called.
        db->GetGameFullName();
        const std::string fullName = db->contentName;
        dop->savedContent(fullName);
        EXPECT_EQ(PlayerPrefs::GetString(Constants::GAME_SAVED_KEY), c.games) << fullName;
        EXPECT_EQ(PlayerPrefs::GetString(Constants::STORY_SAVED_KEY), c.stories) << fullName;
    }
}

TEST_F(BundleHandlerTest, DeleteWithConfirmationRemovesEveryLocalTrace) {
    PutSample();
    OpenRoad();
    // The item's pictures and texts must have arrived first, otherwise the checks for their
    // removal would pass with nothing to remove.
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    PlaceBundle(Bundle({scenes::kRoadSampleMenuPath}));
    // The entry is listed twice around a longer name that begins the same way. Both copies must
    // go, and game_0001100- must stay whole.
    PlayerPrefs::SetString(Constants::GAME_SAVED_KEY, "game_000110-game_0001100-game_000110-");
    PlayerPrefs::SetInt("000110stars", 2);
    driver.Frames(3);
    ASSERT_TRUE(fs::exists(Local("thumbnail_game_000110.png")));

    // This only asks for confirmation. The removal happens in YesBtn.
    dop->DeleteFileFromDrive();
    EXPECT_TRUE(panel->myAnim->HasPlayed("DispalyConfirmationPanel"));
    EXPECT_TRUE(fs::exists(Local("gm_An_game_000110"))) << "nothing before yes";
    panel->YesBtn();
    for (const char* f : {"gm_An_game_000110", "thumbnail_game_000110.png",
                          "screenshot0_game_000110.png", "screenshot1_game_000110.png"})
        EXPECT_FALSE(fs::exists(Local(f))) << f;
    EXPECT_EQ(PlayerPrefs::GetString(Constants::GAME_SAVED_KEY), "game_0001100-");
    for (const char* k : {"game_000110_Title", "game_000110_Categories", "game_000110_Description"})
        EXPECT_FALSE(PlayerPrefs::HasKey(k)) << k;
    EXPECT_EQ(PlayerPrefs::GetInt("000110stars"), 2) << "results stay";
    driver.Frames(2);
    EXPECT_FALSE(dop->isFileDownloaded);

    // Without the bundle nothing at all is removed.
    PlayerPrefs::SetString("game_000110_Title", "x");
    // Goes straight to the handler, past the confirmation. The bundle is already gone, so the
    // title just stored must survive.
    handler->DeleteFileFromDrive(dop);
    EXPECT_TRUE(PlayerPrefs::HasKey("game_000110_Title"));
}

TEST_F(BundleHandlerTest, PreviewShowsTheItemAndOnlyOneIsOpen) {
    PutSample();
    OpenRoad();
    ASSERT_TRUE(FramesUntil([&] { return Loaded(); }));
    stuff->Play_Or_Info();
    // A handle that turns false once its panel is destroyed, which is how the test later sees that
    // the first preview has gone.
    auto first = FireBase_Storage_Manager::previewHandler;
    ASSERT_TRUE(first);
    auto* preview = first->GetComponent<Preview_Handler>();
    EXPECT_EQ(preview->gameTitleTxt->text, "لعبة الحروف");
    EXPECT_EQ(preview->gamePreviewImg->sprite, stuff->gameImg);
    stuff->Play_Or_Info();
    // The earlier panel's removal is checked after a frame, not within the call that opens the
    // second one.
    driver.Frame();
    EXPECT_FALSE(first) << "the earlier panel is gone";
    ASSERT_TRUE(FireBase_Storage_Manager::previewHandler);
    auto* second = FireBase_Storage_Manager::previewHandler->GetComponent<Preview_Handler>();
    driver.Frames(2);
    EXPECT_TRUE(second->downloadnBtnGO->activeSelf());
    EXPECT_FALSE(second->deleteBtnGO->activeSelf());
    PlaceBundle({1});
    driver.Frames(3);
    EXPECT_FALSE(second->downloadnBtnGO->activeSelf());
    EXPECT_TRUE(second->playBtnGO->activeSelf());
    EXPECT_TRUE(second->deleteBtnGO->activeSelf());
}

}  // namespace

namespace {

TEST_F(ContentTest, AVideoItemHandsItsLinkAndTitleToThePlayer) {
    // A scene with a single object is registered under the player's name, so that the load can
    // succeed without a real player.
    engine::SceneManager::AddToBuild({Constants::SCENE_MAIN_VIDEO_SCENE, "", [](engine::Scene&) {
                                          engine::GameObject::Create("Player");
                                      }});
    OpenRoad();
    PlayerPrefs::SetString(Constants::ACCOUNT_ID, "dad@mailcom");
    Account::ResetInstance();
    auto* video = engine::GameObject::Create("Video")->AddComponent<Video_Stuff_Handler>();
    // The field is static and could still hold a link from an earlier test.
    YoutubePlayerCustomTouch::myVideoUrl.clear();
    video->Load_Youtube_Player_Scene();
    driver.Frame();
    EXPECT_EQ(ActiveScene(), scenes::kContentRoadScene) << "no link yet: nothing to play";
    video->videoNameDB = "video_000040";
    video->videoLink = "https://video.example/watch?v=rubo";
    video->videoTitle = "أغنية الحروف";
    video->Load_Youtube_Player_Scene();
    driver.Frame();
    EXPECT_EQ(ActiveScene(), Constants::SCENE_MAIN_VIDEO_SCENE);
    EXPECT_EQ(YoutubePlayerCustomTouch::myVideoUrl, "https://video.example/watch?v=rubo");
    EXPECT_EQ(YoutubePlayerCustomTouch::myVideoName, "أغنية الحروف");
    EXPECT_TRUE(YoutubePlayerCustomTouch::isPlayingVideoFromHome);
    // Its own level, not the one of the last video played from the map.
    EXPECT_EQ(YoutubePlayerCustomTouch::levelMapGameName, "000040");
    // Exactly one event: the first call, made without a link, must not have reported a level
    // either.
    EXPECT_EQ(ReachedLevelEvents(), cloud::Json::parse(R"([[["event_param_userid","dad@mailcom"],
        ["event_param_reached_level","video_000040"]]])"));
}

}  // namespace
