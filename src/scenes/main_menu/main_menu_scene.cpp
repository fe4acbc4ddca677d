#include "scenes/main_menu/main_menu_scene.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "accounts/account.h"
#include "content/scroll_snap_new.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "platform/engine/ui/ui_all.h"
#include "profile/user_profile_avatar.h"
#include "scenes/gallery/content_areas.h"
#include "scenes/templates/alert_panel_template.h"
#include "scenes/templates/mascot_template.h"
#include "scenes/templates/scene_basics.h"
#include "scenes/templates/tutorial_template.h"
#include "shell/back_key.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"
#include "shell/sounds.h"
#include "shell/ui/bg_decorator_manager.h"
#include "shell/ui/main_menu_trigger.h"
#include "shell/ui/tutorial_handler.h"
#include "shell/ui/ui_handler.h"
#include "shell/ui_sounds.h"

namespace rubo::scenes {

using namespace engine;

namespace {

const Color kInk = kLabelInk;
const Color kWhite = Color::white();

// A round picture button with a caption under it.
Button* IconButton(ui::Parent parent, const std::string& name, const std::string& picture,
                   const std::string& caption, Vector2 pos, float size) {
    // The caption hangs under the button as its child and scales with it. For size 220 the text
    // size is 52.8 and the 484 by 70 box is centred at y -144, so its top edge meets the picture's
    // bottom edge at -110. An empty caption creates no label at all.
    Button* b = ui::MakeButton(parent, name, Pic(picture), pos, {size, size});
    if (!caption.empty())
        Label(b->gameObject(), "Caption", caption, size * 0.24f, {0, -size * 0.5f - 34},
              {size * 2.2f, 70});
    return b;
}

// The canvas animator: the small settings menu opens and closes.
std::shared_ptr<AnimatorController> CanvasController() {
    // The clips find the menu by the object name "SettingsMenu" under the canvas, so renaming the
    // object in BuildMainMenuScene means renaming it here too. The menu is switched on at time 0,
    // because growing an inactive object would show nothing.
    auto expand = std::make_shared<AnimationClip>(Constants::ANIM_SETTINGS_EXPEND, 0.25f);
    expand->Active("SettingsMenu", {{0, true}});
    expand->Scale("SettingsMenu", {{0, 0.0f}, {0.25f, 1.0f}}, Interpolation::EaseInOut);
    // Collapsing switches the menu off only at 0.2 seconds, when the scale has reached zero.
    // Switching it off earlier would hide the shrinking.
    auto collapse = std::make_shared<AnimationClip>(Constants::ANIM_SETTINGS_COLLAPSE, 0.2f);
    collapse->Scale("SettingsMenu", {{0, 1.0f}, {0.2f, 0.0f}}, Interpolation::EaseInOut);
    collapse->Active("SettingsMenu", {{0.2f, false}});
    auto c = std::make_shared<AnimatorController>();
    // Idle carries no clip, so it leaves the menu as it was built: inactive and at scale zero.
    c->AddState("Idle");
    c->AddState(Constants::ANIM_SETTINGS_EXPEND, expand);
    c->AddState(Constants::ANIM_SETTINGS_COLLAPSE, collapse);
    return c;
}

void BuildWelcome(GameObject* section) {
    const std::string name = Account::GetInstance().user.name;
    Label(section, "Title", name.empty() ? "أهلًا بك يا بطل!" : "أهلًا بك يا " + name + "!", 84,
          {120, 130}, {1200, 140});
    Label(section, "Hint", "اسحب الشاشة لتكتشف القصص والفيديوهات والألعاب", 50, {120, -10},
          {1200, 100})
        ->gameObject()
        ->AddComponent<Spoken_Instruction>()
        ->clip = LoadSound("hint_swipe");
    // Both ways, up and down, the way the sections are paged.
    GameObject* arrows = ui::MakeObject(section, "Arrows", {120, -150}, {400, 110});
    ui::MakeImage(arrows, "Up", Pic("arrow_up"), {-60, 0}, {100, 100})->raycastTarget = false;
    ui::MakeImage(arrows, "Down", Pic("arrow_down"), {60, 0}, {100, 100})->raycastTarget = false;
}

// The handler must already exist, as the buttons keep it as the target of their listeners. The map
// button passes an empty caption because the title beside it already names it.
void BuildHome(GameObject* section, UIHandler* handler) {
    Button* map = IconButton(section, "MapBtn", "button_map", "", {520, 10}, 300);
    map->onClick.AddPersistentListener(handler, &UIHandler::Open_Map_Scene);
    Label(section, "Title", "خريطة المراحل", 72, {0, 90}, {640, 120});
    Label(section, "Hint", "العب المراحل واجمع النجوم", 48, {0, -40}, {640, 100});
    Button* ar = IconButton(section, "ArBtn", "button_ar", "الواقع المعزّز", {0, -185}, 120);
    ar->onClick.AddPersistentListener(handler, &UIHandler::Open_Ar_Scene);
    Button* gallery =
        IconButton(section, "GalleryBtn", "button_gallery", "المعرض", {-560, 30}, 220);
    gallery->onClick.AddPersistentListener(handler, &UIHandler::Open_Gallery);
}

// Only what this menu already offers is promised: the sections, the map, the profile badge and
// the sound switch.
const std::vector<TutorialPage> kTutorial = {
    {"rubo_emoji", "مرحبًا! أنا روبو، صديقك في رحلة التعلّم.", "tutorial_hello"},
    {"star_filled", "اسحب الشاشة لترى القصص والفيديوهات والألعاب.", "tutorial_swipe"},
    {"button_map", "اضغط على الخريطة لتلعب المراحل وتجمع النجوم.", "tutorial_map",
     "Canvas/Footer/Tab_Home"},
    {"trophy", "اضغط على صورتك في الأعلى لترى جوائزك وتُلبس روبو.", "tutorial_profile",
     "Canvas/ProfileBtn"},
    {"button_sound_on", "اضغط على زر الصوت لتشغيل الموسيقى أو إيقافها. هيّا نبدأ!", "tutorial_sound",
     "Canvas/AudioBtn"},
};

// Soft light dots on a transparent background, five by three cells: the vector tile that
// drifts over the camera's colour, drawn about as large as it shows. A tile that repeats a
// few times is scrolled by its coordinates, not resampled.
std::shared_ptr<Texture2D> DotsPattern() {
    std::shared_ptr<Texture2D> tex = Assets::LoadTexture("menu_dots");
    if (tex) tex->wrapMode = TextureWrapMode::Repeat;
    return tex;
}

// The moving 3D background: a patterned quad behind the menu, lit by a turning light, over a
// camera background that fades from colour to colour.
void BuildBackground(GameObject* camGo, Camera* cam) {
    GameObject* quad = GameObject::Create("Background");
    quad->transform()->SetLocalPosition({0, 0, 5});
    quad->transform()->SetLocalScale({20, 12, 1});
    auto* rend = quad->AddComponent<MeshRenderer>(PrimitiveType::Quad);
    rend->texture = DotsPattern();
    rend->color = Color{1, 1, 1, 0.35f};  // the dots are opaque in the tile
    GameObject* lightGo = GameObject::Create("Directional Light");
    lightGo->transform()->SetLocalEulerAngles({30, 0, 0});
    auto* light = lightGo->AddComponent<Light>();
    light->intensity = 0.8f;
    auto* bg = camGo->AddComponent<BG_Decorator_Manager>();
    bg->cam = cam;
    bg->bg_Cube_Rend = rend;
    bg->directionalLight = light;
    bg->bgColorsPack = {Color{0.53f, 0.81f, 0.98f, 1}, Color{0.55f, 0.85f, 0.72f, 1},
                        Color{0.99f, 0.78f, 0.6f, 1}, Color{0.78f, 0.7f, 0.95f, 1}};
    bg->autoSwitchColor = true;
    bg->colorsSwitchingTimer = 8;
    bg->siwtchingBGSpeed = 2;
    bg->movingBGSpeed = 0.05f;
}

}  // namespace

void BuildMainMenuScene(Scene&) {
    // The background decorator colours the camera from its own pack.
    Camera* cam = BeginScene(ScreenOrientation::LandscapeLeft, Color{0.19f, 0.30f, 0.47f, 1});
    GameObject* camGo = cam->gameObject();
    camGo->transform()->SetLocalPosition({0, 0, -10});
    BuildBackground(camGo, cam);

    AlertPanel* alert = BuildAlertPanel();
    AddDeviceCheck(alert);
    AddExitOnBackKey(alert);

    AudioSource* music = AddMenuMusic();

    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080}, 0);
    Transform* root = canvas->transform();
    auto* canvasAnim = canvas->gameObject()->AddComponent<Animator>(CanvasController());

    GameObject* handlerGo = GameObject::Create("UIHandler");
    auto* handler = handlerGo->AddComponent<UIHandler>();
    handler->alertPanel = alert;
    handler->canvasAnim = canvasAnim;
    handler->musicPlayer = music;
    handler->avatarColors = {Color{1.0f, 0.78f, 0.35f, 1}, Color{0.55f, 0.85f, 0.6f, 1}};

    Image* grass = ui::MakeImage(root, "Ground", Pic("bg_grass"), {0, -470}, {1920, 140}, false);
    grass->raycastTarget = false;
    grass->gameObject()->rectTransform()->anchorMin = {0, 0};
    grass->gameObject()->rectTransform()->anchorMax = {1, 0};
    grass->gameObject()->rectTransform()->pivot = {0.5f, 0};
    grass->gameObject()->rectTransform()->anchoredPosition = {0, 0};
    grass->gameObject()->rectTransform()->sizeDelta = {0, 140};

    // The content areas: stories, home, videos and games, paged up and down.
    ContentAreas areas = BuildContentAreas(root, alert);
    BuildWelcome(areas.welcome);
    BuildHome(areas.home, handler);
    handlerGo->AddComponent<MainMenu_Trigger>()->scrollSnap = areas.pager;

    // Top bar: the child's badge and stars on the right, the sound switch and the small
    // settings menu on the left.
    GameObject* badge = ui::MakeObject(root, "ProfileBtn", {820, 425}, {190, 190});
    Image* badgeBg = badge->AddComponent<Image>(Pic("panel_white"));
    Button* profileBtn = badge->AddComponent<Button>();
    profileBtn->targetGraphic = badgeBg;
    profileBtn->onClick.AddPersistentListener(handler, &UIHandler::Open_Profile_Menu);
    SpriteResolver* resolver = MakeAvatarHead(badge, {0, 18}, 140);
    Text* badgeName = Label(badge, "Name", "", 34, {0, -72}, {190, 50});
    auto* avatar = badge->AddComponent<User_Profile_Avatar>();
    avatar->profileName = badgeName;
    avatar->avatarBGImg = badgeBg;
    avatar->headSpriteResolver = resolver;
    handler->userProfileAvatar = avatar;

    Image* starsBox = ui::MakeImage(root, "Stars", Pic("chip"), {520, 440}, {340, 110}, false);
    starsBox->raycastTarget = false;
    ui::MakeImage(starsBox, "Star", Pic("star_filled"), {115, 0}, {86, 86})->raycastTarget = false;
    // Digits read left to right: collected / total.
    handler->collectedStarsAmountTxt = Label(starsBox, "Collected", "0", 52, {-100, 0}, {100, 90});
    Label(starsBox, "Slash", "/", 52, {-40, 0}, {40, 90});
    handler->totalStarsAmountTxt = Label(starsBox, "Total", "0", 52, {20, 0}, {100, 90});

    Button* settings = IconButton(root, "SettingsBtn", "button_settings", "", {-850, 440}, 120);
    settings->onClick.AddPersistentListener(handler, &UIHandler::SettingsBtn);
    Button* sound = IconButton(root, "AudioBtn", "button_sound_on", "", {-700, 440}, 120);
    sound->onClick.AddPersistentListener(handler, &UIHandler::AudioBtn);
    handler->audioImg = sound->gameObject()->GetComponent<Image>();
    handler->audioOnSprite = Pic("button_sound_on");
    handler->audioOffSprite = Pic("button_sound_off");

    // The mascot greets from the corner left of the footer, dressed as the child chose, below
    // the sections so that it covers no card or label.
    // Its idle bob is ambient motion: the window may draw it at a lower rate.
    Rubo* mascot = BuildMascot(root, "Rubo", {-858, -418}, 184);
    for (Image* layer : mascot->gameObject()->GetComponentsInChildren<Image>(true))
        layer->ambientMotion = true;

    // The small settings menu.
    GameObject* menu = ui::MakeObject(root, "SettingsMenu", {-640, 230}, {520, 300});
    ui::MakeImage(menu, "Card", Pic("panel_white"), {0, 0}, {520, 300}, false);
    Button* parents = IconButton(menu, "ParentsBtn", "lock", "للأولياء", {-120, 30}, 130);
    parents->onClick.AddPersistentListener(handler, &UIHandler::Open_Settings);
    Button* replay = IconButton(menu, "ReplayTutorialBtn", "button_retry", "الشرح", {110, 30}, 130);
    Button* close = IconButton(menu, "CloseBtn", "button_close", "", {230, 120}, 70);
    close->onClick.AddPersistentListener(handler, &UIHandler::ExitSettingsBtn);
    menu->AddComponent<Back_Closable>()->onClose.AddPersistentListener(handler,
                                                                       &UIHandler::ExitSettingsBtn);
    menu->transform()->SetLocalScale({0, 0, 1});
    menu->SetActive(false);

    Tutorial_Handler* tutorial = BuildTutorial(music, kTutorial);
    replay->onClick.AddPersistentListener(tutorial, &Tutorial_Handler::Replay_Tutorial_Btn);
}

}  // namespace rubo::scenes
