#include "accounts/account.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/camera.h"
#include "platform/engine/ui/ui_all.h"
#include "profile/user_profile_avatar.h"
#include "profile/user_profile_avatar_manager.h"
#include "scenes/startup/startup_scenes.h"
#include "scenes/templates/alert_panel_template.h"
#include "scenes/templates/scene_basics.h"
#include "shell/scene_flow.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo::scenes {

using namespace engine;

namespace {

const Color kInk{0.16f, 0.2f, 0.33f, 1};

Prefab MakeProfileCard() {
    Prefab card = Prefab::Create("ProfileCard", true);
    GameObject* root = card.root();
    root->rectTransform()->sizeDelta = {360, 440};
    Image* bg = root->AddComponent<Image>(Assets::LoadSprite("panel_white"));
    Button* button = root->AddComponent<Button>();
    button->targetGraphic = bg;
    Image* head =
        ui::MakeImage(root, "Head", Assets::LoadSprite("rubo_happy"), {0, 50}, {260, 260});
    head->raycastTarget = false;
    auto* resolver = head->gameObject()->AddComponent<SpriteResolver>();
    Text* name = ui::MakeText(root, "Name", "", 48, {0, -150}, {330, 90}, kInk);
    name->raycastTarget = false;
    auto* avatar = root->AddComponent<User_Profile_Avatar>();
    avatar->profileName = name;
    avatar->avatarBGImg = bg;
    avatar->headSpriteResolver = resolver;
    return card;
}

Prefab MakeAddProfileButton() {
    Prefab add = Prefab::Create("AddProfile", true);
    GameObject* root = add.root();
    root->rectTransform()->sizeDelta = {360, 440};
    Image* bg = root->AddComponent<Image>(Assets::LoadSprite("panel_white"));
    bg->color = Color{0.85f, 0.92f, 1, 1};
    root->AddComponent<Button>()->targetGraphic = bg;
    ui::MakeText(root, "Plus", "+", 160, {0, 40}, {300, 220}, Color{0.18f, 0.62f, 0.95f, 1})
        ->raycastTarget = false;
    ui::MakeText(root, "Label", "إضافة طفل", 44, {0, -150}, {330, 90}, kInk)->raycastTarget = false;
    return add;
}

}  // namespace

void BuildAuthScene(Scene&) {
    BeginScene(ScreenOrientation::Portrait, Color{0.55f, 0.8f, 1, 1});

    AlertPanel* alert = BuildAlertPanel({{1080, 1920}, 50});
    AddExitOnBackKey(alert);

    Canvas* canvas = ui::MakeCanvas("Canvas", {1080, 1920});
    ui::MakeImage(canvas, "Background", Assets::LoadSprite("bg_sky"), {0, 0}, {1080, 1920}, false)
        ->gameObject()
        ->rectTransform()
        ->StretchToParent();
    ui::MakeImage(canvas, "Logo", Assets::LoadSprite("logo_small"), {0, 760}, {520, 230});

    // The sign-in pages: until the sign-in providers and the registration wizard are in the
    // app, the page says so plainly.
    GameObject* authPage = ui::MakeObject(canvas, "AuthenticationPage", {0, 0}, {960, 1100});
    ui::MakeImage(authPage, "Card", Assets::LoadSprite("panel_white"), {0, 0}, {960, 1100}, false);
    ui::MakeImage(authPage, "Rubo", Assets::LoadSprite("rubo"), {0, 300}, {380, 380});
    ui::MakeText(authPage, "Title", "مرحبا بك في روبو", 64, {0, 20}, {880, 120}, kInk);
    ui::MakeText(
        authPage, "Message",
        "تسجيل دخول الأولياء وإنشاء حساب جديد سيكونان متاحين في النسخة القادمة من التطبيق.", 44,
        {0, -200}, {860, 260}, kInk);
    authPage->SetActive(false);

    GameObject* profiles = ui::MakeObject(canvas, "ProfilesPanel", {0, -60}, {1000, 1200});
    ui::MakeText(profiles, "Title", "من سيلعب اليوم؟", 66, {0, 440}, {900, 130}, kInk)
        ->gameObject()
        ->AddComponent<Spoken_Instruction>()
        ->clip = LoadSound("who_plays");
    GameObject* list = ui::MakeObject(profiles, "ProfileList", {0, 0}, {980, 460});
    auto* layout = list->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 60;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    profiles->SetActive(false);

    GameObject* chooserGo = GameObject::Create("ProfileChooser");
    GameObject* accountGo = GameObject::Create("Account");
    auto* account = accountGo->AddComponent<Account>();
    auto* chooser = chooserGo->AddComponent<User_Profile_Avatar_Manager>();
    chooser->avatarColors = {Color{1.0f, 0.78f, 0.35f, 1}, Color{0.55f, 0.85f, 0.6f, 1}};
    chooser->avatarProfile = MakeProfileCard();
    chooser->AddProfileBtn = MakeAddProfileButton();
    chooser->AuthenticationPage = authPage;
    chooser->profileCatalogTransformContainer = list->transform();
    chooser->profilesPanel = profiles;
    chooser->account = account;
    chooser->alertPanel = alert;
    chooserGo->AddComponent<Profile_Trigger>()->userProfileManager = chooser;
    account->alertPanel = alert;
    account->profileMan = chooser;
}

}  // namespace rubo::scenes
