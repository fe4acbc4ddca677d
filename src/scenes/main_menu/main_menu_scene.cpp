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
#include "scenes/templates/alert_panel_template.h"
#include "scenes/templates/mascot_template.h"
#include "scenes/templates/scene_basics.h"
#include "scenes/templates/tutorial_template.h"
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

const Color kInk{0.16f, 0.2f, 0.33f, 1};
const Color kWhite = Color::white();

std::shared_ptr<Sprite> Pic(const std::string& name) {
    return Assets::LoadSprite(name);
}

Text* Label(ui::Parent parent, const std::string& name, const std::string& text, float size,
            Vector2 pos, Vector2 box, Color color = kInk) {
    Text* t = ui::MakeText(parent, name, text, size, pos, box, color);
    t->raycastTarget = false;
    return t;
}

// A round picture button with a caption under it.
Button* IconButton(ui::Parent parent, const std::string& name, const std::string& picture,
                   const std::string& caption, Vector2 pos, float size) {
    Button* b = ui::MakeButton(parent, name, Pic(picture), pos, {size, size});
    if (!caption.empty())
        Label(b->gameObject(), "Caption", caption, size * 0.24f, {0, -size * 0.5f - 34},
              {size * 2.2f, 70});
    return b;
}

// The canvas animator: the small settings menu opens and closes.
std::shared_ptr<AnimatorController> CanvasController() {
    auto expand = std::make_shared<AnimationClip>(Constants::ANIM_SETTINGS_EXPEND, 0.25f);
    expand->Active("SettingsMenu", {{0, true}});
    expand->Scale("SettingsMenu", {{0, 0.0f}, {0.25f, 1.0f}}, Interpolation::EaseInOut);
    auto collapse = std::make_shared<AnimationClip>(Constants::ANIM_SETTINGS_COLLAPSE, 0.2f);
    collapse->Scale("SettingsMenu", {{0, 1.0f}, {0.2f, 0.0f}}, Interpolation::EaseInOut);
    collapse->Active("SettingsMenu", {{0.2f, false}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    c->AddState(Constants::ANIM_SETTINGS_EXPEND, expand);
    c->AddState(Constants::ANIM_SETTINGS_COLLAPSE, collapse);
    return c;
}

struct Entry {
    const char* picture;
    const char* title;
};

struct Section {
    const char* name;
    const char* tab;
    const char* title;
    Color tint;
    std::array<Entry, 3> entries;
};

// Sections of the pager by index; index 4 is the games area.
const std::array<Section, 5> kSections = {{
    {"Welcome", "أهلًا", "", {1, 0.97f, 0.88f, 0.9f}, {}},
    {"Stories",
     "القصص",
     "القصص",
     {0.99f, 0.89f, 0.93f, 0.92f},
     {{{"animal_cat", "القطة الذكية"},
       {"animal_lion", "الأسد الشجاع"},
       {"animal_elephant", "الفيل الصغير"}}}},
    {"Home", "الخريطة", "", {0.9f, 0.97f, 0.88f, 0.92f}, {}},
    {"Videos",
     "الفيديوهات",
     "الفيديوهات",
     {0.89f, 0.94f, 1, 0.92f},
     {{{"animal_bird", "أغنية العصافير"},
       {"animal_fish", "عالم البحار"},
       {"animal_camel", "رحلة الصحراء"}}}},
    {"Games",
     "الألعاب",
     "الألعاب",
     {1, 0.93f, 0.85f, 0.92f},
     {{{"entry_letters", "الحروف"}, {"fruit_apple", "الأرقام"}, {"animal_dog", "الذاكرة"}}}},
}};

GameObject* SectionCard(Transform* content, const Section& s) {
    GameObject* go = ui::MakeObject(content, s.name);
    Image* card = ui::MakeImage(go, "Card", Pic("panel_white"), {0, 0}, {1680, 600}, false);
    card->color = s.tint;
    card->raycastTarget = false;
    if (*s.title) Label(go, "Title", s.title, 72, {0, 220}, {1200, 120});
    return go;
}

// A row of objects in the layout direction (the first on the right), centred in its box.
GameObject* Row(ui::Parent parent, const std::string& name, Vector2 pos, Vector2 box,
                float spacing) {
    GameObject* row = ui::MakeObject(parent, name, pos, box);
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    return row;
}

void FillEntries(GameObject* section, const Section& s, UIHandler* handler) {
    GameObject* row = Row(section, "Entries", {0, -30}, {1500, 360}, 80);
    for (int i = 0; i < 3; ++i) {
        const Entry& e = s.entries[static_cast<size_t>(i)];
        // The card picture has the button's own size, so its border stays round and thin.
        Button* b = ui::MakeButton(row, std::string("Entry") + std::to_string(i), Pic("card_entry"),
                                   {}, {340, 360});
        b->onClick.AddPersistentListener(handler, &UIHandler::Display_Soon_Msg);
        Image* pic = ui::MakeImage(b->gameObject(), "Picture", Pic(e.picture), {0, 45}, {180, 180});
        pic->raycastTarget = false;
        Label(b->gameObject(), "Title", e.title, 42, {0, -112}, {300, 70});
    }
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
    // Both ways, in the order written: a right-to-left line would turn them to face each other.
    Label(section, "Arrows", "⬅️  ➡️", 70, {120, -150}, {400, 110})->rightToLeft = false;
}

void BuildHome(GameObject* section, UIHandler* handler) {
    Button* map = IconButton(section, "MapBtn", "button_map", "", {260, 10}, 300);
    map->onClick.AddPersistentListener(handler, &UIHandler::Open_Map_Scene);
    Label(section, "Title", "خريطة المراحل", 72, {-300, 90}, {700, 120});
    Label(section, "Hint", "العب المراحل واجمع النجوم", 48, {-300, -40}, {700, 100});
    Button* ar = IconButton(section, "ArBtn", "button_ar", "الواقع المعزّز", {-300, -185}, 120);
    ar->onClick.AddPersistentListener(handler, &UIHandler::Open_Ar_Scene);
}

// Highlights the footer tab of the section shown.
class Footer_Tabs : public Behaviour {
public:
    std::vector<Ref<Image>> tabs;
    Ref<ScrollSnap_New> pager;
    void LateUpdate() override {
        if (!pager) return;
        const int current = pager->CurrentIndex();
        for (size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i])
                tabs[i]->color = static_cast<int>(i) == current ? Color{1, 0.7f, 0.15f, 1}
                                                                : Color{1, 1, 1, 0.85f};
    }
};

// Only what this menu already offers is promised.
const std::vector<TutorialPage> kTutorial = {
    {"rubo_emoji", "مرحبًا! أنا روبو، صديقك في رحلة التعلّم.", "tutorial_hello"},
    {"star_filled", "اسحب الشاشة لترى القصص والفيديوهات والألعاب.", "tutorial_swipe"},
    {"button_sound_on", "اضغط على زر الصوت لتشغيل الموسيقى أو إيقافها. هيّا نبدأ!",
     "tutorial_sound"},
};

// Soft light dots on a transparent background, five by three cells of 32 pixels: the pattern
// that drifts over the camera's colour. Small on purpose: a scrolled texture is resampled
// every frame.
std::shared_ptr<Texture2D> DotsPattern() {
    constexpr int kCell = 32, kColumns = 5, kRows = 3;
    auto tex = std::make_shared<Texture2D>(kCell * kColumns, kCell * kRows);
    tex->wrapMode = TextureWrapMode::Repeat;
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x) {
            const int cx = x / kCell, cy = y / kCell;
            const float r = (cx + cy) % 2 == 0 ? 7.0f : 4.0f;
            const float dist = std::hypot(static_cast<float>(x % kCell) - kCell / 2.0f,
                                          static_cast<float>(y % kCell) - kCell / 2.0f);
            if (dist < r)
                tex->SetPixel(x, y, Color{1, 1, 1, 0.35f * std::min(1.0f, (r - dist) / 2)});
        }
    tex->Apply();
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

    GameObject* musicGo = GameObject::Create("Music");
    auto* music = musicGo->AddComponent<AudioSource>();
    music->clip = LoadSound("music_loop");
    music->loop = true;
    music->volume = Constants::MUSIC_VOLUME_UP;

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

    // The pager of sections.
    GameObject* pagerGo = ui::MakeObject(root, "Sections", {0, 10}, {1920, 640});
    pagerGo->AddComponent<RectMask2D>();
    Image* hit = pagerGo->AddComponent<Image>();
    hit->color = Color::clear();  // takes the drags between the entries
    GameObject* content = ui::MakeObject(pagerGo, "Content");
    std::vector<GameObject*> sections;
    for (const Section& s : kSections) sections.push_back(SectionCard(content->transform(), s));
    BuildWelcome(sections[0]);
    FillEntries(sections[1], kSections[1], handler);
    BuildHome(sections[2], handler);
    FillEntries(sections[3], kSections[3], handler);
    FillEntries(sections[4], kSections[4], handler);
    auto* pager = pagerGo->AddComponent<ScrollSnap_New>();
    pager->content = content->rectTransform();
    pager->startingIndex = 0;
    handlerGo->AddComponent<MainMenu_Trigger>()->scrollSnap = pager;

    // Footer: one tab per section, the first on the right.
    GameObject* footer = Row(root, "Footer", {0, -430}, {1500, 110}, 30);
    auto* tabs = footer->AddComponent<Footer_Tabs>();
    tabs->pager = pager;
    for (size_t i = 0; i < kSections.size(); ++i) {
        Button* tab = ui::MakeButton(footer, std::string("Tab_") + kSections[i].name,
                                     kSections[i].tab, {}, {270, 96}, Color::white(), 40);
        tab->onClick.AddPersistentListener(pager, &ScrollSnap_New::SnapToIndex,
                                           static_cast<int>(i));
        Image* tabImg = tab->gameObject()->GetComponent<Image>();
        tabImg->sprite = Pic("chip");
        tabs->tabs.push_back(tabImg);
    }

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

    // The mascot greets from the corner, dressed as the child chose.
    // Its idle bob is ambient motion: the window may draw it at a lower rate.
    Rubo* mascot = BuildMascot(root, "Rubo", {-760, -250}, 300);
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
    menu->transform()->SetLocalScale({0, 0, 1});
    menu->SetActive(false);

    Tutorial_Handler* tutorial = BuildTutorial(music, kTutorial);
    replay->onClick.AddPersistentListener(tutorial, &Tutorial_Handler::Replay_Tutorial_Btn);
}

}  // namespace rubo::scenes
