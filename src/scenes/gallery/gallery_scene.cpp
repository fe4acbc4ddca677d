/*
 * Assembles the gallery: the shared content areas opened on the home section, a back button, a
 * sound button, a camera button and an album of captured pictures on a canvas above the rest. The
 * alert panel is built first because the device check, the UI handler, the content areas and the
 * back key take it. Button presses go through persistent listeners to UIHandler, the screenshot
 * component or the album. The album starts hidden, and its grid is filled when it is opened.
 */
#include "scenes/gallery/gallery_scene.h"

#include "content/screenshots.h"
#include "content/scroll_snap_new.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/ui_all.h"
#include "scenes/gallery/content_areas.h"
#include "scenes/templates/alert_panel_template.h"
#include "scenes/templates/scene_basics.h"
#include "shell/back_key.h"
#include "shell/constants.h"
#include "shell/sounds.h"
#include "shell/ui/ui_handler.h"
#include "shell/ui_sounds.h"

namespace rubo::scenes {

using namespace engine;

namespace {

// The album of the child's captures, a panel over the gallery: a grid of pictures, one shown
// large with arrows to page, saving to the device's photo gallery with a tick.
ScreenshotPreview* BuildAlbum(Transform* parent) {
    Image* panel = ui::MakePanel(parent, "AlbumPanel", Color{0.1f, 0.14f, 0.25f, 0.96f});
    GameObject* go = panel->gameObject();
    Label(go, "Title", "صوري", 64, {0, 440}, {800, 100}, Color::white());
    ScrollRect* scroll = ui::MakeScrollView(go, "Album", {0, -40}, {1700, 800}, false, true);
    auto* grid = scroll->content->gameObject()->AddComponent<GridLayoutGroup>();
    // Four cells fit in a row: 4 x 384 + 3 x 24 = 1608 of the 1700 available. The cells have the
    // same 16:9 shape as the large picture, 1440 x 810.
    grid->cellSize = {384, 216};
    grid->spacing = {24, 24};
    // Fills each row from the right, to suit the Arabic reading direction.
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    // Lets the content grow with its rows: nine pictures make three rows, 696 high, and fit the
    // 800 view, while thirteen make four rows, 936 high, and scroll.
    scroll->content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    // Looked up again by this name further down, so the name and the Find call must change
    // together.
    Label(go, "NoPhotos", "لا توجد صور بعد، اضغط زر الكاميرا لتلتقط صورة", 48, {0, 0}, {1400, 120},
          Color::white());
    Image* large =
        ui::MakeImage(go, "LargePicture", std::shared_ptr<Sprite>(), {0, -20}, {1440, 810});
    GameObject* arrows = ui::MakeObject(go, "Arrows", {0, 0}, {1920, 1080});
    // Next is on the left and previous on the right, following right-to-left paging. Both use one
    // picture, which is mirrored for the right-hand button by a negative x scale.
    Button* next = ui::MakeButton(arrows, "NextBtn", Pic("button_next"), {-860, 0}, {120, 120});
    Button* prev = ui::MakeButton(arrows, "PrevBtn", Pic("button_next"), {860, 0}, {120, 120});
    prev->transform()->SetLocalScale({-1, 1, 1});
    // Save and the tick are children of the arrows object, so they appear and disappear together
    // with the paging buttons.
    Button* save = ui::MakeButton(arrows, "SaveBtn", Pic("button_download"), {0, -460}, {120, 120});
    Image* tick = ui::MakeImage(arrows, "Tick", Pic("tick"), {150, -460}, {100, 100});
    tick->raycastTarget = false;
    tick->gameObject()->SetActive(false);
    Button* back = ui::MakeButton(go, "ReturnBtn", Pic("button_back"), {}, {130, 130});
    ui::PlaceBackButton(back->gameObject()->rectTransform(), {130, 130});

    Button* cell = ui::MakeButton(go, "PhotoTemplate", std::shared_ptr<Sprite>(), {}, {384, 216});
    cell->gameObject()->SetActive(false);

    auto tickClip = std::make_shared<AnimationClip>("TickAnimation", 1.2f);
    // The clip addresses its target by the name "Tick", relative to the object that carries the
    // Animator. The Animator therefore goes on arrows, the tick's parent, and renaming the tick
    // would break the animation.
    tickClip->Active("Tick", {{0, true}, {1.2f, false}});
    // Pops from 0.2 up to 1.2 at 0.3 seconds and settles at 1.0 by 0.5; the Active track hides the
    // tick again at 1.2.
    tickClip->Scale("Tick", {{0, 0.2f}, {0.3f, 1.2f}, {0.5f, 1.0f}}, Interpolation::EaseInOut);
    auto controller = std::make_shared<AnimatorController>();
    // A state without a clip, in which the tick is left alone.
    controller->AddState("Idle");
    controller->AddState("TickAnimation", tickClip);

    auto* album = go->AddComponent<ScreenshotPreview>();
    album->photoPrefab = cell->gameObject();
    album->arrows = arrows;
    album->noPhotosGO = go->transform()->Find("NoPhotos")->gameObject();
    album->albumTransform = scroll->content->gameObject()->transform();
    album->canvas = large;
    album->canvAnim = arrows->AddComponent<Animator>(controller);
    album->albumPanel = go;
    next->onClick.AddPersistentListener(album, &ScreenshotPreview::NextPicture);
    prev->onClick.AddPersistentListener(album, &ScreenshotPreview::PreviousPicture);
    save->onClick.AddPersistentListener(album, &ScreenshotPreview::SaveOnDeviceBtn);
    back->onClick.AddPersistentListener(album, &ScreenshotPreview::ReturnBtn);
    large->gameObject()->SetActive(false);
    arrows->SetActive(false);
    // Hides the whole album, but the large picture and the arrows were switched off separately as
    // well, so that opening the panel shows the grid without them.
    go->SetActive(false);
    return album;
}

// Opens the album afresh, with the captures taken since it was last open.
class Album_Opener : public Behaviour {
public:
    Ref<ScreenshotPreview> album;
    void Open() {
        if (!album) return;
        // The panel was built inactive, so it is switched on before its grid is generated.
        album->gameObject()->SetActive(true);
        album->GenerateAlbumPhotos();
    }
};

}  // namespace

void BuildGalleryScene(Scene&) {
    BeginScene(ScreenOrientation::LandscapeLeft, Color{0.35f, 0.55f, 0.85f, 1});
    AlertPanel* alert = BuildAlertPanel();
    AddDeviceCheck(alert);

    AudioSource* music = AddMenuMusic();

    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080}, 0);
    Transform* root = canvas->transform();
    Image* sky = ui::MakeImage(root, "Sky", Pic("bg_sky"), {0, 0}, {1920, 1080}, false);
    sky->raycastTarget = false;
    ui::Stretch(sky->rectTransform());

    GameObject* handlerGo = GameObject::Create("UIHandler");
    auto* handler = handlerGo->AddComponent<UIHandler>();
    handler->alertPanel = alert;
    handler->musicPlayer = music;

    // Starts on home instead of the default welcome section. The returned welcome and home
    // sections are empty until the labels below are added.
    ContentAreas areas = BuildContentAreas(root, alert, ScrollSnap_New::HOME_SECTION);
    Label(areas.welcome, "Title", "معرض روبو", 84, {0, 120}, {1200, 140});
    Label(areas.welcome, "Hint", "اسحب الشاشة لتكتشف القصص والفيديوهات والألعاب", 50, {0, -20},
          {1500, 100})
        ->gameObject()
        ->AddComponent<Spoken_Instruction>()
        ->clip = LoadSound("hint_swipe");
    Label(areas.home, "Title", "كل ما في روبو في مكان واحد", 72, {0, 60}, {1400, 120});
    Label(areas.home, "Hint", "القصص للأعلى، الفيديوهات والألعاب للأسفل", 48, {0, -70},
          {1400, 100});

    Button* back = ui::MakeButton(root, "BackBtn", Pic("button_back"), {}, {130, 130});
    ui::PlaceBackButton(back->gameObject()->rectTransform(), {130, 130});
    back->onClick.AddPersistentListener(handler, &UIHandler::Open_Main_Menu);
    // The back key leads to the same place as the back button; a change to one listener should be
    // made to the other.
    Back_Key* key = AddBackKey(alert);
    key->onBack.AddPersistentListener(handler, &UIHandler::Open_Main_Menu);

    // The camera captures the gallery without its own buttons.
    Button* camera =
        ui::MakeButton(root, "CameraBtn", Pic("button_gallery"), {-700, 440}, {120, 120});
    // Not on the button: hiding the button would stop the capture.
    auto* shooter = handlerGo->AddComponent<TakeScreenshot>();
    camera->onClick.AddPersistentListener(shooter, &TakeScreenshot::TakeAShot);

    // Order 20 puts the album above the main canvas at 0 and the previews at 10.
    Canvas* albumCanvas = ui::MakeCanvas("AlbumCanvas", {1920, 1080}, 20);
    auto* opener = areas.welcome->AddComponent<Album_Opener>();
    opener->album = BuildAlbum(albumCanvas->transform());
    Button* albumBtn = ui::MakeButton(areas.welcome, "AlbumBtn", "صوري", {0, -170}, {320, 110},
                                      Color::white(), 48);
    albumBtn->onClick.AddPersistentListener(opener, &Album_Opener::Open);

    Button* sound =
        ui::MakeButton(root, "AudioBtn", Pic("button_sound_on"), {-850, 440}, {120, 120});
    sound->onClick.AddPersistentListener(handler, &UIHandler::AudioBtn);
    // The handler gets the button's own image and both sprites, so that it can show whether the
    // sound is on or off.
    handler->audioImg = sound->gameObject()->GetComponent<Image>();
    handler->audioOnSprite = Pic("button_sound_on");
    handler->audioOffSprite = Pic("button_sound_off");
    // Set at the end, when the three buttons exist. Another button laid over the gallery has to be
    // listed here too, or it will appear in the captures.
    shooter->gameObjectsToDisableBeforeShutting = {camera->gameObject(), sound->gameObject(),
                                                   back->gameObject()};
}

void RegisterGalleryScenes() {
    SceneManager::AddToBuild(
        {Constants::SCENE_GALLERY, "Assets/Scenes/5-Gallery.unity", BuildGalleryScene});
}

}  // namespace rubo::scenes
