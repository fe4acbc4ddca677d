/*
 * Builds the portrait scene where a parent signs in and a child profile is chosen, and connects
 * its parts by plain pointers. The canvas holds two inactive siblings, the wizard's page host and
 * the profile panel, while the providers, the account and the profile chooser live on objects of
 * their own. Objects are created first and linked afterwards, because several of them point at
 * each other. A page is known by its index, which has to mean the same in the animator, in the
 * wizard's page list and in the back key loop.
 */
#include "accounts/account.h"
#include "accounts/apple_authentication.h"
#include "accounts/authentication_ui_interaction.h"
#include "accounts/authentification_handler.h"
#include "accounts/facebook_authentication.h"
#include "accounts/fire_base_initializer.h"
#include "accounts/gmail_authentication.h"
#include "accounts/phone_authentication.h"
#include "accounts/user_ip_info.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/ui/ui_all.h"
#include "profile/user_profile_avatar.h"
#include "profile/user_profile_avatar_manager.h"
#include "scenes/startup/auth_pages.h"
#include "scenes/startup/startup_scenes.h"
#include "scenes/templates/alert_panel_template.h"
#include "scenes/templates/mascot_template.h"
#include "scenes/templates/scene_basics.h"
#include "shell/back_key.h"
#include "shell/scene_flow.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo::scenes {

using namespace engine;

namespace {

// Same value as `auth::kInk` in auth_widgets.h, which is not included here; change both to keep
// the text colour alike across the scene.
const Color kInk{0.16f, 0.2f, 0.33f, 1};

// Builds a template, not a card in the scene: the chooser receives it as `avatarProfile`. The
// avatar component is given the card's own name text, background and head resolver, so a new part
// that varies by profile has to be linked here too.
Prefab MakeProfileCard() {
    Prefab card = Prefab::Create("ProfileCard", true);
    GameObject* root = card.root();
    root->rectTransform()->sizeDelta = {360, 440};
    Image* bg = root->AddComponent<Image>(Assets::LoadSprite("panel_white"));
    Button* button = root->AddComponent<Button>();
    button->targetGraphic = bg;
    SpriteResolver* resolver = MakeAvatarHead(root, {0, 50}, 260);
    Text* name = ui::MakeText(root, "Name", "", 48, {0, -150}, {330, 90}, kInk);
    name->raycastTarget = false;
    auto* avatar = root->AddComponent<User_Profile_Avatar>();
    avatar->profileName = name;
    avatar->avatarBGImg = bg;
    avatar->headSpriteResolver = resolver;
    return card;
}

// Has the same 360x440 size as the profile card, so both line up in one row. The two texts take no
// raycasts, which leaves the background as the button's target for taps.
Prefab MakeAddProfileButton() {
    Prefab add = Prefab::Create("AddProfile", true);
    GameObject* root = add.root();
    root->rectTransform()->sizeDelta = {360, 440};
    Image* bg = root->AddComponent<Image>(Assets::LoadSprite("panel_white"));
    bg->color = Color{0.85f, 0.92f, 1, 1};
    root->AddComponent<Button>()->targetGraphic = bg;
    ui::MakeText(root, "Plus", "+", 160, {0, 40}, {300, 220}, Color{0.08f, 0.4f, 0.75f, 1})
        ->raycastTarget = false;
    ui::MakeText(root, "Label", "إضافة طفل", 44, {0, -150}, {330, 90}, kInk)->raycastTarget = false;
    return add;
}

// "PageIndex" plays the entry of the page it names.
std::shared_ptr<AnimatorController> PageController(const std::vector<std::string>& pages) {
    // For each name, adds a state that can be entered from any other once "PageIndex" equals its
    // position. With the scene's list, "SignInPage" is at 1, so value 1 enters "Page1", which
    // scales that object from 0.94 to 1 in 0.2 seconds. The clip finds its target by name, so an
    // entry must match the name of the page object under the animator.
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("PageIndex", AnimatorController::ParameterType::Int);
    c->AddState("Idle");
    for (size_t i = 0; i < pages.size(); ++i) {
        auto clip = std::make_shared<AnimationClip>("enter " + pages[i], 0.2f);
        clip->Scale(pages[i], {{0, 0.94f}, {0.2f, 1.0f}}, Interpolation::EaseInOut);
        const std::string state = "Page" + std::to_string(i);
        c->AddState(state, clip);
        c->AddAnyStateTransition(
            state, {{"PageIndex", AnimatorCondition::Mode::Equals, static_cast<float>(i)}});
    }
    return c;
}

}  // namespace

void BuildAuthScene(Scene&) {
    BeginScene(ScreenOrientation::Portrait, Color{0.55f, 0.8f, 1, 1});

    // Created first because the back key handling, the wizard, the chooser, the account and most
    // providers all receive this one panel.
    AlertPanel* alert = BuildAlertPanel({{1080, 1920}, 50});
    AddExitOnBackKey(alert);

    Canvas* canvas = ui::MakeCanvas("Canvas", {1080, 1920});
    ui::MakeImage(canvas, "Background", Assets::LoadSprite("bg_sky"), {0, 0}, {1080, 1920}, false)
        ->gameObject()
        ->rectTransform()
        ->StretchToParent();
    ui::MakeImage(canvas, "Logo", Assets::LoadSprite("logo_small"), {0, 760}, {520, 230});

    // The sign-in pages: the wizard and the providers it offers.
    GameObject* authPage = ui::MakeObject(canvas, "AuthenticationPage", {0, 0}, {1080, 1920});
    // Stays inactive for the whole build; nothing in this function turns it on again. The chooser
    // gets it below as `AuthenticationPage`.
    authPage->SetActive(false);
    // A separate object from the page host, so hiding the pages does not deactivate the providers.
    GameObject* signIn = GameObject::Create("SignIn");
    signIn->AddComponent<FireBase_Initializer>();
    signIn->AddComponent<User_IP_Info>();
    auth::SignInProviders providers;
    providers.google = signIn->AddComponent<Gmail_Authentication>();
    providers.facebook = signIn->AddComponent<Facebook_Authentication>();
    providers.apple = signIn->AddComponent<Apple_Authentication>();
    providers.email = signIn->AddComponent<Authentification_Handler>();
    providers.phone = signIn->AddComponent<Phone_Authentication>();
    // Must exist before the pages, since their builders bind buttons to it and store widgets in
    // it.
    auto* wizard = authPage->AddComponent<Authentication_UI_Interaction>();
    const std::vector<std::string> pageNames = {"WelcomePage", "SignInPage",    "ParentPage",
                                                "ChildPage",   "ChildNextPage", "MascotPage",
                                                "EndPage"};
    wizard->myAnim = authPage->AddComponent<Animator>(PageController(pageNames));
    // The order must match `pageNames`, or the entry animation would scale a different page from
    // the one shown. First and last place matter as well: with seven pages, the back key loop
    // below covers indices 1 to 5 and leaves out the welcome and end pages.
    wizard->pages = {auth::BuildWelcomePage(authPage, wizard),
                     auth::BuildSignInPage(authPage, wizard, providers),
                     auth::BuildParentPage(authPage, wizard),
                     auth::BuildChildPage(authPage, wizard),
                     auth::BuildChildNextPage(authPage, wizard),
                     auth::BuildMascotPage(authPage, wizard),
                     auth::BuildEndPage(authPage, wizard)};
    wizard->pages[0]->SetActive(true);
    // The back key on a page after the welcome goes to the page before, as the page's own
    // back button does; from the welcome page, and from the last page, it asks to leave.
    for (size_t i = 1; i + 1 < wizard->pages.size(); ++i)
        wizard->pages[i]->AddComponent<Back_Closable>()->onClose.AddPersistentListener(
            wizard, &Authentication_UI_Interaction::PreviousBtn);
    Image* rubo = ui::MakeImage(authPage, "Rubo", Assets::LoadSprite("rubo"), {0, 160}, {520, 520});
    rubo->raycastTarget = false;
    rubo->gameObject()->SetActive(false);
    wizard->rubo = rubo->gameObject();
    wizard->voicePlayer = authPage->AddComponent<AudioSource>();
    wizard->mascotGreeting = LoadSound("rubo_greeting");
    // The wizard and the phone provider point at each other, so these links can only be made once
    // both exist. Apple's provider also gets the wizard.
    wizard->phoneAuth = providers.phone;
    wizard->alertPanel = alert;
    providers.phone->authUIInteraction = wizard;
    providers.apple->uiInteraction = wizard;

    GameObject* profiles = ui::MakeObject(canvas, "ProfilesPanel", {0, -60}, {1000, 1200});
    ui::MakeText(profiles, "Title", "من سيلعب اليوم؟", 66, {0, 440}, {900, 130}, kInk)
        ->gameObject()
        ->AddComponent<Spoken_Instruction>()
        ->clip = LoadSound("who_plays");
    GameObject* list = ui::MakeObject(profiles, "ProfileList", {0, 0}, {980, 460});
    auto* layout = list->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 60;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // The group only places the cards and does not resize them, so they keep their own width. Two
    // cards of 360 with the gap of 60 take 780 of the list's 980.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    profiles->SetActive(false);

    // Account and chooser refer to each other, so both are created before either is filled in.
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
    account->uiInteractionScript = wizard;
    wizard->accountHandler = account;
    wizard->profilesPanel = profiles;
    // The account is made after the providers, hence these late links. All five need it to be set;
    // the phone provider gets no alert panel here, only the wizard and the account.
    providers.google->accountMan = account;
    providers.google->alertPanel = alert;
    providers.facebook->accountMan = account;
    providers.facebook->alertPanel = alert;
    providers.apple->accountMan = account;
    providers.apple->alertPanel = alert;
    providers.email->accountMan = account;
    providers.email->alertPanel = alert;
    providers.phone->accountMan = account;
}

}  // namespace rubo::scenes
