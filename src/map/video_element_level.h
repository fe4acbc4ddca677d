// A video node of the level map (and the holder of the introduction video): hands its link,
// level id and title to the video player and opens it.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "video/youtube_player_custom_touch.h"

namespace rubo {

class AlertPanel;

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
