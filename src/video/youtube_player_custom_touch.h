// "3-Main_Video_Scene"'s controller: plays the handed-over link on the video-stream kit, shows
// its title, offers the return buttons that fit where the video came from, and at the end
// shows the finished panel and records the level and the watched video. A link that does not
// open or a stream that fails shows the finished panel's return buttons, never a black screen.
//
// The hand-over fields are static: the caller (a gallery video item or a map video node) sets
// them before the scene loads, and they keep their values after it ends. Modules below the
// video player use only them.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ui/graphic.h"

namespace kits {
class VideoStreamPlayer;
}

namespace rubo {

class AlertPanel;

class YoutubePlayerCustomTouch : public engine::Behaviour {
public:
    static inline std::string myVideoUrl;               // the stream link
    static inline std::string myVideoName;              // the title to show
    static inline std::string levelMapGameName;         // the video's level id
    static inline bool isPlayingVideoFromHome = false;  // true from the gallery, false from the map

    engine::Ref<AlertPanel> alertPanel;
    engine::Ref<kits::VideoStreamPlayer> youtubePlayer;
    engine::Ref<engine::Text> videoTitleTxt;
    engine::Ref<engine::GameObject> returnToHomeBtn1, returnToHomeBtn2;
    engine::Ref<engine::GameObject> returnToMapBtn1, returnToMapBtn2;
    engine::Ref<engine::GameObject> LevelFinishedPanel;
    engine::Ref<engine::GameObject> retryBtn;  // hidden when the video could not play
    // Sends an analytics event with one text parameter; the cloud's analytics by default.
    std::function<void(const std::string& name, const std::string& parameter,
                       const std::string& value)>
        eventTrigger;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Video_Over_Behaviour();
    void Video_Error_Behaviour(std::string error);
    void Retry_Btn();
    void QuitBtn();
    void QuitToHomeBtn();
    void LoadScene(std::string sceneName_Path);

private:
    void StartDownload(const std::string& link);
    struct Download;
    std::shared_ptr<Download> download_;
    bool leaving_ = false;
};

// The storage URL of a link: "storage:<path>" is a path in the app's storage bucket; any
// other link is returned as it is.
std::string Storage_Url_Of(const std::string& link);
// A storage link ("gs://bucket/path" or "storage:<path>") is downloaded once into the data
// directory before it plays; this is where (a safe file name from the link's last part).
std::string Video_Cache_Path(const std::string& storageLink);

}  // namespace rubo
