/*
 * Loads and shows the gallery's items, and opens the preview or the video scene from them. An
 * item's Start turns its content name into file names and starts separate coroutines for pictures
 * and info text, which read the device or the storage and may finish in any order. Each one sets a
 * flag and calls UnblockCheck, which acts only once the flags it needs are set. Games and stories
 * collect their results in Game_Stuff_Handler, which fills the preview panel from them. A single
 * panel is shared through FireBase_Storage_Manager::previewHandler. The content name must be set
 * before Start runs.
 */
#include "content/content_items.h"

#include "content/bundle_handler.h"
#include "content/preview_handler.h"
#include "content/storage_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/assets/image_codec.h"
#include "platform/engine/engine.h"
#include "platform/engine/file.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/ui/ui_builders.h"
#include "shell/constants.h"
#include "shell/coroutine_with_data.h"
#include "shell/services/event_google_analytics_trigger.h"
#include "shell/tools.h"
#include "video/youtube_player_custom_touch.h"

namespace rubo {

using engine::PlayerPrefs;

namespace {

// Runs a byte download of the manager and hands over what it produced.
engine::Routine DownloadInto(engine::Behaviour* owner, FireBase_Storage_Manager* manager,
                             std::string url, uint64_t maxBytes,
                             std::shared_ptr<std::vector<uint8_t>> out) {
    CoroutineWithData cd(owner, manager->DownloadBytes(url, maxBytes));
    co_await cd.coroutine;
    // The pointer form of any_cast gives null when the result holds something else, so out stays
    // empty; callers take an empty buffer as a failed download.
    if (const auto* bytes = std::any_cast<std::vector<uint8_t>>(&cd.result())) *out = *bytes;
}

// Downloaded pictures are outside data: decoded on a worker, away from the frame loop. Hands
// over the sprite, or none for bytes that are no picture.
engine::Routine DecodeSpriteInto(std::vector<uint8_t> bytes,
                                 std::shared_ptr<std::shared_ptr<engine::Sprite>> out) {
    std::shared_ptr<engine::ImageDecodeRequest> decode = engine::DecodeImageAsync(std::move(bytes));
    co_await decode;
    if (decode->texture) *out = engine::Sprite::FromTexture(decode->texture, 100.0f);
}

}  // namespace

// ---- Game_DB_Content_Handler ----

void Game_DB_Content_Handler::Awake() {
    GetCategoryPath();
}

void Game_DB_Content_Handler::GetCategoryPath() {
    // Drops names derived earlier and leaves only the prefix and category path valid. With
    // hasNames_ false, Start loads nothing until GetGameFullName has succeeded.
    names_ = ContentNames{};
    names_.content_Prefix = BundlePrefixFor(GAME_PREFIX);
    names_.categoryPath = CategoryPathFor(GAME_PREFIX);
    hasNames_ = false;
}

void Game_DB_Content_Handler::GetGameFullName() {
    GetCategoryPath();
    // Checked before deriving, because the name becomes part of file names and storage locations.
    // After a refusal hasNames_ stays false.
    if (!IsSafeContentName(contentName)) {
        engine::Debug::LogWarning("Refused content name: \"" + contentName + "\"");
        return;
    }
    names_ = DeriveContentNames(GAME_PREFIX, contentName, Constants::MY_STORAGE_BUCKET);
    // The derived form replaces the name that was set, so contentName can read differently after
    // this call.
    contentName = names_.contentName;
    hasNames_ = true;
}

void Game_DB_Content_Handler::GetGameLink() {
    // The location is derived with the other names; nothing is left to build here.
}

void Game_DB_Content_Handler::Start() {
    // Character items stop before any name is derived: they load nothing and skip the download
    // cleanup below.
    if (GAME_PREFIX == Game_Prefix_Categories::character_) return;
    GetGameFullName();
    GetGameLink();
    if (!hasNames_) return;
    // Map elements fetch no pictures or text, so they never reach UnblockCheck or the saving it
    // does.
    if (!isMapElement) {
        LoadThumbNail();
        LoadScreenShots();
        LoadGameInfo();
    }
    // Applies to map elements too, since they can also have a download that was cut short.
    if (auto* dop = gameObject()->GetComponent<DownloadOrPlayBtn>()) {
        dop->Set_Is_Map_Element(isMapElement);
        dop->Remove_Unfinished_Download();
    }
}

void Game_DB_Content_Handler::Update() {
    if (isMapElement || !downloadedTick) return;
    // Looked up once: a gallery shows hundreds of items, each asking every frame.
    if (!downloadControl_) downloadControl_ = gameObject()->GetComponent<DownloadOrPlayBtn>();
    const bool downloaded = downloadControl_ && downloadControl_->isFileDownloaded;
    // Compared first, so that SetActive is called only on a change and not every frame for every
    // item.
    if (downloadedTick->activeSelf() != downloaded) downloadedTick->SetActive(downloaded);
}

bool Game_DB_Content_Handler::isFileFound(const std::string& fileName) const {
    return !fileName.empty() &&
           engine::File::Exists(Constants::PathToPersistentDataPathUriString(fileName));
}

void Game_DB_Content_Handler::LoadThumbNail() {
    StartCoroutine(LoadImageRoutine(names_.ThumbnailFile(), true));
}

void Game_DB_Content_Handler::LoadScreenShots() {
    // Each screenshot has its own coroutine, so gameScreenShots fills in order of arrival, which
    // need not be the order of the index.
    for (int i = 0; i < screenshotsCount; ++i)
        StartCoroutine(LoadImageRoutine(names_.ScreenshotFile(i), false));
}

void Game_DB_Content_Handler::LoadGameInfo() {
    StartCoroutine(LoadInfoRoutine());
}

engine::Routine Game_DB_Content_Handler::FetchBytes(std::string fileName, bool useLocalCopy,
                                                    uint64_t maxBytes,
                                                    std::shared_ptr<std::vector<uint8_t>> out) {
    // A local file that exists is the only source tried: if it cannot be read, out stays empty and
    // no download follows.
    if (useLocalCopy && isFileFound(fileName)) {
        if (auto bytes =
                engine::File::ReadAllBytes(Constants::PathToPersistentDataPathUriString(fileName)))
            *out = std::move(*bytes);
        co_return;
    }
    if (!fireBaseMan) co_return;
    co_await DownloadInto(this, fireBaseMan.get(), names_.FileUrl(fileName), maxBytes, out);
}

engine::Routine Game_DB_Content_Handler::LoadImageRoutine(std::string fileName, bool isThumbnail) {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    co_await FetchBytes(fileName, true, FireBase_Storage_Manager::kMaxPictureBytes, bytes);
    // Empty stands for every way the fetch can fail: no manager, a failed download or an
    // unreadable local file.
    if (bytes->empty()) {
        LoadFailed();
        co_return;
    }
    auto decoded = std::make_shared<std::shared_ptr<engine::Sprite>>();
    co_await DecodeSpriteInto(std::move(*bytes), decoded);
    auto sprite = *decoded;
    if (!sprite) {
        engine::Debug::LogWarning("Not a picture: " + fileName);
        LoadFailed();
        co_return;
    }
    if (gameHandler) {
        if (isThumbnail)
            gameHandler->gameImg = sprite;
        else
            gameHandler->gameScreenShots.push_back(sprite);
    }
    (isThumbnail ? isThumnLoaded_ : isScreenShotsLoaded_) = true;
    // The first screenshot to arrive already sets the screenshot flag. Later ones run this check
    // again, each time with a longer list to save.
    UnblockCheck();
    if (gameHandler) gameHandler->Fetch_Preview();
}

engine::Routine Game_DB_Content_Handler::LoadInfoRoutine() {
    std::string title, description;
    std::vector<std::string> categories;
    // The title key stands for all three texts, which UnblockCheck saves together. When it is
    // present nothing is fetched.
    if (!PlayerPrefs::HasKey(names_.TitleKey())) {
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        co_await FetchBytes(names_.InfoFile(), false, FireBase_Storage_Manager::kMaxInfoTextBytes,
                            bytes);
        const auto lines = Tools::Split(std::string(bytes->begin(), bytes->end()), '\n');
        // The text needs three lines: title, categories split at slashes, description. For example
        // "A", "x/y", "B" gives title A, categories x and y, and description B. Lines after the
        // third are ignored.
        if (lines.size() < 3) {
            // An empty buffer means that the fetch itself failed; only text that arrived but is
            // too short is reported here.
            if (!bytes->empty())
                engine::Debug::LogWarning("Incomplete info text of " +
                                          names_.contentNameWithoutPrefix);
            LoadFailed();
            co_return;
        }
        title = lines[0];
        categories = Tools::Split(lines[1], '/');
        description = lines[2];
    } else {
        title = PlayerPrefs::GetString(names_.TitleKey());
        categories = Tools::Split(PlayerPrefs::GetString(names_.CategoriesKey()), '/');
        description = PlayerPrefs::GetString(names_.DescriptionKey());
    }
    if (gameHandler) {
        gameHandler->gameTitle = title;
        gameHandler->gameCatergories = categories;
        gameHandler->gameDescription = description;
    }
    isTextLoaded_ = true;
    UnblockCheck();
    if (gameHandler) gameHandler->Fetch_Preview();
}

// A part that could not be fetched will not come: the item stops showing that it loads (the
// failure itself was reported where the fetch failed).
void Game_DB_Content_Handler::LoadFailed() {
    // The loaded flags are left alone, so an item whose thumbnail or text failed is never saved by
    // UnblockCheck as if it were complete.
    if (blockingLoadingPanel) blockingLoadingPanel->SetActive(false);
}

void Game_DB_Content_Handler::UnblockCheck() {
    // An item without a loading panel also stops here, before anything is saved.
    if (!isThumnLoaded_ || !isTextLoaded_ || !isScreenShotsLoaded_ || !blockingLoadingPanel) return;
    blockingLoadingPanel->SetActive(false);
    auto* dop = gameObject()->GetComponent<DownloadOrPlayBtn>();
    if (!dop || !gameHandler) return;
    // Kept so that a later start can take the pictures from the device through FetchBytes. This
    // happens once the parts are loaded, whether or not the bundle itself has been downloaded.
    dop->Save_ThumbNail_In_Local(gameHandler->gameImg);
    dop->Save_Screen_Shot(gameHandler->gameScreenShots);
    // This is the key LoadInfoRoutine tests, so texts that came from the settings store are not
    // written back to it.
    if (!PlayerPrefs::HasKey(names_.TitleKey())) {
        dop->Save_Content_Title(gameHandler->gameTitle);
        dop->Save_Content_Categories(gameHandler->gameCatergories);
        dop->Save_Content_Description(gameHandler->gameDescription);
    }
}

// ---- Game_Stuff_Handler ----

void Game_Stuff_Handler::InitMe(engine::Transform* freeGameCatergory, engine::Transform* preview,
                                FireBase_Storage_Manager* fireBaseMan,
                                GameSelect_AssetBundleHandler* gameDownRunManager) {
    freeGameCatergoryTransform = freeGameCatergory;
    previewLocation = preview;
    if (gameDbContentHandler) gameDbContentHandler->fireBaseMan = fireBaseMan;
    if (downPlayBtnHandler) downPlayBtnHandler->gameDownRunManager = gameDownRunManager;
}

void Game_Stuff_Handler::Set_Game_Name(const std::string& gameName) {
    if (gameDbContentHandler) gameDbContentHandler->SetGameName(gameName);
}

void Game_Stuff_Handler::Start() {
    if (!starsToBeFilled.empty()) StartCoroutine(Fill_My_Stars());
}

engine::Routine Game_Stuff_Handler::Fill_My_Stars() {
    // The stars key is built from the derived names, which another component fills in, so this
    // waits frame by frame until the content reference is there.
    while (!gameDbContentHandler || gameDbContentHandler->contentRef().empty())
        co_await engine::NextFrame{};
    const int stars = PlayerPrefs::GetInt(gameDbContentHandler->names().StarsKey(), 0);
    // With 2 stars and 3 objects, indexes 0 and 1 are shown and 2 is hidden. Without a stored
    // value the count is 0 and all are hidden.
    for (int i = 0; i < static_cast<int>(starsToBeFilled.size()); ++i)
        if (starsToBeFilled[i]) starsToBeFilled[i]->SetActive(i < stars);
}

void Game_Stuff_Handler::FixedUpdate() {
    // Puts a gallery item back under its category container whenever its parent differs; map
    // elements stay where they were placed.
    if (freeGameCatergoryTransform && gameDbContentHandler && !gameDbContentHandler->isMapElement &&
        transform()->parent() != freeGameCatergoryTransform.get())
        transform()->SetParent(freeGameCatergoryTransform.get(), false);
    auto* open = FireBase_Storage_Manager::previewHandler.get();
    if (!open) return;
    auto* panel = open->GetComponent<Preview_Handler>();
    // Every item runs this step but there is one panel, so only the item that opened it may set
    // its buttons. Otherwise items would overwrite each other's state.
    if (!panel || panel->gameStuffHandler.get() != this) return;
    // Read on every step because a download can finish, or the content be deleted, while the panel
    // is open.
    const bool downloaded = downPlayBtnHandler && downPlayBtnHandler->isFileDownloaded;
    panel->Enable_Disable_DeleteBtn(downloaded);
    // The close listener clears this flag, so a closed panel that still exists no longer has its
    // play and download buttons switched.
    if (isPreviewPanelOpen) panel->PlayBtn_DownBtn_Active_Handler(downloaded);
}

void Game_Stuff_Handler::Play_Or_Info() {
    SpawnPreviewPanel();
}

void Game_Stuff_Handler::Fetch_Preview() {
    if (gameDbContentHandler && gameDbContentHandler->isMapElement) return;
    if (thumbNail && gameImg) thumbNail->sprite = gameImg;
}

void Game_Stuff_Handler::SpawnPreviewPanel() {
    // The panel of whichever item opened one before is removed first, which keeps at most one
    // registered.
    if (FireBase_Storage_Manager::previewHandler)
        engine::Destroy(FireBase_Storage_Manager::previewHandler.get());
    engine::Transform* parent = previewLocation ? previewLocation.get() : transform()->root();
    Preview_Handler* panel = nullptr;
    if (previewHandler) {
        engine::GameObject* copy = engine::Instantiate(previewHandler.get(), parent);
        panel = copy->GetComponent<Preview_Handler>();
    }
    // Covers both an item without a panel template and a template that lacks the Preview_Handler
    // component.
    if (!panel) panel = Preview_Handler::BuildTemplate(parent);
    // The panel receives what has been loaded up to now. Parts that arrive later are not passed on
    // to it, as Fetch_Preview updates only the card's own thumbnail.
    panel->Set_Title_Description(gameTitle, gameDescription);
    panel->Set_Game_Img(gameImg);
    panel->Set_ScreenShots(gameScreenShots);
    panel->Set_Category(gameCatergories);
    if (gameDbContentHandler)
        panel->Set_Category_Interface(ToString(gameDbContentHandler->GAME_PREFIX));
    panel->downBtn = downPlayBtnHandler;
    panel->gameStuffHandler = this;
    // The listener belongs to the panel, which may outlive this item, so it holds a reference it
    // can test instead of the bare pointer.
    engine::Ref<Game_Stuff_Handler> self = this;
    panel->onClosed.AddListener([self] {
        if (self) self->isPreviewPanelOpen = false;
    });
    // Set once before opening, so the buttons are right at once and not only after the next
    // FixedUpdate.
    const bool downloaded = downPlayBtnHandler && downPlayBtnHandler->isFileDownloaded;
    panel->Enable_Disable_DeleteBtn(downloaded);
    panel->PlayBtn_DownBtn_Active_Handler(downloaded);
    panel->Open_Me();
    // FixedUpdate finds the panel through this shared reference, so the buttons follow the
    // download state only from here on.
    FireBase_Storage_Manager::previewHandler = panel->gameObject();
    isPreviewPanelOpen = true;
}

// ---- Video_Stuff_Handler ----

void Video_Stuff_Handler::Set_Fire_Base_Manager(FireBase_Storage_Manager* manager) {
    fireBaseMan = manager;
}

void Video_Stuff_Handler::Start() {
    // The name goes into file names and storage locations, so a refused one starts neither of the
    // two loads.
    if (!IsSafeContentName(videoNameDB)) {
        engine::Debug::LogWarning("Refused video name: \"" + videoNameDB + "\"");
        return;
    }
    LoadThumbNail();
    LoadGameInfo();
}

void Video_Stuff_Handler::LoadThumbNail() {
    StartCoroutine(LoadThumbRoutine());
}
void Video_Stuff_Handler::LoadGameInfo() {
    StartCoroutine(LoadInfoRoutine());
}

// The card's files are kept on the device once fetched, and read from there: a watched video
// is listed, shown and played without a connection.
engine::Routine Video_Stuff_Handler::FetchKept(std::string fileName, uint64_t maxBytes,
                                               std::shared_ptr<std::vector<uint8_t>> out) {
    const std::string kept = Constants::PathToPersistentDataPathUriString(fileName);
    if (engine::File::Exists(kept)) {
        // The size limit that applies to the download applies to the kept copy too. A copy that
        // cannot be read leaves out empty, and no download is tried.
        if (auto bytes = engine::File::ReadAllBytes(kept, maxBytes)) *out = std::move(*bytes);
        co_return;
    }
    if (!fireBaseMan) co_return;
    const ContentNames names = DeriveContentNames(Game_Prefix_Categories::video_, videoNameDB);
    co_await DownloadInto(this, fireBaseMan.get(), names.FileUrl(fileName), maxBytes, out);
    // An empty result is not written, because an empty file would be found next time and stop the
    // download from being tried again. A failed write only warns, since the bytes in out can still
    // be used.
    if (!out->empty() && !engine::File::WriteAllBytes(kept, *out))
        engine::Debug::LogWarning("Could not keep " + fileName + " on the device");
}

engine::Routine Video_Stuff_Handler::LoadThumbRoutine() {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    const ContentNames names = DeriveContentNames(Game_Prefix_Categories::video_, videoNameDB);
    co_await FetchKept(names.ThumbnailFile(), FireBase_Storage_Manager::kMaxPictureBytes, bytes);
    std::shared_ptr<engine::Sprite> sprite;
    if (!bytes->empty()) {
        auto decoded = std::make_shared<std::shared_ptr<engine::Sprite>>();
        co_await DecodeSpriteInto(std::move(*bytes), decoded);
        sprite = *decoded;
    }
    if (sprite && thumbNailImg) thumbNailImg->sprite = sprite;
    // A missing picture will not come: the card stops showing that it loads all the same.
    isThumnLoaded = true;
    UnblockCheck();
}

engine::Routine Video_Stuff_Handler::LoadInfoRoutine() {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    const ContentNames names = DeriveContentNames(Game_Prefix_Categories::video_, videoNameDB);
    co_await FetchKept(names.InfoFile(), FireBase_Storage_Manager::kMaxInfoTextBytes, bytes);
    const auto lines = Tools::Split(std::string(bytes->begin(), bytes->end()), '\n');
    // The first line is the title and the second the link. With fewer lines videoLink is not set,
    // and Load_Youtube_Player_Scene returns at once when it is empty.
    if (lines.size() >= 2) {
        videoTitle = lines[0];
        videoLink = lines[1];
        if (videoTitleTxt) videoTitleTxt->text = videoTitle;
    } else if (!bytes->empty()) {
        engine::Debug::LogWarning("Incomplete info text of " + videoNameDB);
    }
    // Set even when the text is missing or too short, so that the card does not go on showing that
    // it loads.
    isTextLoaded = true;
    UnblockCheck();
}

void Video_Stuff_Handler::UnblockCheck() {
    if (isThumnLoaded && isTextLoaded && blockingLoadingPanel)
        blockingLoadingPanel->SetActive(false);
}

void Video_Stuff_Handler::Load_Youtube_Player_Scene() {
    if (videoLink.empty()) return;
    Event_Google_Analytics_Trigger::Trigger_Event(
        Event_Names::REACHED_LEVEL, Event_Names::EVENT_PARAM_REACHED_LEVEL, videoNameDB);
    // Static fields carry the choice into the player scene, because this card goes away with its
    // own scene. They must be filled before LoadScene.
    YoutubePlayerCustomTouch::myVideoUrl = videoLink;
    YoutubePlayerCustomTouch::myVideoName = videoTitle;
    YoutubePlayerCustomTouch::isPlayingVideoFromHome = true;
    // The video records its own level at its end, not the last one played from the map.
    const std::string& prefix = Constants::CONTENT_VIDEO_PREFIX;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // With a prefix of 6 characters, a name of 10 leaves its last 4; a name without the prefix
    // gives an empty level name.
    YoutubePlayerCustomTouch::levelMapGameName =
        videoNameDB.rfind(prefix, 0) == 0 ? videoNameDB.substr(prefix.size()) : std::string();
    engine::SceneManager::LoadScene(Constants::SCENE_MAIN_VIDEO_SCENE);
}

// ---- Magazine_Stuff_Handler ----

void Magazine_Stuff_Handler::FixedUpdate() {
    // Asked on every step so that the buttons follow a finished download or a deletion. An item
    // without a download handler counts as not downloaded and offers only the download button.
    const bool downloaded = downPlayBtnHandler && downPlayBtnHandler->isFileDownloaded;
    if (playBtn) playBtn->SetActive(downloaded);
    if (deleteBtn) deleteBtn->SetActive(downloaded);
    if (downBtn) downBtn->SetActive(!downloaded);
}

}  // namespace rubo
