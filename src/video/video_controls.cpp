/*
 * Keeps the controls in step with the video player by polling it, and turns touches into seeks,
 * pause toggles or a browser page. Position and titles are read in Update and the pause icon in
 * FixedUpdate. Presses and drags share FractionAt, so both seek alike.
 */
#include "video/video_controls.h"

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "video/youtube_player_custom_touch.h"

namespace rubo {

using namespace engine;

void VideoProgressBar::Update() {
    if (fill && player) fill->fillAmount = player->progress();
}

float VideoProgressBar::FractionAt(Vector2 screen) const {
    RectTransform* area = gameObject()->rectTransform();
    if (!area) return 0;
    Vector3 local = area->InverseTransformPoint({screen.x, screen.y, 0});
    Rect r = area->rect();
    // With r.x = -200, a width of 400 and local.x = 100, this is 300 / 400 = 0.75, returned as
    // 0.25 on a right-to-left canvas. Points past the ends clamp to 0 or 1.
    const float fromLeft = Mathf::Clamp01(r.width > 0 ? (local.x - r.x) / r.width : 0);
    // Measured from the edge where the fill starts: the start of the layout direction.
    return IsRightToLeft(gameObject()) ? 1 - fromLeft : fromLeft;
}

void VideoProgressBar::OnPointerDown(PointerEventData& data) {
    if (player) player->SeekToFraction(FractionAt(data.position));
}

void VideoProgressBar::OnDrag(PointerEventData& data) {
    if (player) player->SeekToFraction(FractionAt(data.position));
}

void PauseIcon::FixedUpdate() {
    if (!p) return;
    const bool paused = p->pauseCalled;
    if (playImage) playImage->SetActive(paused);
    if (pauseImage) pauseImage->SetActive(!paused);
}

void VideoPauseButton::Toggle() {
    if (!player) return;
    if (player->isPlaying())
        player->Pause();
    else
        player->Play();
}

void LoadVideoTitleToText::Update() {
    SetVideoTitle();
}

void LoadVideoTitleToText::SetVideoTitle() {
    if (!player) return;
    // Comparing first avoids assigning an unchanged title every frame.
    if (textMesh && textMesh->text != player->title) textMesh->text = player->title;
    if (text && YoutubePlayerCustomTouch::myVideoName.empty() && text->text != player->title)
        text->text = player->title;
}

void YoutubeLogo::OnPointerDown(PointerEventData&) {
    if (!youtubeurl.empty()) Application::OpenURL(youtubeurl);
}

}  // namespace rubo
