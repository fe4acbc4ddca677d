// A video node of the level map (and the holder of the introduction video): hands its link,
// level id and title to the video player and opens it.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace rubo {

class AlertPanel;

// What the video player plays next; it reads these when its scene starts.
struct YoutubePlayerCustomTouch {
    static inline std::string myVideoUrl, levelMapGameName, myVideoName;
    // False when the video was started from the map: the player then records the level and
    // returns to the map.
    static inline bool isPlayingVideoFromHome = false;
};

class Video_Element_Level : public engine::Behaviour {
public:
    // Says "coming soon" when this build has no video player.
    engine::Ref<AlertPanel> alertPanel;
    std::string myLevelName;
    std::string videoUrl;
    std::string videoName;

    void Load_Youtube_Player_Scene();
};

}  // namespace rubo
