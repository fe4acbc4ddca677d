#include "scenes/gallery/gallery_scene.h"

#include "content/scroll_snap_new.h"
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

void BuildGalleryScene(Scene&) {
    BeginScene(ScreenOrientation::LandscapeLeft, Color{0.35f, 0.55f, 0.85f, 1});
    AlertPanel* alert = BuildAlertPanel();
    AddDeviceCheck(alert);

    GameObject* musicGo = GameObject::Create("Music");
    auto* music = musicGo->AddComponent<AudioSource>();
    music->clip = LoadSound("music_loop");
    music->loop = true;
    music->volume = Constants::MUSIC_VOLUME_UP;

    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080}, 0);
    Transform* root = canvas->transform();
    Image* sky = ui::MakeImage(root, "Sky", Pic("bg_sky"), {0, 0}, {1920, 1080}, false);
    sky->raycastTarget = false;
    ui::Stretch(sky->rectTransform());

    GameObject* handlerGo = GameObject::Create("UIHandler");
    auto* handler = handlerGo->AddComponent<UIHandler>();
    handler->alertPanel = alert;
    handler->musicPlayer = music;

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
    Back_Key* key = AddBackKey(alert);
    key->onBack.AddPersistentListener(handler, &UIHandler::Open_Main_Menu);

    Button* sound =
        ui::MakeButton(root, "AudioBtn", Pic("button_sound_on"), {-850, 440}, {120, 120});
    sound->onClick.AddPersistentListener(handler, &UIHandler::AudioBtn);
    handler->audioImg = sound->gameObject()->GetComponent<Image>();
    handler->audioOnSprite = Pic("button_sound_on");
    handler->audioOffSprite = Pic("button_sound_off");
}

void RegisterGalleryScenes() {
    SceneManager::AddToBuild(
        {Constants::SCENE_GALLERY, "Assets/Scenes/5-Gallery.unity", BuildGalleryScene});
}

}  // namespace rubo::scenes
