/*
 * Assembles the video screen in code and registers its builder under the scene's name. The stream
 * player is made first, because the title loader, the pause button, its icon, the progress bar and
 * the controller all hold a pointer to it. Picture and sound leave the player through the image
 * and the audio source assigned to it. The retry, home and map buttons report to the controller,
 * while pause goes through its own toggler.
 */
#include "scenes/video/video_scene.h"

#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/kits/video_stream/video_stream_player.h"
#include "scenes/templates/alert_panel_template.h"
#include "scenes/templates/scene_basics.h"
#include "shell/constants.h"
#include "video/video_controls.h"
#include "video/youtube_player_custom_touch.h"

namespace rubo::scenes {

using namespace engine;
using namespace engine::ui;

namespace {

// Used for both the camera and the canvas background, so the margins around the picture keep one
// tone.
const Color kDark{0.07f, 0.08f, 0.12f, 1};

Button* Icon(Parent parent, const std::string& name, const std::string& sprite, Vector2 position,
             float size = 140) {
    return MakeButton(parent, name, Assets::LoadSprite(sprite), position, {size, size});
}

}  // namespace

void BuildVideoScene(Scene&) {
    BeginScene(ScreenOrientation::LandscapeLeft, kDark);
    AlertPanel* alert = BuildAlertPanel();

    GameObject* playerObject = GameObject::Create("YoutubePlayer");
    auto* sound = playerObject->AddComponent<AudioSource>();
    // The player is given this source for its sound, so the source must not start by itself with
    // the scene.
    sound->playOnAwake = false;
    auto* player = playerObject->AddComponent<kits::VideoStreamPlayer>();
    player->audioPlayer = sound;

    Canvas* canvas = MakeCanvas("Canvas", {1920, 1080});
    MakePanel(canvas, "Background", kDark);
    // 844 is 1500 x 9/16 (843.75) rounded up. Centred at y = 10, the picture ends at 432, just
    // under the title box, which begins at 445.
    Image* screen = MakeImage(canvas, "VideoScreen", Color::white(), {0, 10}, {1500, 844});
    // A video of another shape keeps its proportions inside the box instead of being stretched to
    // it.
    screen->preserveAspect = true;
    player->screen = screen;

    Text* title = MakeText(canvas, "VideoTitleTxt", "", 52, {0, 490}, {1400, 90}, Color::white());
    // A caller without a title (a map node) shows the one the video carries: the catalog's
    // title, which the content tool writes into the video file.
    auto* ownTitle = title->gameObject()->AddComponent<LoadVideoTitleToText>();
    ownTitle->text = title;
    ownTitle->player = player;

    // The control bar: pause on the right, the progress bar running right to left.
    GameObject* bar = MakeObject(canvas, "Controls", {0, -470}, {1800, 120});
    Button* pause = Icon(bar, "PauseBtn", "button_pause", {820, 0}, 110);
    auto* toggler = pause->gameObject()->AddComponent<VideoPauseButton>();
    toggler->player = player;
    pause->onClick.AddPersistentListener(toggler, &VideoPauseButton::Toggle);
    auto* icon = pause->gameObject()->AddComponent<PauseIcon>();
    icon->p = player;
    icon->playImage =
        MakeImage(pause, "PlayImage", Assets::LoadSprite("button_play"), {}, {110, 110})
            ->gameObject();
    icon->pauseImage =
        MakeImage(pause, "PauseImage", Assets::LoadSprite("button_pause"), {}, {110, 110})
            ->gameObject();
    // Centred at -60 and 1560 wide, the track runs from -840 to 720, which leaves 45 units before
    // the pause button's edge at 765 (820 - 55).
    Image* track = MakeImage(bar, "ProgressBar", Color{1, 1, 1, 0.3f}, {-60, 0}, {1560, 28});
    Image* fill = MakeImage(track, "Fill", Color{0.94f, 0.33f, 0.31f, 1}, {}, {1560, 28});
    // fillAmount has an effect only in the Filled type: the image keeps the track's full size and
    // a share of it is drawn, so 0.25 shows 390 of the 1560 units.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;  // the start edge of the canvas's direction: the right
    fill->fillAmount = 0;
    // The fill lies over the track, so it lets touches through to the object that carries
    // VideoProgressBar.
    fill->raycastTarget = false;
    auto* progress = track->gameObject()->AddComponent<VideoProgressBar>();
    progress->player = player;
    progress->fill = fill;

    auto* controller = GameObject::Create("VideoManager")->AddComponent<YoutubePlayerCustomTouch>();
    controller->alertPanel = alert;
    controller->youtubePlayer = player;
    controller->videoTitleTxt = title;

    // Return buttons beside the picture (the first pair) and on the finished panel.
    Button* home1 = Icon(canvas, "ReturnToHomeBtn1", "button_home", {850, 460}, 120);
    Button* map1 = Icon(canvas, "ReturnToMapBtn1", "button_map", {700, 460}, 120);
    // Added to the canvas after the picture, the bar and the first pair of buttons, so it is drawn
    // over them.
    Image* finished = MakePanel(canvas, "LevelFinishedPanel", Color{0, 0, 0, 0.75f});
    // The mascot cheers the finished video.
    Image* cheer =
        MakeImage(finished, "Icon", Assets::LoadSprite("rubo_cheering"), {0, 250}, {300, 300});
    cheer->raycastTarget = false;
    // Without this the row below would place the mascot as one more item beside the buttons.
    cheer->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    // The panel's buttons in a centred row (right to left), closing up over the hidden ones.
    auto* row = finished->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Three buttons take 3 x 180 + 2 x 70 = 680 units; with one hidden the row shrinks to 430 and
    // stays centred.
    row->spacing = 70;
    row->childAlignment = TextAnchor::MiddleCenter;
    // The buttons keep their own 180 size, and spare width is not shared out between them, so the
    // gaps stay at 70.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    // The order of creation is the order in the row: map at the right, then retry, then home. The
    // positions are left empty because the layout group sets them.
    Button* map2 = Icon(finished, "ReturnToMapBtn2", "button_map", {}, 180);
    Button* retry = Icon(finished, "RetryBtn", "button_retry", {}, 180);
    Button* home2 = Icon(finished, "ReturnToHomeBtn2", "button_home", {}, 180);
    retry->onClick.AddPersistentListener(controller, &YoutubePlayerCustomTouch::Retry_Btn);
    // Both buttons of a pair share one handler, so leaving works the same during the video and
    // after it.
    for (Button* b : {home1, home2})
        b->onClick.AddPersistentListener(controller, &YoutubePlayerCustomTouch::QuitToHomeBtn);
    for (Button* b : {map1, map2})
        b->onClick.AddPersistentListener(controller, &YoutubePlayerCustomTouch::QuitBtn);
    controller->returnToHomeBtn1 = home1->gameObject();
    controller->returnToHomeBtn2 = home2->gameObject();
    controller->returnToMapBtn1 = map1->gameObject();
    controller->returnToMapBtn2 = map2->gameObject();
    controller->retryBtn = retry->gameObject();
    controller->LevelFinishedPanel = finished->gameObject();
    // Hidden only once its children are built and wired; the controller reaches it through the
    // reference stored above.
    finished->gameObject()->SetActive(false);
}

void RegisterVideoScenes() {
    SceneManager::AddToBuild({Constants::SCENE_MAIN_VIDEO_SCENE,
                              "Assets/Scenes/3-Main_Video_Scene.unity", BuildVideoScene});
}

}  // namespace rubo::scenes
