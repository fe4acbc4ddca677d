// The small behaviours on the video player's controls: the progress bar (shows the position,
// seeks where it is pressed or dragged; time runs from the start edge of the layout
// direction, the right on the app's right-to-left canvases), the pause icon, the video's own
// title, and the platform logo that opens its page in the browser.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/rendering/text_mesh.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/kits/video_stream/video_stream_player.h"

namespace rubo {

class VideoProgressBar : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler {
public:
    engine::Ref<kits::VideoStreamPlayer> player;
    // Filled from the layout's start edge (fillOrigin 0) as the video plays.
    engine::Ref<engine::Image> fill;

    void Update() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;

    // The fraction of the video at a screen point over the bar (0 at its start edge, where the
    // fill begins).
    float FractionAt(engine::Vector2 screen) const;
};

class PauseIcon : public engine::Behaviour {
public:
    engine::Ref<kits::VideoStreamPlayer> p;
    engine::Ref<engine::GameObject> playImage, pauseImage;
    void FixedUpdate() override;
};

// The play/pause button of the player: toggles its pause.
class VideoPauseButton : public engine::Behaviour {
public:
    engine::Ref<kits::VideoStreamPlayer> player;
    void Toggle();
};

// Shows the video's own title (its container's tag) in a 3D text and, when the caller handed
// the player no title (`YoutubePlayerCustomTouch::myVideoName` empty), in the scene's title.
class LoadVideoTitleToText : public engine::Behaviour {
public:
    engine::Ref<engine::TextMesh> textMesh;
    engine::Ref<engine::Text> text;
    engine::Ref<kits::VideoStreamPlayer> player;
    void Update() override;
    void SetVideoTitle();
};

class YoutubeLogo : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    std::string youtubeurl;
    void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace rubo
