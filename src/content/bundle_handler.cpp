/*
 * Plays downloadable content from local bundle files, or fetches it when the file is absent. A
 * DownloadOrPlayBtn stands for one item: it derives the file path from the content names and keeps
 * the item's pictures, title, categories and description on the device. The handler does the
 * shared work: it passes downloads to the storage manager, opens bundles in a coroutine and loads
 * their first scene. The open bundle is static, so it outlives the scene that opened it and is
 * released when a handler next starts or loads.
 */
#include "content/bundle_handler.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "content/content_items.h"
#include "content/download_leftovers.h"
#include "content/saved_content.h"
#include "content/storage_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/assets/image_codec.h"
#include "platform/engine/engine.h"
#include "platform/engine/file.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "shell/constants.h"
#include "shell/main_menu_manager.h"
#include "shell/services/event_google_analytics_trigger.h"

namespace rubo {

using engine::PlayerPrefs;

namespace {

void EnsureResetHook() {
    // The open bundle and the return paths are static, so no scene change clears them; the hook
    // lets an engine reset do it.
    engine::Engine::Get().AddResetHook(&GameSelect_AssetBundleHandler::ResetStatics);
}

}  // namespace

// ---- DownloadOrPlayBtn ----

DownloadOrPlayBtn::DownloadOrPlayBtn() {
    DefineMessage("Download_Or_Play_Game", &DownloadOrPlayBtn::Download_Or_Play_Game);
    DefineMessage("DeleteFileFromDrive", &DownloadOrPlayBtn::DeleteFileFromDrive);
}

void DownloadOrPlayBtn::Start() {
    // A manager already wired to the button is kept; the scene is searched only when there is
    // none.
    if (!gameDownRunManager)
        gameDownRunManager =
            engine::GameObject::FindObjectOfType<GameSelect_AssetBundleHandler>(true);
}

void DownloadOrPlayBtn::Remove_Unfinished_Download() {
    const std::string path = BundlePath();
    // Leftovers go only while the finished file is absent, so a completed download is never
    // touched.
    if (!path.empty() && !engine::File::Exists(path)) DownloadLeftovers::RemoveFor(path);
}

void DownloadOrPlayBtn::FixedUpdate() {
    isFileDownloaded = gameDownRunManager ? gameDownRunManager->isFileFound(this)
                                          : engine::File::Exists(BundlePath());
}

std::string DownloadOrPlayBtn::BundlePath() const {
    // An empty path means the item has no usable name; code that deletes or looks for files has to
    // test for it first.
    if (!gameContentHandl || !gameContentHandl->hasNames()) return "";
    return Constants::PathToPersistentDataPathUriString(gameContentHandl->contentName);
}

// Plays the item when its bundle is on the device and otherwise starts the download. Errors thrown
// while starting to play are logged and go no further, so the item is still recorded below.
void DownloadOrPlayBtn::Download_Or_Play_Game() {
    if (!gameContentHandl || !gameContentHandl->hasNames() || !gameDownRunManager) {
        engine::Debug::LogWarning("Nothing to play: the item has no usable content name");
        return;
    }
    // Asked afresh: the per-step flag may lag one step behind a download that just finished.
    if (gameDownRunManager->isFileFound(this)) {
        try {
            Event_Google_Analytics_Trigger::Trigger_Event(Event_Names::REACHED_LEVEL,
                                                          Event_Names::EVENT_PARAM_REACHED_LEVEL,
                                                          gameContentHandl->contentName);
            // Stored before the load starts, so the value is in place by the time the content's
            // scene runs.
            PlayerPrefs::SetInt(Constants::DLC_IS_OPEN_FROM_MAP, isMapElement_ ? 1 : 0);
            if (AlertPanel* panel = gameDownRunManager->Panel()) panel->Loading(true, false);
            gameDownRunManager->RunFromLocal(this);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("Error while trying to load the assets: ") +
                                    e.what());
        }
    } else {
        gameDownRunManager->DownloadAndPlayFlappyBirdGame(this);
    }
    // Reached from both branches: the item is recorded once a download is requested, without
    // waiting for it to finish.
    savedContent(gameContentHandl->contentName);
}

void DownloadOrPlayBtn::savedContent(const std::string& contentName) {
    if (!gameContentHandl) return;
    SavedContent::Add(contentName, gameContentHandl->contentNameWithoutPrefix());
}

void DownloadOrPlayBtn::Save_ThumbNail_In_Local(const std::shared_ptr<engine::Sprite>& thumbNail) {
    if (!thumbNail || !thumbNail->texture() || !gameContentHandl) return;
    const std::string file = gameContentHandl->names().ThumbnailFile();
    // Checked before encoding, which spares the PNG work on repeat calls; it also means a changed
    // thumbnail does not replace the saved one.
    if (engine::File::Exists(Constants::PathToPersistentDataPathUriString(file))) return;
    Save_File_To_Device_Locally(engine::EncodeToPNG(*thumbNail->texture()), file);
}

// Saves each screenshot under its list index and stops at the first that is missing or cannot be
// written. Files already present are skipped, so a later call carries on with those still lacking.
void DownloadOrPlayBtn::Save_Screen_Shot(
    const std::vector<std::shared_ptr<engine::Sprite>>& screenShots) {
    if (!gameContentHandl) return;
    for (size_t i = 0; i < screenShots.size(); ++i) {
        const std::string file = gameContentHandl->names().ScreenshotFile(static_cast<int>(i));
        if (engine::File::Exists(Constants::PathToPersistentDataPathUriString(file))) continue;
        const auto& shot = screenShots[i];
        auto png = shot && shot->texture() ? engine::EncodeToPNG(*shot->texture())
                                           : std::vector<uint8_t>{};
        if (png.empty() || !Save_File_To_Device_Locally(png, file)) {
            engine::Debug::LogError("Could not save " + file);
            return;
        }
    }
}

void DownloadOrPlayBtn::Save_Content_Title(const std::string& title) {
    if (gameContentHandl) PlayerPrefs::SetString(gameContentHandl->names().TitleKey(), title);
}

void DownloadOrPlayBtn::Save_Content_Categories(const std::vector<std::string>& categories) {
    if (!gameContentHandl) return;
    std::string joined;
    // Each name is followed by a slash, the last one too: "a" and "b" become "a/b/", and an empty
    // list is stored as empty text.
    for (const auto& c : categories) joined += c + "/";
    PlayerPrefs::SetString(gameContentHandl->names().CategoriesKey(), joined);
}

void DownloadOrPlayBtn::Save_Content_Description(const std::string& description) {
    if (gameContentHandl)
        PlayerPrefs::SetString(gameContentHandl->names().DescriptionKey(), description);
}

bool DownloadOrPlayBtn::Save_File_To_Device_Locally(const std::vector<uint8_t>& bytes,
                                                    const std::string& path) {
    const std::string full = Constants::PathToPersistentDataPathUriString(path);
    // An existing file counts as success without its bytes being compared, so this never
    // overwrites; remove the file first to replace it.
    if (engine::File::Exists(full)) return true;
    return engine::File::WriteAllBytes(full, bytes);
}

void DownloadOrPlayBtn::Remove_File_From_Device_Locally(const std::string& path) {
    const std::string full = Constants::PathToPersistentDataPathUriString(path);
    if (engine::File::Exists(full)) engine::File::Delete(full);
}

// Removes what was saved about the item but not its bundle, which the handler's
// DeleteFileFromDrive deletes afterwards.
void DownloadOrPlayBtn::Delete_Content_In_Local() {
    if (!gameContentHandl || !gameContentHandl->hasNames()) return;
    const ContentNames& n = gameContentHandl->names();
    Remove_File_From_Device_Locally(n.ThumbnailFile());
    // The number of saved screenshots is not recorded, so every possible index is tried; absent
    // files are skipped.
    for (int i = 0; i < Constants::MAX_SCREEN_SHOTS_LENGTH; ++i)
        Remove_File_From_Device_Locally(n.ScreenshotFile(i));
    SavedContent::Remove(n.contentName, n.contentNameWithoutPrefix);
    PlayerPrefs::DeleteKey(n.TitleKey());
    PlayerPrefs::DeleteKey(n.DescriptionKey());
    PlayerPrefs::DeleteKey(n.CategoriesKey());
}

void DownloadOrPlayBtn::DeleteFileFromDrive() {
    // Nothing is deleted yet: the handler first shows a confirmation panel.
    if (gameDownRunManager) gameDownRunManager->DeleteConfirmation(this);
}

// ---- GameSelect_AssetBundleHandler ----

GameSelect_AssetBundleHandler::GameSelect_AssetBundleHandler() {
    DefineMessage("BackBtn", &GameSelect_AssetBundleHandler::BackBtn);
}

void GameSelect_AssetBundleHandler::ResetStatics() {
    // Lets go of the handle without the unload steps that Unload_AssetBundles takes.
    bundle.reset();
    MainMenuManager::ResetStatics();  // the return paths it records
}

// The order matters: unloading an open bundle also resets the return paths, so SetGamesScenes has
// to record them last.
void GameSelect_AssetBundleHandler::Start() {
    EnsureResetHook();
    Unload_AssetBundles();
    SetGamesScenes();
}

// Prefers the storage manager's panel and falls back to a search. The result may be null, so
// callers test it.
AlertPanel* GameSelect_AssetBundleHandler::Panel() const {
    if (downloadManager && downloadManager->alertPanel) return downloadManager->alertPanel.get();
    return AlertPanel::Find();
}

bool GameSelect_AssetBundleHandler::isFileFound(const DownloadOrPlayBtn* gameData) const {
    if (!gameData) return false;
    const std::string path = gameData->BundlePath();
    return !path.empty() && engine::File::Exists(path);
}

void GameSelect_AssetBundleHandler::DownloadAndPlayFlappyBirdGame(DownloadOrPlayBtn* gameData) {
    if (downloadManager)
        downloadManager->Download_Fil_And_Store_In_Local(gameData);
    else
        engine::Debug::LogWarning("No storage manager: cannot download");
}

void GameSelect_AssetBundleHandler::RunFromLocal(DownloadOrPlayBtn* gameData) {
    StartCoroutine(Load(gameData->BundlePath()));
}

// Opens the bundle, waiting across frames, then moves on to its first scene. The path is taken by
// value because the coroutine goes on after RunFromLocal's temporary string is gone.
engine::Routine GameSelect_AssetBundleHandler::Load(std::string path) {
    Unload_AssetBundles();
    auto request = engine::AssetBundle::LoadFromFileAsync(path);
    // Published before the wait, so a second Load can drop or replace it while this one is still
    // opening.
    bundle = request;
    while (!request->isDone()) co_await engine::NextFrame{};
    if (!request->assetBundle) {
        engine::Debug::LogWarning("Could not open the bundle " + path + ": " + request->error);
        if (AlertPanel* panel = Panel()) {
            panel->Loading(false, false);
            panel->Display_Warning_Panel(CORRUPT_BUNDLE_MSG);
        }
        // With the unreadable file gone, isFileFound turns false and the next tap downloads it
        // again instead of failing on the same file.
        engine::File::Delete(path);
        // Another Load may have put its own request here during the wait; that one must stay.
        if (bundle == request) bundle.reset();
        co_return;
    }
    LoadSceneFromScenePaths(request->assetBundle->GetAllScenePaths());
}

void GameSelect_AssetBundleHandler::LoadSceneFromScenePaths(
    const std::vector<std::string>& scenePaths) {
    if (scenePaths.empty()) {
        engine::Debug::LogError("The bundle lists no scene");
        return;
    }
    // Only the first scene is opened, by its bare name: "Assets/Games/Bird.unity" becomes "Bird".
    StartCoroutine(LoadSceneCoroutine(std::filesystem::path(scenePaths.front()).stem().string()));
}

engine::Routine GameSelect_AssetBundleHandler::LoadSceneCoroutine(std::string sceneName) {
    co_await engine::NextFrame{};
    auto op = engine::SceneManager::LoadSceneAsync(sceneName);
    // Activation is held back, so the loop has to release it: at 0.85 it waits another frame, at
    // 0.9 it lets the scene start.
    op->allowSceneActivation = false;
    while (!op->isDone()) {
        engine::Debug::Log("Pro :" + std::to_string(op->progress()));
        if (op->progress() >= 0.9f) op->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

void GameSelect_AssetBundleHandler::Unload_AssetBundles() {
    if (!bundle) return;
    try {
        // Null when opening failed or is still under way; there is then nothing to unload and only
        // the handle is dropped.
        if (auto opened = bundle->assetBundle) {
            // The cache is cleared by name, so the name is read while the bundle is still open.
            engine::Caching::ClearAllCachedVersions(opened->name());
            opened->Unload(false);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Could not unload the bundle: ") + e.what());
    }
    // Outside the try block, so a failed unload does not leave the old bundle in place.
    bundle.reset();
    MainMenuManager::ResetStatics();  // the return paths it records
}

void GameSelect_AssetBundleHandler::DeleteConfirmation(DownloadOrPlayBtn* gameData) {
    AlertPanel* panel = Panel();
    if (!panel) return;
    // The panel needs to know which handler the question belongs to, so this is set before it is
    // shown. Without a panel the request is dropped and nothing is deleted.
    panel->gameSelect = this;
    panel->DispalyConfirmationPanel(gameData);
}

void GameSelect_AssetBundleHandler::DeleteFileFromDrive(engine::Object* gameData) {
    // The item arrives as a general engine object; anything other than a download button, null
    // included, is ignored. So is an item whose bundle is no longer on the device, and its saved
    // details then stay.
    auto* item = dynamic_cast<DownloadOrPlayBtn*>(gameData);
    if (!item || !isFileFound(item)) return;
    const std::string path = item->BundlePath();
    item->Delete_Content_In_Local();
    engine::File::Delete(path);
}

void GameSelect_AssetBundleHandler::BackBtn() {
    engine::SceneManager::LoadScene(Constants::SCENE_MAP_SCENE);
}

namespace {
std::vector<std::string*>& Return_Path_Fields() {
    // Built on first use, so fields can be registered during static initialisation of other source
    // files, whatever the order.
    static std::vector<std::string*> fields;
    return fields;
}
}  // namespace

// Registers a string that SetGamesScenes fills with the starting scene. The pointer is kept and
// never removed, so the string must live as long as the program; null and repeated pointers are
// ignored.
void GameSelect_AssetBundleHandler::Add_Return_Path_Field(std::string* field) {
    auto& fields = Return_Path_Fields();
    if (field && std::find(fields.begin(), fields.end(), field) == fields.end())
        fields.push_back(field);
}

void GameSelect_AssetBundleHandler::SetGamesScenes() {
    const engine::Scene& active = engine::SceneManager::GetActiveScene();
    // The path is preferred, and the name stands in for a scene that has none.
    const std::string started = active.path().empty() ? active.name() : active.path();
    MainMenuManager::mainMenuPortritScenePath = started;
    for (std::string* field : Return_Path_Fields()) *field = started;
    const auto* gallery = engine::SceneManager::FindDefinition(Constants::SCENE_GALLERY);
    // Filled only when the gallery itself is the active scene and has a definition; any other
    // start empties it, so an earlier visit leaves no stale way back.
    MainMenuManager::galleryScenePath =
        gallery && active.name() == Constants::SCENE_GALLERY ? gallery->path : "";
}

}  // namespace rubo
