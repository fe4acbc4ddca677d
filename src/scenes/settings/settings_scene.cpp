/*
 * Builds the portrait settings scene: a scrolling page of cards and action buttons, with hidden
 * panels over it for the child's data, feedback, contacts, credits and two confirmations. Small
 * helpers make the recurring pieces, and BuildSettingsScene places them and connects them to one
 * Settings_Manager, which holds the texts to fill in and receives the clicks. The child panel and
 * the sign-out confirmation are opened and closed by animation clips on the canvas, which find
 * them by object name. The other panels are handed to the manager as objects and opened or closed
 * through methods that take a bool.
 */
#include "scenes/settings/settings_scene.h"

#include "accounts/user_ip_info.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/application.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/camera.h"
#include "platform/engine/ui/ui_all.h"
#include "profile/sprite_resolver.h"
#include "profile/user_profile_avatar.h"
#include "scenes/templates/alert_panel_template.h"
#include "scenes/templates/scene_basics.h"
#include "shell/constants.h"
#include "shell/settings/settings_manager.h"

namespace rubo::scenes {

using namespace engine;
using ui::Parent;

namespace {

const Color kInk{0.16f, 0.2f, 0.33f, 1};
// Dark enough for 4.5:1: the soft ink on the page, white labels on the button colours.
const Color kSoftInk{0.3f, 0.34f, 0.42f, 1};
const Color kAccent{0.08f, 0.4f, 0.75f, 1};
const Color kDanger{0.78f, 0.16f, 0.16f, 1};
const Color kDim{0, 0, 0, 0.55f};

// The contact links and the credits: this build's own.
struct ContactLink {
    const char* name;
    const char* label;
    const char* icon;
    const char* url;
};
const ContactLink kContacts[] = {
    {"MailBtn", "راسلنا بالبريد", "button_feedback", "mailto:contact@rubo-learning.com"},
    {"WebBtn", "موقعنا", "globe", "https://rubo-learning.com"},
    {"FacebookBtn", "صفحتنا على فيسبوك", "button_contact", "https://www.facebook.com/RuboLearning"},
};
const char* kCredits =
    "روبو: تطبيق تعليمي للأطفال من 3 إلى 8 سنوات.\n"
    "الفكرة والتصميم والبرمجة: فريق روبو.\n"
    "الرسوم: رموز تعبيرية ملوّنة مفتوحة المصدر.\n"
    "الأصوات: مولّدة بالحاسوب، والقراءة بصوت عربي.";

// Labels ignore raycasts, so a text lying on a button or on the scrolling page does not take the
// tap or the drag meant for what is beneath it.
Text* Caption(Parent parent, const std::string& name, const std::string& text, float size,
              Vector2 at, Vector2 box, Color color = kInk,
              TextAlignment align = TextAlignment::Center) {
    Text* t = ui::MakeText(parent, name, text, size, at, box, color);
    t->alignment = align;
    t->raycastTarget = false;
    return t;
}

Image* Card(Parent parent, const std::string& name, Vector2 at, Vector2 size) {
    return ui::MakeImage(parent, name, Assets::LoadSprite("panel_white"), at, size, false);
}

// A wide coloured button with its caption and, on the right, its icon.
Button* WideButton(Parent parent, const std::string& name, const std::string& caption,
                   const std::string& icon, Vector2 at, Color background = kAccent) {
    // Size and font are fixed, so callers choose only place, texts and colour. The icon at x 340
    // reaches to 390, inside the button's right edge at 410.
    Button* b = ui::MakeButton(parent, name, caption, at, {820, 130}, background, 46);
    // MakeButton returns the button and not its label, so the label is looked up among the
    // children, inactive ones included, and skipped if there is none.
    if (auto* t = b->gameObject()->GetComponentInChildren<Text>(true)) t->color = Color::white();
    ui::MakeImage(b, "Icon", Assets::LoadSprite(icon), {340, 0}, {100, 100})->raycastTarget = false;
    return b;
}

// One line of the parent's data: the caption on the right, the value to its left.
Text* DataLine(Parent parent, const std::string& name, const std::string& caption, float y) {
    // Both texts are right-aligned: the caption starts at x 430 and the value at x 100, so the
    // values of lines stacked on one card form a straight column.
    Caption(parent, name + "Caption", caption, 42, {250, y}, {360, 80}, kSoftInk,
            TextAlignment::Right);
    // Only the value is returned, and it starts empty. The caption needs no later access.
    return Caption(parent, name, "", 44, {-160, y}, {520, 80}, kInk, TextAlignment::Right);
}

// A panel over the page: dimmed backdrop, a card, a title and a close button. Starts hidden.
GameObject* Overlay(Transform* parent, const std::string& name, const std::string& title,
                    Vector2 size) {
    Image* backdrop = ui::MakePanel(parent, name, kDim);
    GameObject* go = backdrop->gameObject();
    // The name "Card" is relied on: the title, CloseButton and the builder all find the card by
    // it. The title sits 90 below the card's top edge; for a height of 1680 that is 840 - 90 =
    // 750.
    Card(go, "Card", {0, 0}, size);
    Caption(go->transform()->Find("Card"), "Title", title, 58, {0, size.y / 2 - 90},
            {size.x - 220, 100});
    go->SetActive(false);
    return go;
}

// Works only on what Overlay returns, and needs the same size that was given there. For a 920 x
// 1680 card the centre is at (-460 + 70, 840 - 70) = (-390, 770), in the upper left corner with a
// margin of 22 around the 96-unit button. The caller adds the listener, because each panel closes
// through its own method.
Button* CloseButton(GameObject* overlay, Vector2 cardSize) {
    return ui::MakeButton(overlay->transform()->Find("Card"), "CloseBtn",
                          Assets::LoadSprite("button_close"),
                          {-cardSize.x / 2 + 70, cardSize.y / 2 - 70}, {96, 96});
}

// The answers of a confirmation: yes on the right in the danger colour, no on the left.
std::pair<Button*, Button*> Answers(Transform* card, const std::string& yesCaption, float y) {
    // The pair is always yes first, then no, and the callers unpack it in that order. Swapping it
    // would put the destructive action on the "no" button. Neither button has a listener yet.
    Button* yes = ui::MakeButton(card, "YesBtn", yesCaption, {200, y}, {300, 120}, kDanger, 46);
    Button* no = ui::MakeButton(card, "NoBtn", "لا", {-200, y}, {300, 120}, kAccent, 46);
    for (Button* b : {yes, no})
        if (auto* t = b->gameObject()->GetComponentInChildren<Text>(true))
            t->color = Color::white();
    return {yes, no};
}

// The profile button of the list: the child's card with the worn accessory and name.
Prefab MakeProfileButton() {
    Prefab p = Prefab::Create("ProfileBtn", true);
    GameObject* root = p.root();
    root->rectTransform()->sizeDelta = {260, 320};
    // The same image is the card's background, the button's target graphic and the avatar's
    // avatarBGImg, so tinting the avatar colours the button itself.
    Image* bg = root->AddComponent<Image>(Assets::LoadSprite("panel_white"));
    root->AddComponent<Button>()->targetGraphic = bg;
    Image* head =
        ui::MakeImage(root, "Head", Assets::LoadSprite("rubo_happy"), {0, 40}, {190, 190});
    head->raycastTarget = false;
    // The head shows a default picture from the start. The resolver sits on the same object as
    // that image so that it can replace the picture with the one for the worn accessory.
    auto* resolver = head->gameObject()->AddComponent<SpriteResolver>();
    Text* name = Caption(root, "Name", "", 40, {0, -115}, {240, 70});
    auto* avatar = root->AddComponent<User_Profile_Avatar>();
    avatar->profileName = name;
    avatar->avatarBGImg = bg;
    avatar->headSpriteResolver = resolver;
    return p;
}

// Has the same 260 x 320 size as a profile button, so it lines up with them in one row. It carries
// no User_Profile_Avatar, since it stands for no child.
Prefab MakeAddProfileButton() {
    Prefab p = Prefab::Create("AddProfile", true);
    GameObject* root = p.root();
    root->rectTransform()->sizeDelta = {260, 320};
    Image* bg = root->AddComponent<Image>(Assets::LoadSprite("panel_blue"));
    root->AddComponent<Button>()->targetGraphic = bg;
    Caption(root, "Plus", "+", 130, {0, 40}, {220, 180}, kAccent);
    Caption(root, "Label", "إضافة طفل", 38, {0, -115}, {240, 70});
    return p;
}

// The panel starts inactive, so the key at time 0 has to switch it on or the growth from 0 to full
// size over 0.25 seconds would not be seen. The path is relative to the object that carries the
// Animator.
std::shared_ptr<AnimationClip> Expand(const std::string& name, const std::string& path) {
    auto clip = std::make_shared<AnimationClip>(name, 0.25f);
    clip->Active(path, {{0, true}});
    clip->Scale(path, {{0, 0.0f}, {0.25f, 1.0f}}, Interpolation::EaseInOut);
    return clip;
}

// The reverse of Expand with one difference in order: the panel is switched off at 0.2 seconds,
// when the scale has reached 0. Switching it off at the start would hide the shrinking.
std::shared_ptr<AnimationClip> Collapse(const std::string& name, const std::string& path) {
    auto clip = std::make_shared<AnimationClip>(name, 0.2f);
    clip->Scale(path, {{0, 1.0f}, {0.2f, 0.0f}}, Interpolation::EaseInOut);
    clip->Active(path, {{0.2f, false}});
    return clip;
}

// The paths "ChildPanel" and "ConfirmationPanel" must equal the names given to Overlay in the
// builder, and both panels must stay direct children of the canvas. The manager is not given these
// two objects, so a renamed panel would no longer be reached by its clips. Each state shares its
// constant with its clip, and "Idle" has no clip and moves nothing.
std::shared_ptr<AnimatorController> CanvasController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    c->AddState(Constants::ANIM_CHILD_PANEL_EXPEND,
                Expand(Constants::ANIM_CHILD_PANEL_EXPEND, "ChildPanel"));
    c->AddState(Constants::ANIM_CHILD_PANEL_COLLAPSE,
                Collapse(Constants::ANIM_CHILD_PANEL_COLLAPSE, "ChildPanel"));
    c->AddState(
        Constants::ANIM_SETTINGS_DISCONNECT_CONFIRMATION_EXPEND,
        Expand(Constants::ANIM_SETTINGS_DISCONNECT_CONFIRMATION_EXPEND, "ConfirmationPanel"));
    c->AddState(
        Constants::ANIM_SETTINGS_DISCONNECT_CONFIRMATION_COLLAPSE,
        Collapse(Constants::ANIM_SETTINGS_DISCONNECT_CONFIRMATION_COLLAPSE, "ConfirmationPanel"));
    return c;
}

}  // namespace

// The manager is created before the buttons because their listeners need its pointer. The overlays
// are built after the page, so as later siblings of the canvas they are drawn on top of it.
void BuildSettingsScene(Scene&) {
    BeginScene(ScreenOrientation::Portrait, Color{0.55f, 0.8f, 1, 1});

    AlertPanel* alert = BuildAlertPanel({{1080, 1920}, 50});

    Canvas* canvas = ui::MakeCanvas("Canvas", {1080, 1920});
    Image* bg = ui::MakeImage(canvas, "Background", Assets::LoadSprite("bg_sky"), {0, 0},
                              {1080, 1920}, false);
    bg->raycastTarget = false;
    // Replaces the fixed 1080 x 1920 size, so the sky also fills a canvas with other proportions.
    bg->gameObject()->rectTransform()->StretchToParent();

    GameObject* managerGo = GameObject::Create("Settings_Manager");
    auto* m = managerGo->AddComponent<Settings_Manager>();
    m->alertPanel = alert;
    // The Animator goes on the canvas object because the clip paths start from there.
    m->canvasAnim = canvas->gameObject()->AddComponent<Animator>(CanvasController());

    Caption(canvas, "Title", "الإعدادات", 84, {0, 850}, {700, 130});
    Button* back = ui::MakeButton(canvas, "BackBtn", Assets::LoadSprite("button_back"), {430, 850},
                                  {140, 140});
    ui::PlaceBackButton(back->gameObject()->rectTransform(), {140, 140});
    back->onClick.AddPersistentListener(m, &Settings_Manager::Back_To_Main_Menu);

    // The page: one scrolling column of cards.
    const Vector2 pageSize{1000, 1640};
    ScrollRect* page = ui::MakeScrollView(canvas, "Page", {0, -90}, pageSize, false, true);
    m->parentContainerScroller = page;
    Transform* content = page->content.get();
    // The content is 2140 high in a viewport of 1640, so the page scrolls by 500. The height is
    // set by hand and has to grow when a card or a button is added.
    constexpr float kContentHeight = 2140;  // down to below the version line
    content->gameObject()->rectTransform()->sizeDelta = {pageSize.x, kContentHeight};
    // Turns a distance from the top of the page into a position measured from its centre: at(230)
    // gives 1070 - 230 = 840. The parent card, 440 high, then covers 10 to 450 from the top, and
    // the children's card at 730 covers 480 to 980.
    auto at = [](float yFromTop) { return Vector2{0, kContentHeight / 2 - yFromTop}; };

    Image* parentCard = Card(content, "ParentCard", at(230), {960, 440});
    Caption(parentCard, "Heading", "معلومات الوليّ", 54, {0, 160}, {800, 90});
    m->profileInfoName = DataLine(parentCard, "ParentName", "الاسم", 60);
    m->profileInfoBirthDate = DataLine(parentCard, "ParentBirthDate", "تاريخ الميلاد", -30);
    m->profileInfoAuthenticationType = DataLine(parentCard, "ParentSignIn", "طريقة الدخول", -120);
    Button* country = ui::MakeButton(parentCard, "CountryBtn", Assets::LoadSprite("globe"),
                                     {-390, 160}, {100, 100});
    // The globe is only the starting picture. The manager holds the button's own image, so
    // changing it changes what the button shows.
    m->langFlagImg = country->gameObject()->GetComponent<Image>();
    m->userIpInfo = managerGo->AddComponent<User_IP_Info>();
    country->onClick.AddPersistentListener(m, &Settings_Manager::Country_Btn);

    Image* childrenCard = Card(content, "ChildrenCard", at(730), {960, 500});
    Caption(childrenCard, "Heading", "الأطفال", 54, {0, 190}, {800, 90});
    GameObject* list = ui::MakeObject(childrenCard, "ProfileList", {0, -40}, {900, 340});
    // Three cards of 260 with two gaps of 50 take 880 of the 900 units, the "add" card included. A
    // fourth would need 1190 and run past the list.
    auto* layout = list->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 50;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    m->profileCatalogTransformContainer = list->transform();
    // Both are stored as prefabs and nothing is placed in the list here, so the row is empty until
    // the manager fills it.
    m->avatarProfile = MakeProfileButton();
    m->AddProfileBtn = MakeAddProfileButton();
    m->avatarColors = {Color{1.0f, 0.78f, 0.35f, 1}, Color{0.55f, 0.85f, 0.6f, 1}};

    // One row of the action list. Exactly one of the two method pointers is set in each row:
    // `open` for a panel method that takes a bool, `plain` for a method without arguments. With
    // both null, the loop would bind a null method.
    struct Action {
        const char* name;
        const char* caption;
        const char* icon;
        void (Settings_Manager::*open)(bool);
        void (Settings_Manager::*plain)();
        Color color;
    };
    const Action actions[] = {
        {"FeedBackBtn", "أرسل لنا رسالة", "button_feedback",
         &Settings_Manager::Open_Close_FeedBack_Panel, nullptr, kAccent},
        {"ContactsBtn", "اتصل بنا", "button_contact", &Settings_Manager::Open_Close_Contacts_Panel,
         nullptr, Color{0.0f, 0.47f, 0.42f, 1}},
        {"CreditsBtn", "فريق العمل", "button_credits", &Settings_Manager::Open_Close_Credits_Panel,
         nullptr, Color{0.55f, 0.43f, 0.39f, 1}},
        {"RateUsBtn", "قيّم التطبيق", "button_rate", nullptr, &Settings_Manager::Rate_Us_Btn,
         Color{0.72f, 0.36f, 0.0f, 1}},
        {"DisconnectBtn", "تسجيل الخروج", "button_signout", nullptr,
         &Settings_Manager::Disconnect_Btn, kDanger},
        {"RemoveAccountBtn", "حذف بيانات العائلة", "button_delete",
         &Settings_Manager::Open_Close_Removal_Panel, nullptr, kDanger},
    };
    // The first button reaches up to 1100 - 65 = 1035, below the children's card that ends at 980.
    // Steps of 160 with a button height of 130 leave gaps of 30.
    float y = 1100;
    for (const Action& a : actions) {
        Button* b = WideButton(content, a.name, a.caption, a.icon, at(y), a.color);
        // The true is bound to the click and means "open". The close buttons further down bind
        // false to the same methods.
        if (a.open)
            b->onClick.AddPersistentListener(m, a.open, true);
        else
            b->onClick.AddPersistentListener(m, a.plain);
        y += 160;
    }
    // After six buttons y is 1100 + 6 * 160 = 2060, so the line is centred at 2070 and ends at
    // 2105, within the page height of 2140. Another action would push it out unless kContentHeight
    // grows too.
    m->versionText = Caption(content, "Version", "", 38, at(y + 10), {800, 70}, kSoftInk);

    // The child panel: the chosen profile's button, its data, its progress and the change of
    // profile.
    const Vector2 childSize{920, 1680};
    // childSize goes to both Overlay and CloseButton, which keeps the button in the card's corner
    // if the size changes. The other panels do the same with theirs.
    GameObject* childPanel = Overlay(canvas->transform(), "ChildPanel", "معلومات الطفل", childSize);
    Transform* childCard = childPanel->transform()->Find("Card");
    // An empty holder of the same size as a profile button, for showing the chosen child's card.
    m->avatarBtnContainer =
        ui::MakeObject(childCard, "ChosenProfile", {0, 500}, {260, 320})->transform();
    m->childInfoName = DataLine(childCard, "ChildName", "الاسم", 280);
    m->childInfoBirthDate = DataLine(childCard, "ChildBirthDate", "تاريخ الميلاد", 200);
    m->childInfoGender = DataLine(childCard, "ChildGender", "الجنس", 120);
    Caption(childCard, "ProgressHeading", "تقدّم الطفل", 50, {0, 30}, {800, 80});
    // Pairs a caption with a member of the manager, so the loop below can create a line and store
    // its text in the right field. A further progress value needs only a row here and the field.
    struct Line {
        const char* name;
        const char* caption;
        Ref<Text> Settings_Manager::*text;
    };
    const Line progress[] = {
        {"ChildGames", "الألعاب", &Settings_Manager::childInfoGames},
        {"ChildStories", "القصص", &Settings_Manager::childInfoStories},
        {"ChildVideos", "الفيديوهات", &Settings_Manager::childInfoVideos},
        {"ChildQuizzes", "الاختبارات", &Settings_Manager::childInfoQuizzes},
        {"ChildStars", "النجوم", &Settings_Manager::childInfoStars},
        {"ChildWords", "كلمات القاموس", &Settings_Manager::childInfoWords},
        {"ChildRewards", "المكافآت", &Settings_Manager::childInfoRewards},
        {"ChildLastLevel", "آخر مرحلة", &Settings_Manager::childInfoLastLevel},
    };
    float lineY = -50;
    for (const Line& l : progress) {
        // The member pointer selects the field of `m` that receives the text. The eight lines run
        // from y -50 in steps of 76 down to -582, so the last one ends at -622, above the button
        // whose top is at -740 + 65 = -675.
        m->*l.text = DataLine(childCard, l.name, l.caption, lineY);
        lineY -= 76;
    }
    WideButton(childCard, "ChangeUserBtn", "العب بهذا الملف", "button_switch", {0, -740},
               Color{0.49f, 0.34f, 0.76f, 1})
        ->onClick.AddPersistentListener(m, &Settings_Manager::Change_User);
    CloseButton(childPanel, childSize)
        ->onClick.AddPersistentListener(m, &Settings_Manager::Close_Child_Info);

    // The feedback form.
    const Vector2 formSize{940, 1200};
    GameObject* form = Overlay(canvas->transform(), "FeedBackPanel", "أرسل لنا رسالة", formSize);
    Transform* formCard = form->transform()->Find("Card");
    Caption(formCard, "Hint", "نقرأ كل رسالة ونردّ عليك في أقرب وقت.", 38, {0, 380}, {820, 80},
            kSoftInk);
    m->feedBackNameTxt =
        ui::MakeInputField(formCard, "NameField", "الاسم", {0, 250}, {820, 110}, 42);
    m->feedBackPhoneNumberTxt =
        ui::MakeInputField(formCard, "PhoneField", "رقم الهاتف", {0, 110}, {820, 110}, 42);
    m->feedBackLetterTxt =
        ui::MakeInputField(formCard, "MessageField", "رسالتك", {0, -130}, {820, 320}, 42);
    // Caps the message at 1000 characters while typing. The name and phone fields get no limit
    // here.
    m->feedBackLetterTxt->characterLimit = 1000;
    // The three fields are recoloured after creation, through the image on each field's own
    // object; a field without one is skipped.
    for (InputField* f :
         {m->feedBackNameTxt.get(), m->feedBackPhoneNumberTxt.get(), m->feedBackLetterTxt.get()})
        if (auto* fieldBg = f->gameObject()->GetComponent<Image>())
            fieldBg->color = Color{0.92f, 0.95f, 0.99f, 1};
    WideButton(formCard, "SendBtn", "إرسال", "button_ok", {0, -420})
        ->onClick.AddPersistentListener(m, &Settings_Manager::Send_FeedBack_Btn);
    CloseButton(form, formSize)
        ->onClick.AddPersistentListener(m, &Settings_Manager::Open_Close_FeedBack_Panel, false);
    m->feedBackPanel = form;

    // Contacts.
    const Vector2 contactSize{920, 820};
    GameObject* contacts = Overlay(canvas->transform(), "ContactPanel", "اتصل بنا", contactSize);
    Transform* contactCard = contacts->transform()->Find("Card");
    // The rows lie at 150, -20 and -190. A fourth at -360 would end at -425, past the card's lower
    // edge at -410, so another contact needs a taller card.
    float cy = 150;
    for (const ContactLink& c : kContacts) {
        // The address is bound as a std::string, which gives the listener the argument as a string
        // object and not as a bare pointer.
        WideButton(contactCard, c.name, c.label, c.icon, {0, cy}, Color{0.15f, 0.65f, 0.6f, 1})
            ->onClick.AddPersistentListener(m, &Settings_Manager::Open_Url, std::string(c.url));
        cy -= 170;
    }
    CloseButton(contacts, contactSize)
        ->onClick.AddPersistentListener(m, &Settings_Manager::Open_Close_Contacts_Panel, false);
    m->contactPanel = contacts;

    // Credits.
    const Vector2 creditsSize{920, 900};
    GameObject* credits = Overlay(canvas->transform(), "CreditsPanel", "فريق العمل", creditsSize);
    Caption(credits->transform()->Find("Card"), "Text", kCredits, 42, {0, -60}, {800, 600});
    CloseButton(credits, creditsSize)
        ->onClick.AddPersistentListener(m, &Settings_Manager::Open_Close_Credits_Panel, false);
    m->creditsPanel = credits;

    // The sign-out confirmation.
    const Vector2 confirmSize{900, 640};
    // This confirmation has no close button, so its two answers are the ways out that the panel
    // itself offers. Its object name is the one the clips look for.
    GameObject* confirm =
        Overlay(canvas->transform(), "ConfirmationPanel", "تسجيل الخروج", confirmSize);
    Transform* confirmCard = confirm->transform()->Find("Card");
    Caption(confirmCard, "Message",
            "سيُحذف من هذا الجهاز كل ما حُفظ عليه، ويبقى حسابك محفوظًا. هل تريد تسجيل الخروج؟", 42,
            {0, 40}, {800, 240});
    auto [yes, no] = Answers(confirmCard, "نعم", -200);
    // The "DisconnectBtn" of the page is bound to a different method, Disconnect_Btn; the one that
    // follows the confirmation is bound only here.
    yes->onClick.AddPersistentListener(m, &Settings_Manager::Disconnect_After_Confirmation);
    no->onClick.AddPersistentListener(m, &Settings_Manager::Close_Diconnect_Btn);

    // The confirmation of the family's removal.
    const Vector2 removalSize{900, 760};
    // Unlike the sign-out confirmation this panel has no clips. It is stored in the manager and
    // goes through Open_Close_Removal_Panel, with true from the page's button and false from "no".
    GameObject* removal =
        Overlay(canvas->transform(), "RemovalPanel", "حذف بيانات العائلة", removalSize);
    Transform* removalCard = removal->transform()->Find("Card");
    Caption(removalCard, "Message",
            "سيُحذف حسابك وملفات الأطفال وتقدّمهم ورسائلك من خوادمنا ومن هذا الجهاز، ولا "
            "يمكن استرجاعها. هل تريد حذفها؟",
            42, {0, 60}, {800, 320});
    auto [removeYes, removeNo] = Answers(removalCard, "احذف", -260);
    removeYes->onClick.AddPersistentListener(m,
                                             &Settings_Manager::Remove_Account_After_Confirmation);
    removeNo->onClick.AddPersistentListener(m, &Settings_Manager::Open_Close_Removal_Panel, false);
    m->removalPanel = removal;
}

}  // namespace rubo::scenes
