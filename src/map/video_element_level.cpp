/*
 * Passes one video to the player scene through static fields, which outlive the scene change and
 * so are filled before the load; when that scene is not registered, it logs a warning and the
 * current scene stays open.
 */
#include "map/video_element_level.h"

#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/ui/ui_handler.h"

namespace rubo {

void Video_Element_Level::Load_Youtube_Player_Scene() {
    YoutubePlayerCustomTouch::myVideoUrl = videoUrl;
    YoutubePlayerCustomTouch::levelMapGameName = myLevelName;
    YoutubePlayerCustomTouch::myVideoName = videoName;
    YoutubePlayerCustomTouch::isPlayingVideoFromHome = false;
    if (!engine::SceneManager::FindDefinition(Constants::SCENE_MAIN_VIDEO_SCENE)) {
        engine::Debug::LogWarning("video " + myLevelName +
                                  ": the video player is not in this build");
        return;
    }
    engine::SceneManager::LoadScene(Constants::SCENE_MAIN_VIDEO_SCENE);
}

}  // namespace rubo
