/*
 * Plays the handed-over video, either straight from its link or from a file downloaded once, and
 * controls the ways out of the scene. Awake sets the title, the return buttons and a direct link;
 * Start subscribes to the player and begins the download of a storage link; Update polls that
 * download and plays the file. The video's end and a failure open the same finished panel, with
 * retry hidden after a failure. Both exits go through LoadScene, which lets only the first one
 * pass.
 */
#include "video/youtube_player_custom_touch.h"

#include <cctype>
#include <filesystem>

#include "platform/cloud/app.h"
#include "platform/cloud/storage.h"
#include "platform/engine/application.h"
#include "platform/engine/file.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/kits/video_stream/video_stream_player.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"
#include "shell/services/event_google_analytics_trigger.h"

namespace rubo {

using namespace engine;

namespace {

const std::string kBucketLink = "storage:";

bool IsStorageLink(const std::string& link) {
    return link.rfind("gs://", 0) == 0 || link.rfind(kBucketLink, 0) == 0;
}

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Appends `entry` + "-" to the dash list under `key` unless the list already holds `id`.
void AppendOnce(const std::string& key, const std::string& id, const std::string& entry) {
    const std::string list = PlayerPrefs::GetString(key, "");
    // The bare id is searched for, which also finds it behind a prefix. With "000110-" stored,
    // adding "000120" gives "000110-000120-", and adding "000110" again changes nothing.
    if (list.find(id) == std::string::npos) PlayerPrefs::SetString(key, list + entry + "-");
}

}  // namespace

// Defined here so that the header does not need the cloud types. A set `download_` means a
// download is still to be handled.
struct YoutubePlayerCustomTouch::Download {
    cloud::Task<uint64_t> task;
    std::string path;
};

std::string Video_Cache_Path(const std::string& storageLink) {
    std::string name = storageLink.substr(storageLink.find_last_of('/') + 1);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            c = '_';
    // The prefix turns ".mp4" into "video.mp4" and keeps a name such as ".." from pointing out of
    // the folder.
    if (name.empty() || name.front() == '.') name = "video" + name;
    return (std::filesystem::path(Application::persistentDataPath()) / "videos" / name).string();
}

void YoutubePlayerCustomTouch::Awake() {
    if (videoTitleTxt) videoTitleTxt->text = myVideoName;
    if (!myVideoUrl.empty() && youtubePlayer) {
        if (IsStorageLink(myVideoUrl)) {
            // The file may not be on the device yet, so the player must not start by itself;
            // StartDownload or Update calls Play.
            youtubePlayer->playOnStart = false;
        } else {
            youtubePlayer->youtubeUrl = myVideoUrl;
            youtubePlayer->videoUrl = myVideoUrl;
        }
    }
    // From home (H), only the two home buttons show. From the map with some level reached, only
    // the two map buttons do. From the map with none reached (E), the first home button joins the
    // second map button.
    const bool E = PlayerPrefs::GetString(Constants::LEVEL_REACHED, "").empty();
    const bool H = isPlayingVideoFromHome;
    Show(returnToMapBtn1, !H && !E);
    Show(returnToMapBtn2, !H);
    Show(returnToHomeBtn1, E || H);
    Show(returnToHomeBtn2, H);
    // A trigger set before Awake, for example by a test, is kept.
    if (!eventTrigger)
        eventTrigger = [](const std::string& name, const std::string& parameter,
                          const std::string& value) {
            Event_Google_Analytics_Trigger::Trigger_Event(name, parameter, value);
        };
}

void YoutubePlayerCustomTouch::Start() {
    if (youtubePlayer) {
        youtubePlayer->onVideoFinished.AddListener([this] { Video_Over_Behaviour(); });
        youtubePlayer->onVideoError.AddListener(
            [this](std::string error) { Video_Error_Behaviour(std::move(error)); });
    }
    // Comes after the listeners, because a file already on disk starts playing inside this call.
    if (!myVideoUrl.empty() && IsStorageLink(myVideoUrl)) StartDownload(myVideoUrl);
}

std::string Storage_Url_Of(const std::string& link) {
    if (link.rfind(kBucketLink, 0) != 0) return link;
    // The bucket the backend reports, known from the app's configuration whichever scene
    // comes first; the compiled-in one when the backend names none.
    const std::string reported = cloud::App::DefaultInstance().storageBucket();
    std::string bucket = reported.empty() ? Constants::MY_STORAGE_BUCKET : "gs://" + reported;
    while (!bucket.empty() && bucket.back() == '/') bucket.pop_back();
    return bucket + "/" + link.substr(kBucketLink.size());
}

void YoutubePlayerCustomTouch::StartDownload(const std::string& storageLink) {
    const std::string link = Storage_Url_Of(storageLink);
    const std::string path = Video_Cache_Path(link);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        youtubePlayer->youtubeUrl = youtubePlayer->videoUrl = path;
        youtubePlayer->Play();
        return;
    }
    std::string error;
    if (!engine::File::CreateFolders(std::filesystem::path(path).parent_path().string(), &error))
        engine::Debug::LogWarning("videos folder not created: " + error);
    if (alertPanel) alertPanel->Loading(true, false);
    download_ = std::make_shared<Download>();
    download_->path = path;
    download_->task =
        cloud::Storage::DefaultInstance().GetReferenceFromUrl(link).GetFileAsync(path);
}

void YoutubePlayerCustomTouch::Update() {
    if (Input::GetKeyDown(KeyCode::Escape) && !leaving_)
        isPlayingVideoFromHome ? QuitToHomeBtn() : QuitBtn();
    if (!download_ || !download_->task.IsCompleted()) return;
    // Moving the pointer out empties `download_`, so a finished download is handled once and not
    // again on the next frame.
    auto done = std::move(download_);
    if (alertPanel) alertPanel->Loading(false);
    if (!done->task.IsCompletedSuccessfully()) {
        Video_Error_Behaviour("the video could not be downloaded: " + done->task.Error().message);
        return;
    }
    youtubePlayer->youtubeUrl = youtubePlayer->videoUrl = done->path;
    youtubePlayer->Play();
}

void YoutubePlayerCustomTouch::Video_Over_Behaviour() {
    Show(LevelFinishedPanel, true);
    Show(retryBtn, true);
    if (levelMapGameName.empty()) return;
    AppendOnce(Constants::LEVEL_REACHED, levelMapGameName, levelMapGameName);
    AppendOnce(Constants::VIDEO_SAVED_KEY, levelMapGameName,
               Constants::CONTENT_VIDEO_PREFIX + levelMapGameName);
}

void YoutubePlayerCustomTouch::Video_Error_Behaviour(std::string error) {
    Debug::LogError("video \"" + myVideoName + "\" cannot play: " + error);
    // The scene has no message of its own: the child gets the way back, not a black screen.
    Show(LevelFinishedPanel, true);
    Show(retryBtn, false);
}

void YoutubePlayerCustomTouch::Retry_Btn() {
    if (eventTrigger)
        eventTrigger(Event_Names::VIDEO_REPLAY, Event_Names::EVENT_PARAM_VIDEO_REF,
                     levelMapGameName);
    Show(LevelFinishedPanel, false);
    if (!youtubePlayer) return;
    youtubePlayer->SetTime(0);
    youtubePlayer->SetFrame(0);
    youtubePlayer->Play();
}

void YoutubePlayerCustomTouch::QuitBtn() {
    LoadScene(Constants::SCENE_MAP_SCENE);
}

void YoutubePlayerCustomTouch::QuitToHomeBtn() {
    LoadScene(Constants::SCENE_MAIN_MENU);
}

void YoutubePlayerCustomTouch::LoadScene(std::string sceneName_Path) {
    // The flag is not cleared again, so further presses during the load start no second one.
    if (leaving_) return;
    leaving_ = true;
    if (youtubePlayer) youtubePlayer->Pause();
    if (alertPanel) alertPanel->Loading(true, false);
    StartCoroutine(HeldActivationLoad(std::move(sceneName_Path)));
}

}  // namespace rubo
