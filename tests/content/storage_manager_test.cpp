/*
 * Runs the content road scene against the embedded backend and checks how downloads, cancels, the
 * log and the progress bar act together. A typical test fills the cloud, calls OpenRoad and waits
 * for Settled, so that the item's own downloads are over before the test starts one. Workers move
 * the bytes while the app takes note of them in frames, so results are awaited with FramesUntil
 * and then read from the panel, the log and the data directory.
 */
#include <chrono>
#include <thread>

#include "content_fixture.h"
#include "shell/coroutine_with_data.h"

using namespace rubo;
using namespace rubo_content_test;

namespace {

const char* kCheckConnection = "تأكد من إتصلاك بالأنترنت";
const char* kDownloaded = "تم التحميل يمكنك التشغيل الآن ";

TEST_F(ContentTest, BucketComesFromTheBackendAndLocationsResolve) {
    ASSERT_TRUE(backend->SetStorageBucket("b").ok());
    cloud::App::ResetDefaultInstance();  // the bucket is read when the backend opens
    backend = cloud::App::DefaultInstance().embedded();
    OpenRoad();
    ASSERT_TRUE(storage->isInitialized());
    EXPECT_EQ(Constants::MY_STORAGE_BUCKET, "gs://b/");
    EXPECT_EQ(db->contentUrl(), "gs://b//Games/game_000110/gm_An_game_000110");
    struct Case {
        std::string location, bucket, path;
    };
    // In the https form the bucket is the part after /b/ and the object name is one
    // percent-encoded part, so Games%2Fx.png becomes Games/x.png. The query after the question
    // mark is not part of the path.
    const Case cases[] = {
        {db->contentUrl(), "b", "Games/game_000110/gm_An_game_000110"},
        {"Games/x.png", "b", "Games/x.png"},  // the default bucket is the configured one
        {"https://h/v0/b/b2/o/Games%2Fx.png?alt=media", "b2", "Games/x.png"},
    };
    for (const auto& c : cases) {
        auto ref = storage->GetStorageReference(c.location);
        EXPECT_EQ(ref.bucket(), c.bucket) << c.location;
        EXPECT_EQ(ref.fullPath(), c.path) << c.location;
    }
    // A bare name is placed under the data directory. A location that already has the file scheme
    // passes through, so converting twice changes nothing.
    EXPECT_EQ(storage->PathToPersistentDataPathUriString("a.png"), "file://" + data + "/a.png");
    EXPECT_EQ(storage->PathToPersistentDataPathUriString("file:///x"), "file:///x");
}

// The bound includes the newline that DebugLog adds to a line. Whole lines are dropped from the
// front until the text fits.
TEST_F(ContentTest, LogKeepsTheNewestLinesWithinTheBound) {
    OpenRoad();
    const size_t max = FireBase_Storage_Manager::kMaxLogSize;
    std::string line(1000, 'a');
    for (int i = 0; i < 20; ++i) storage->DebugLog(line + std::to_string(i % 10));
    EXPECT_LE(storage->logText().size(), max);
    // 1002 characters a line: the newest 16 lines fit, the oldest go first.
    EXPECT_EQ(storage->logText().size(), 16u * 1002u);
    // Sixteen of the twenty entries survive, so entries 0 to 3 are gone: the oldest left is entry
    // 4 and the newest, entry 19, ends in 9. rfind with position 0 looks only at the start of the
    // text.
    EXPECT_EQ(storage->logText().rfind(line + "4\n", 0), 0u);
    EXPECT_EQ(storage->logText().substr(storage->logText().size() - 3), "a9\n");
    // The short line is there to be pushed out. The next line needs max + 1 characters and can't
    // fit even alone, so the older text goes and the log ends up empty.
    storage->DebugLog("short");
    storage->DebugLog(std::string(max, 'x'));  // one line over the bound with its "\n"
    EXPECT_EQ(storage->logText(), "");
    storage->DebugLog(std::string(max - 1, 'y'));  // exactly at the bound
    EXPECT_EQ(storage->logText().size(), max);
}

// A progress report of `location`, `done` bytes of 1000.
cloud::DownloadState Report(FireBase_Storage_Manager* storage, const std::string& location,
                            uint64_t done) {
    cloud::DownloadState state;
    state.bytesTransferred = done;
    state.totalByteCount = 1000;
    state.reference =
        std::make_shared<cloud::StorageReference>(storage->GetStorageReference(location));
    return state;
}

// Made-up reports are handed straight to DisplayDownloadState, and no frame is run between the
// start of the download and the last look at the bar.
TEST_F(ContentTest, OnlyTheBundleDownloadInProgressMovesTheBar) {
    PutSample();
    // 24u << 20 is 24 MiB, enough to keep the bundle downloading while the reports are handed in.
    // It replaces the sample's bundle, so it comes after PutSample.
    Put("Games/game_000110/gm_An_game_000110", std::vector<uint8_t>(24u << 20, 7));
    OpenRoad();
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    const std::string bundle = "Games/game_000110/gm_An_game_000110";
    const std::string thumb = "Games/game_000110/thumbnail_game_000110.png";
    panel->ProgressBarIncrement(0.81f);  // where an earlier download left the bar
    storage->DisplayDownloadState(Report(storage, bundle, 456));
    EXPECT_EQ(panel->progressBarValueTxt->text, "81%") << "no download in progress";

    dop->Download_Or_Play_Game();
    ASSERT_TRUE(storage->IsDownloadingFile(Local("gm_An_game_000110")));
    EXPECT_EQ(panel->progressBarValueTxt->text, "0%") << "a download starts at 0%";
    // 456 of 1000 bytes fill 0.456 of the bar, while the label cuts 45.6 down to 45 instead of
    // rounding it to 46.
    storage->DisplayDownloadState(Report(storage, bundle, 456));
    EXPECT_FLOAT_EQ(panel->progressBarFillerImg->fillAmount, 0.456f);
    EXPECT_EQ(panel->progressBarValueTxt->text, "45%");
    EXPECT_NE(storage->logText().find("Downloading gm_An_game_000110: 456 out of 1000"),
              std::string::npos);

    // A picture downloading beside it reports too, but the bar stays the bundle's. (Large, so
    // that it is still downloading when its report comes.)
    Put(thumb, std::vector<uint8_t>(24u << 20, 9));
    CoroutineWithData bytes(storage, storage->DownloadBytes(thumb, 32u << 20));
    storage->DisplayDownloadState(Report(storage, thumb, 900));
    EXPECT_EQ(panel->progressBarValueTxt->text, "45%");
    EXPECT_NE(storage->logText().find("Downloading thumbnail_game_000110.png: 900 out of 1000"),
              std::string::npos);

    storage->CancelOperation();
    ASSERT_TRUE(FramesUntil([&] { return !storage->operationInProgress(); }));
}

TEST_F(ContentTest, TheLoadingCancelStopsOnlyItsOwnDownload) {
    PutSample();
    Put("Games/game_000110/gm_An_game_000110", std::vector<uint8_t>(24u << 20, 7));
    OpenRoad();
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    // A delete confirmation answered no: the panel still remembers that item.
    ASSERT_TRUE(engine::File::WriteAllBytes(Local("gm_An_game_000130"), {1, 2, 3}));
    panel->DispalyConfirmationPanel(dop);
    panel->NoBtn();

    dop->Download_Or_Play_Game();
    CoroutineWithData bytes(storage,
                            storage->DownloadBytes("Games/game_000110/thumbnail_game_000110.png",
                                                   FireBase_Storage_Manager::kMaxPictureBytes));
    panel->CancelOperationBtn();
    // The loading display closes within the button's own call, before a frame has run. The
    // download behind it ends later, hence the wait that follows.
    EXPECT_FALSE(panel->myAnim->GetBool("isLoading"));
    ASSERT_TRUE(FramesUntil([&] { return !storage->operationInProgress(); }));
    EXPECT_FALSE(fs::exists(Local("gm_An_game_000110"))) << "the bundle download was cancelled";
    // The pointer form of any_cast gives null instead of throwing when the result holds another
    // type, so a failed download is caught by the assertion below.
    const auto* got = std::any_cast<std::vector<uint8_t>>(&bytes.result());
    ASSERT_NE(got, nullptr) << "the thumbnail download beside it went on";
    EXPECT_EQ(*got, Png(10));
    EXPECT_TRUE(fs::exists(Local("gm_An_game_000130"))) << "a cancel deletes nothing";
    EXPECT_EQ(panel->msgTxt->text.find(kCheckConnection), std::string::npos);
}

// The limit is inclusive: a file of exactly that many bytes is delivered, and one byte more is
// refused.
TEST_F(ContentTest, ByteDownloadsLargerThanTheCallerExpectsAreRefused) {
    OpenRoad();
    struct Case {
        const char* location;
        uint64_t size, limit;
        bool delivered;
    };
    const uint64_t picture = FireBase_Storage_Manager::kMaxPictureBytes;
    const uint64_t info = FireBase_Storage_Manager::kMaxInfoTextBytes;
    const Case cases[] = {
        {"Games/game_000110/thumbnail_game_000110.png", picture, picture, true},
        {"Games/game_000110/screenshot0_game_000110.png", picture + 1, picture, false},
        {"Games/game_000110/info_game_000110.txt", info, info, true},
        {"Games/game_000130/info_game_000130.txt", info + 1, info, false},
    };
    for (const auto& c : cases) {
        Put(c.location, std::vector<uint8_t>(c.size, 'a'));
        CoroutineWithData bytes(storage, storage->DownloadBytes(c.location, c.limit));
        // A refused download has to finish as well. isDone turns true either way, and the refusal
        // shows in a result that holds no byte vector.
        ASSERT_TRUE(FramesUntil([&] { return bytes.isDone(); })) << c.location;
        EXPECT_EQ(std::any_cast<std::vector<uint8_t>>(&bytes.result()) != nullptr, c.delivered)
            << c.location;
    }
}

TEST_F(ContentTest, GalleryDownloadEndsWithTheMessageAndTheBarFilled) {
    PutSample();
    OpenRoad();
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    // A small bundle may arrive before the first frame: the loading display can open and
    // close within this call, so only its end state is checked.
    dop->Download_Or_Play_Game();
    ASSERT_TRUE(FramesUntil([&] { return panel->msgTxt->text == kDownloaded; }));
    EXPECT_TRUE(fs::exists(Local("gm_An_game_000110")));
    // Downloads are the user's alone, as is the data directory.
    for (const std::string& f : {Local("gm_An_game_000110"), Local("thumbnail_game_000110.png")})
        EXPECT_EQ(fs::status(f).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << f;
    // Masking with perms::all removes the set-id and sticky bits, so just the nine read, write and
    // execute bits are compared: 0600 for the files above, 0700 for the directory.
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(panel->myAnim->GetBool("isLoading"));
    EXPECT_EQ(panel->progressBarValueTxt->text, "100%");
    EXPECT_FLOAT_EQ(panel->progressBarFillerImg->fillAmount, 1.0f);
    EXPECT_EQ(ActiveScene(), scenes::kContentRoadScene) << "a gallery item does not start";
    driver.Frames(3);
    EXPECT_TRUE(dop->isFileDownloaded);
}

TEST_F(ContentTest, FailedDownloadAsksToCheckTheConnectionAndLeavesNoFile) {
    OpenRoad();  // nothing in the cloud
    dop->Download_Or_Play_Game();
    ASSERT_TRUE(FramesUntil([&] { return panel->msgTxt->text == kCheckConnection; }));
    EXPECT_FALSE(panel->myAnim->GetBool("isLoading"));
    EXPECT_FALSE(storage->operationInProgress());
    EXPECT_FALSE(fs::exists(Local("gm_An_game_000110")));
    EXPECT_NE(storage->logText().find("HTTP Result Code: 404"), std::string::npos);
    EXPECT_NE(storage->logText().find("Recoverable: False"), std::string::npos);
    driver.Frames(3);
    EXPECT_FALSE(dop->isFileDownloaded);
}

// A cancel is not reported as a failure: the panel shows neither the connection message nor the
// success message, and the log records what happened.
TEST_F(ContentTest, CancelledDownloadWritesNothingAndSaysNothing) {
    PutSample();
    Put("Games/game_000110/gm_An_game_000110", std::vector<uint8_t>(24u << 20, 7));
    OpenRoad();
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    dop->Download_Or_Play_Game();
    ASSERT_TRUE(storage->operationInProgress());
    storage->CancelOperation();
    ASSERT_TRUE(FramesUntil([&] { return !storage->operationInProgress(); }));
    driver.Frames(3);
    EXPECT_FALSE(fs::exists(Local("gm_An_game_000110")));
    // The directory is searched for the start of the name, so a partly written file with a longer
    // temporary name would be found too.
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find("gm_An_"), std::string::npos) << e.path();
    EXPECT_EQ(panel->msgTxt->text.find(kCheckConnection), std::string::npos);
    EXPECT_EQ(panel->msgTxt->text.find(kDownloaded), std::string::npos);
    EXPECT_NE(storage->logText().find("*** Cancelling operation *** ..."), std::string::npos);
    EXPECT_FALSE(dop->isFileDownloaded);
}

// Covers the gap between the worker storing the file and the app noticing it in a frame. A cancel
// in that gap has to remove a complete file and hold back the success message.
TEST_F(ContentTest, ACancelPressedAfterTheWorkerFinishedStillLeavesNoFile) {
    PutSample();
    OpenRoad();
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    dop->Download_Or_Play_Game();
    // No frame runs while the worker stores the file, so the app has not yet seen it finish.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // FramesUntil can't be used here, because a single frame could let the app see the finished
    // download and close the gap. The deadline keeps a stuck worker from hanging the test, and the
    // assertion after the loop tells the two exits apart.
    while (!fs::exists(Local("gm_An_game_000110")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(fs::exists(Local("gm_An_game_000110")));
    storage->CancelOperation();
    ASSERT_TRUE(FramesUntil([&] { return !storage->operationInProgress(); }));
    driver.Frames(3);
    EXPECT_FALSE(fs::exists(Local("gm_An_game_000110")));
    EXPECT_EQ(panel->msgTxt->text.find(kDownloaded), std::string::npos);
    EXPECT_FALSE(dop->isFileDownloaded);
}

TEST_F(ContentTest, ItemLoadsFromTheCloudThenFromItsLocalCopies) {
    PutSample();
    OpenRoad();
    // The second screenshot may still be on its way when the first one unblocks the item.
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    driver.Frames(2);
    EXPECT_FALSE(item->transform()->Find("BlockingPanel")->gameObject()->activeSelf());
    // The "؟" button stands beside the thumbnail, not over it.
    const engine::Rect info =
        item->transform()->Find("InfoBtn")->gameObject()->rectTransform()->WorldRect();
    const engine::Rect thumb =
        item->transform()->Find("Thumbnail")->gameObject()->rectTransform()->WorldRect();
    // The rectangles are apart if one lies wholly beside, above or below the other, so one true
    // comparison is enough. Touching edges count as apart.
    EXPECT_TRUE(info.xMin() >= thumb.xMax() || info.xMax() <= thumb.xMin() ||
                info.yMin() >= thumb.yMax() || info.yMax() <= thumb.yMin());
    EXPECT_EQ(stuff->gameTitle, "لعبة الحروف");
    EXPECT_EQ(stuff->gameDescription, "تعلم الحروف");
    // The categories are saved as one string with a slash after each name, the last one included.
    EXPECT_EQ(engine::PlayerPrefs::GetString("game_000110_Categories"), "حروف/كلمات/");
    for (const char* f : {"thumbnail_game_000110.png", "screenshot0_game_000110.png",
                          "screenshot1_game_000110.png"})
        EXPECT_TRUE(fs::exists(Local(f))) << f;
    EXPECT_NE(storage->logText().find("Downloading Games/game_000110/info_game_000110.txt"),
              std::string::npos);

    // Second visit, with the cloud's copies gone: nothing is downloaded.
    fs::remove_all(folder + "/storage");
    engine::SceneManager::LoadScene(Constants::SCENE_MAP_SCENE);
    OpenRoad();
    // Pictures decode on workers: the first screenshot unblocks the item, the second follows.
    ASSERT_TRUE(FramesUntil([&] { return Loaded() && stuff->gameScreenShots.size() == 2; }));
    // The first visit's log did hold such a line, so the second visit must also have started with
    // a log of its own.
    EXPECT_EQ(storage->logText().find("Downloading"), std::string::npos) << storage->logText();
    EXPECT_EQ(stuff->gameTitle, "لعبة الحروف");
    ASSERT_NE(stuff->gameImg, nullptr);
    EXPECT_EQ(stuff->gameScreenShots.size(), 2u);
}

TEST_F(ContentTest, AMissingFileOfTheItemEndsTheLoadingState) {
    for (const char* missing : {"thumbnail_game_000110.png", "info_game_000110.txt"}) {
        SCOPED_TRACE(missing);
        // Storing the sample again brings back the file removed in the pass before, so one file at
        // a time is missing from the cloud.
        PutSample();
        fs::remove(folder + "/storage/" + cloud::kDefaultBucket + "/Games/game_000110/" + missing);
        OpenRoad();
        engine::GameObject* blocking = item->transform()->Find("BlockingPanel")->gameObject();
        EXPECT_TRUE(FramesUntil([&] { return !blocking->activeSelf(); }));
        engine::SceneManager::LoadScene(Constants::SCENE_MAP_SCENE);
        driver.Frames(2);
    }
}

// A refused name must leave the item without names and without a content URL. Pressing its button
// must then store nothing under GAME_SAVED_KEY and create no file.
TEST_F(ContentTest, UnsafeCatalogNamesAreRefused) {
    PutSample();
    const char* names[] = {"../game_000110", "game_0001/../x", "", "game 1"};
    for (const char* name : names) {
        engine::SceneManager::LoadScene(scenes::kContentRoadScene);
        driver.Frame();
        auto* go = engine::GameObject::Find("Canvas")->transform()->Find("GameItem")->gameObject();
        go->GetComponent<Game_Stuff_Handler>()->Set_Game_Name(name);
        ASSERT_TRUE(FramesUntil([&] { return go->activeSelf(); }));
        driver.Frames(3);
        auto* h = go->GetComponent<Game_DB_Content_Handler>();
        EXPECT_FALSE(h->hasNames()) << name;
        EXPECT_TRUE(h->contentUrl().empty()) << name;
        go->GetComponent<DownloadOrPlayBtn>()->Download_Or_Play_Game();
        driver.Frames(3);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Refused content name")) << name;
        EXPECT_EQ(engine::PlayerPrefs::GetString(Constants::GAME_SAVED_KEY), "") << name;
    }
    // Joined to the data directory, the first name points into its parent, so a stray download
    // would lie there.
    EXPECT_FALSE(fs::exists(data + "/../game_000110"));
}

}  // namespace
