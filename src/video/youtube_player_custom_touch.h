// The video scene's hand-over: what its controller plays next, set by the caller (a gallery
// video item or a map video node) before "3-Main_Video_Scene" loads. The scene's controller
// behaviour joins this class with the video player.
#pragma once

#include <string>

namespace rubo {

class YoutubePlayerCustomTouch {
public:
    static inline std::string myVideoUrl;        // the stream link
    static inline std::string myVideoName;       // the title to show
    static inline std::string levelMapGameName;  // the map node's level id; set only by the map
    static inline bool isPlayingVideoFromHome = false;  // true from the gallery, false from the map
};

}  // namespace rubo
