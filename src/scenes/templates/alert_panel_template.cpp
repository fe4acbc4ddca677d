/*
 * Builds the tree of message cards, overlays and the keypad under one "AlertPanel" object and
 * hands the pieces to an AlertPanel component, whose methods the buttons call. Cards start closed
 * and are opened and closed by animator states that find them by object name, while the privacy
 * panel and the parental gate have no clip and start merely inactive. The loading and offline
 * objects follow two animator booleans through AnimatorBoolIndicator. The device check and the
 * back keys are added afterwards, to a panel that BuildAlertPanel has already returned.
 */
#include "scenes/templates/alert_panel_template.h"

#include "accounts/device_check.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/ui/ui_all.h"
#include "scenes/templates/menu_widgets.h"
#include "shell/alert_panel_anim.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo::scenes {

using namespace engine;

namespace {

const Color kInk{0.16f, 0.2f, 0.33f, 1};
const Color kDim{0, 0, 0, 0.55f};
const Color kPanel{1, 1, 1, 1};
const Color kAccent{0.08f, 0.4f, 0.75f, 1};
const Color kWarn{0.96f, 0.55f, 0.18f, 1};

// Thin wrapper for the images passed straight to buttons and image objects below.
std::shared_ptr<Sprite> Picture(const std::string& name) {
    return Assets::LoadSprite(name);
}

// A panel: dimmed backdrop over the screen with a card in the middle. Starts closed.

GameObject* MakeCard(Transform* parent, const std::string& name, Vector2 size,
                     Color tint = kPanel) {
    // The backdrop carries the panel's name and is the object returned; the visible card is its
    // child "Card". Animator paths therefore address the backdrop, and scaling it scales the card
    // with it.
    Image* backdrop = ui::MakePanel(parent, name, kDim);
    GameObject* go = backdrop->gameObject();
    Image* card = menu_widgets::RoundedCard(go, "Card", {0, 0}, size);
    card->color = tint;
    if (!card->sprite) card->color = tint;
    // Same state as the first key of the Open clip: zero in x and y. Code that shows a card
    // without the animator has to restore the scale itself, as AddExitOnBackKey does.
    go->transform()->SetLocalScale({0, 0, 1});
    go->SetActive(false);
    return go;
}

// Parents the text to the "Card" child, so positions count from the centre of the card. The `card`
// argument must come from MakeCard, since the child is looked up by name.
Text* CardText(GameObject* card, const std::string& name, const std::string& text, float size,
               Vector2 pos, Vector2 box) {
    return ui::MakeText(card->transform()->Find("Card"), name, text, size, pos, box, kInk);
}

// Like CardText, places the button relative to the centre of the card. The label gets a fixed size
// of 44 and is turned white to stand out on the coloured background.
Button* CardButton(GameObject* card, const std::string& name, const std::string& label, Vector2 pos,
                   Color background = kAccent, Vector2 size = {320, 110}) {
    Button* b =
        ui::MakeButton(card->transform()->Find("Card"), name, label, pos, size, background, 44);
    // The search includes inactive objects (the `true`), because the panel was already switched
    // off by MakeCard when its buttons are made.
    if (auto* t = b->gameObject()->GetComponentInChildren<Text>(true)) t->color = Color::white();
    return b;
}

// Switches the panel on at time 0 and then grows it from 0 to full size over 0.25 s. Without the
// activation key the growth would run on an object that MakeCard left inactive.
std::shared_ptr<AnimationClip> Open(const std::string& path) {
    auto clip = std::make_shared<AnimationClip>("open " + path, 0.25f);
    clip->Active(path, {{0, true}});
    clip->Scale(path, {{0, 0.0f}, {0.25f, 1.0f}}, Interpolation::EaseInOut);
    return clip;
}

std::shared_ptr<AnimationClip> Close(const std::string& path) {
    auto clip = std::make_shared<AnimationClip>("close " + path, 0.2f);
    clip->Scale(path, {{0, 1.0f}, {0.2f, 0.0f}}, Interpolation::EaseInOut);
    clip->Active(path, {{0.2f, false}});
    return clip;
}

// One state per panel movement, named by the AlertPanelAnim constants. The paths are relative to
// the object holding the Animator, so each must equal the name given to MakeCard in
// BuildAlertPanel; renaming a panel there means renaming it here.
std::shared_ptr<AnimatorController> MakeController() {
    auto c = std::make_shared<AnimatorController>();
    // Has no clip, so it moves no panel.
    c->AddState("Idle");
    const std::pair<std::string, const char*> panels[] = {
        {AlertPanelAnim::ANIM_DISPLAY_ALERT_PANEL, "MessagePanel"},
        {AlertPanelAnim::ANIM_DISPLAY_WARNING_ALERT_PANEL, "WarningPanel"},
        {AlertPanelAnim::ANIM_DISPALY_CUSTOMIZABLE_PANEL, "CustomPanel"},
        {AlertPanelAnim::ANIM_DISPALY_CONFIRMATION_PANEL, "ConfirmationPanel"},
        {AlertPanelAnim::ANIM_DISPALY_UPDATE_PANEL, "UpdatePanel"},
        {AlertPanelAnim::ANIM_DISPALY_DISCONNECT_ANOTHER_DEVICE_PANEL, "DisconnectPanel"},
        {AlertPanelAnim::ANIM_NO_INTERNET_CONNECTION_PANEL_DISPLAY, "NoInternetPanel"},
    };
    for (auto& [state, path] : panels) c->AddState(state, Open(path));
    // Only five of the seven panels get a closing state. UpdatePanel and DisconnectPanel have
    // none, so no clip of this controller takes them off the screen once opened.
    c->AddState(AlertPanelAnim::ANIM_HIDE_ALERT_PANEL, Close("MessagePanel"));
    c->AddState(AlertPanelAnim::ANIM_HIDE_WARNING_ALERT_PANEL, Close("WarningPanel"));
    c->AddState(AlertPanelAnim::ANIM_HIDE_CUSTOMIZABLE_PANEL, Close("CustomPanel"));
    c->AddState(AlertPanelAnim::ANIM_HIDE_CONFIRMATION_PANEL, Close("ConfirmationPanel"));
    c->AddState(AlertPanelAnim::ANIM_NO_INTERNET_CONNECTION_PANEL_HIDE, Close("NoInternetPanel"));
    // No state here depends on these two booleans. They are read by the AnimatorBoolIndicator
    // components, which look them up under the same names.
    c->AddParameter(AlertPanelAnim::ANIM_IS_LOADING, AnimatorController::ParameterType::Bool);
    c->AddParameter(AlertPanelAnim::ANIM_IS_NOT_CONNECTED, AnimatorController::ParameterType::Bool);
    return c;
}

}  // namespace

// Call it after BuildAlertPanel, whose finished tree it searches for the button.
void AddDeviceCheck(AlertPanel* panel) {
    auto* check = GameObject::Create("DeviceCheck")->AddComponent<AlertPanel_FB_Interactions>();
    check->alertPanel = panel;
    // The path repeats the names used in BuildAlertPanel. When a part of it is not found the
    // button simply stays without a listener and nothing is reported, so a rename there has to be
    // carried over here.
    if (Transform* t = panel->transform()->Find("DisconnectPanel/Card/DisconnectBtn"))
        if (auto* b = t->gameObject()->GetComponent<Button>())
            b->onClick.AddPersistentListener(check, &AlertPanel_FB_Interactions::Disconnect_Btn);
}

// The key comes back with no listener attached here; the caller adds its own to onBack, as
// AddExitOnBackKey does with Ask.
Back_Key* AddBackKey(AlertPanel* panel) {
    auto* key = GameObject::Create("BackKey")->AddComponent<Back_Key>();
    key->alertPanel = panel;
    return key;
}

Exit_Confirmation* AddExitOnBackKey(AlertPanel* panel) {
    GameObject* card = MakeCard(panel->transform(), "ExitPanel", {900, 520});
    // Undoes the zero scale from MakeCard. "ExitPanel" has no state in the controller, so no Open
    // clip would ever grow it, and it would stay invisible even when active.
    card->transform()->SetLocalScale({1, 1, 1});
    // The question is also given a voice clip, through a component on the text object itself.
    CardText(card, "Message", "هل تريد الخروج من التطبيق؟", 54, {0, 90}, {780, 200})
        ->gameObject()
        ->AddComponent<Spoken_Instruction>()
        ->clip = LoadSound("leave_app");
    // The layout group positions the buttons, which is why rowButton passes an empty position. Two
    // buttons of 280 and a gap of 80 take 640 of the row's 700.
    GameObject* row =
        ui::MakeObject(card->transform()->Find("Card"), "Buttons", {0, -140}, {700, 120});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 80;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // With control and expansion off, the group only moves the buttons and leaves them at the 280
    // by 110 they were made with.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* exit = card->AddComponent<Exit_Confirmation>();
    exit->panel = card;
    auto rowButton = [&](const char* name, const char* label, Color color) {
        Button* b = ui::MakeButton(row, name, label, {}, {280, 110}, color, 44);
        if (auto* t = b->gameObject()->GetComponentInChildren<Text>(true))
            t->color = Color::white();
        return b;
    };
    rowButton("YesBtn", "نعم", kWarn)
        ->onClick.AddPersistentListener(exit, &Exit_Confirmation::Yes_Btn);
    rowButton("NoBtn", "لا", kAccent)
        ->onClick.AddPersistentListener(exit, &Exit_Confirmation::No_Btn);
    // The back key and both buttons act on the same Exit_Confirmation: Ask is reached from the
    // key, Yes_Btn and No_Btn from the card.
    AddBackKey(panel)->onBack.AddPersistentListener(exit, &Exit_Confirmation::Ask);
    return exit;
}

// The index is the digit, so the order of the list must not change. The list is static: it is
// built on the first call and the returned reference stays valid afterwards.
const std::vector<std::string>& ParentGateDigitWords() {
    static const std::vector<std::string> words = {"صفر",  "واحد", "اثنان", "ثلاثة",  "أربعة",
                                                   "خمسة", "ستة",  "سبعة",  "ثمانية", "تسعة"};
    return words;
}

void AnimatorBoolIndicator::LateUpdate() {
    // Does nothing until both references are set; BuildAlertPanel fills them right after adding
    // the component.
    if (!animator || !target) return;
    bool on = animator->GetBool(parameter);
    // Touches the target only when its state differs from the boolean, so SetActive is not called
    // again on each frame.
    if (target->activeSelf() != on) target->SetActive(on);
}

AlertPanel* BuildAlertPanel(const AlertPanelOptions& options) {
    Canvas* canvas =
        ui::MakeCanvas("AlertCanvas", options.referenceResolution, options.sortingOrder);
    GameObject* root = ui::MakeObject(canvas, "AlertPanel");
    ui::Stretch(root->rectTransform());
    Transform* t = root->transform();
    // The card follows the shape of the reference resolution. The default 1920 by 1080 is
    // landscape, giving a card of 1100 by 700 and a text width `w` of 980, which leaves 60 free on
    // either side. A square resolution counts as landscape.
    const bool portrait = options.referenceResolution.y > options.referenceResolution.x;
    const Vector2 card = portrait ? Vector2{900, 800} : Vector2{1100, 700};
    const float w = card.x - 120;

    // Sits on the root because the clip paths, such as "MessagePanel", name its direct children.
    auto* anim = root->AddComponent<Animator>(MakeController());
    anim->updateMode = Animator::UpdateMode::UnscaledTime;  // panels open while a game is paused
    auto* panel = root->AddComponent<AlertPanel>();
    panel->myAnim = anim;
    // The gate's pattern is shown as words, so the panel needs the word for each digit.
    panel->parentLockPatternFrWords = ParentGateDigitWords();
    auto* audio = root->AddComponent<AudioSource>();
    // One source serves the panel's sounds and must stay silent until a clip is played on it.
    audio->playOnAwake = false;
    panel->myAudioSource = audio;
    panel->notificationClip = LoadSound("notification");
    panel->warningClip = LoadSound("warning");

    // Message.
    GameObject* msg = MakeCard(t, "MessagePanel", card);
    // Titles and buttons are placed from the card's height so that they follow both shapes. On the
    // landscape card the title is centred at 240 and the button at -240; the message box, 300 high
    // around 20, spans 170 to -130 and touches neither.
    panel->titleTxt = CardText(msg, "Title", "", 60, {0, card.y / 2 - 110}, {w, 110});
    panel->msgTxt = CardText(msg, "Message", "", 48, {0, 20}, {w, 300});
    CardButton(msg, "OkBtn", "حسنا", {0, -card.y / 2 + 110})
        ->onClick.AddPersistentListener(panel, &AlertPanel::OkBtn);

    // Warning.
    GameObject* warn = MakeCard(t, "WarningPanel", card);
    panel->warningTitleTxt = CardText(warn, "Title", "تنبيه", 60, {0, card.y / 2 - 110}, {w, 110});
    panel->warningTitleTxt->color = kWarn;
    panel->warningMsgTxt = CardText(warn, "Message", "", 48, {0, 20}, {w, 300});
    CardButton(warn, "OkBtn", "حسنا", {0, -card.y / 2 + 110}, kWarn)
        ->onClick.AddPersistentListener(panel, &AlertPanel::Hide_Warning_Panel);

    // Customisable: callers add their own action to the button.
    GameObject* custom = MakeCard(t, "CustomPanel", card);
    panel->customPanelTitleTxt = CardText(custom, "Title", "", 60, {0, card.y / 2 - 110}, {w, 110});
    panel->customPanelContentTxt = CardText(custom, "Message", "", 48, {0, 20}, {w, 300});
    Button* customBtn = CardButton(custom, "CustomBtn", "موافق", {120, -card.y / 2 + 110});
    // The panel keeps the button and its label separately, so that both the action and the caption
    // can be set for each use.
    panel->customBtn = customBtn;
    panel->customPanelBtnTxt = customBtn->gameObject()->GetComponentInChildren<Text>(true);
    CardButton(custom, "CloseBtn", "إغلاق", {-260, -card.y / 2 + 110}, Color::gray(), {220, 110})
        ->onClick.AddPersistentListener(panel, &AlertPanel::Hide_Custom_Panel);

    // Delete confirmation.
    GameObject* confirm = MakeCard(t, "ConfirmationPanel", card);
    CardText(confirm, "Message", "هل تريد حذف هذا المحتوى من جهازك؟", 52, {0, 60}, {w, 300});
    // The two 280 wide buttons are centred at 180 and -180, leaving 80 between them.
    CardButton(confirm, "YesBtn", "نعم", {180, -card.y / 2 + 110}, kWarn, {280, 110})
        ->onClick.AddPersistentListener(panel, &AlertPanel::YesBtn);
    CardButton(confirm, "NoBtn", "لا", {-180, -card.y / 2 + 110}, kAccent, {280, 110})
        ->onClick.AddPersistentListener(panel, &AlertPanel::NoBtn);

    // Update.
    GameObject* update = MakeCard(t, "UpdatePanel", card);
    CardText(update, "Title", "نسخة جديدة", 60, {0, card.y / 2 - 110}, {w, 110});
    CardText(update, "Message", "توجد نسخة جديدة من التطبيق، حدّثه لتواصل اللعب مع روبو", 46,
             {0, 20}, {w, 300});
    CardButton(update, "UpdateBtn", "تحديث", {0, -card.y / 2 + 110})
        ->onClick.AddPersistentListener(panel, &AlertPanel::UpdateBtn);

    // Another device holds the account; the scene wires the button to its device check.
    GameObject* disconnect = MakeCard(t, "DisconnectPanel", card);
    CardText(disconnect, "Title", "تنبيه", 60, {0, card.y / 2 - 110}, {w, 110});
    CardText(disconnect, "Message",
             "هذا الحساب مفتوح على جهاز آخر. اضغط للخروج من الحساب على هذا الجهاز", 44, {0, 20},
             {w, 300});
    CardButton(disconnect, "DisconnectBtn", "خروج", {0, -card.y / 2 + 110}, kWarn);

    // No internet.
    GameObject* offline = MakeCard(t, "NoInternetPanel", card);
    CardText(offline, "Title", "لا يوجد اتصال", 60, {0, card.y / 2 - 110}, {w, 110});
    CardText(offline, "Message", "تأكد من إتصالك بالأنترنت", 48, {0, 20}, {w, 300});
    // The trailing `true` is bound to the listener and passed to Try_To_Connect on each click.
    CardButton(offline, "RetryBtn", "أعد المحاولة", {180, -card.y / 2 + 110}, kAccent, {330, 110})
        ->onClick.AddPersistentListener(panel, &AlertPanel::Try_To_Connect, true);
    CardButton(offline, "CloseBtn", "إغلاق", {-200, -card.y / 2 + 110}, Color::gray(), {250, 110})
        ->onClick.AddPersistentListener(panel, &AlertPanel::Hide_No_Internet_Connection_Panel);

    // Privacy.
    GameObject* privacy = ui::MakePanel(t, "PrivacyPanel", Color{1, 1, 1, 0.98f})->gameObject();
    ui::MakeText(privacy, "Title", "سياسة الخصوصية", 60,
                 {0, options.referenceResolution.y / 2 - 100}, {w, 110}, kInk);
    ui::MakeText(
        privacy, "Content",
        "نحترم خصوصية طفلك: لا نعرض إعلانات، ولا نشارك بياناته مع أي طرف. تُحفظ بيانات الحساب "
        "لتسجيل التقدم فقط، ويمكن للولي حذفها في أي وقت من الإعدادات.",
        40, {0, 0}, {options.referenceResolution.x - 200, options.referenceResolution.y - 400},
        kInk);
    // The same method opens and closes the panel; the bound `false` makes this button the closing
    // one.
    ui::MakeButton(privacy, "CloseBtn", "إغلاق", {0, -options.referenceResolution.y / 2 + 100},
                   {300, 110}, kAccent, 44)
        ->onClick.AddPersistentListener(panel, &AlertPanel::Open_Close_Privacy_Panel, false);
    privacy->SetActive(false);
    panel->privacyPanel = privacy;

    // Loading indicator with the late cancel button and the progress bar.
    GameObject* loading = ui::MakePanel(t, "Loading", kDim)->gameObject();
    ui::MakeImage(loading, "Spinner", Picture("rubo_thinking"), {0, 120}, {260, 260});
    ui::MakeText(loading, "Label", "لحظة من فضلك...", 52, {0, -60}, {900, 100}, Color::white());
    GameObject* bar = ui::MakeObject(loading, "ProgressBar", {0, -180}, {800, 60});
    ui::MakeImage(bar, "Back", Color{1, 1, 1, 0.35f}, {0, 0}, {800, 60});
    Image* fill = ui::MakeImage(bar, "Fill", kAccent, {0, 0}, {800, 60});
    // A filled image reveals its width by fillAmount, from 0 to 1, so progress is shown without
    // resizing the object.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    panel->progressBarFillerImg = fill;
    panel->progressBarValueTxt =
        ui::MakeText(bar, "Value", "0%", 40, {0, -70}, {300, 70}, Color::white());
    // The bar and the cancel button start hidden inside the indicator, so a plain wait shows just
    // the picture and the label. The panel holds both objects to switch them on when an operation
    // needs them.
    bar->SetActive(false);
    panel->progressBarContainer = bar;
    Button* cancel =
        ui::MakeButton(loading, "CancelBtn", "إلغاء", {0, -320}, {280, 100}, kWarn, 44);
    cancel->onClick.AddPersistentListener(panel, &AlertPanel::CancelOperationBtn);
    cancel->gameObject()->SetActive(false);
    panel->cancelOperationBtn = cancel->gameObject();
    loading->SetActive(false);
    // Added to the root and not to `loading` itself, so that switching the target off does not
    // switch off the component that has to turn it on again.
    auto* loadingIndicator = root->AddComponent<AnimatorBoolIndicator>();
    loadingIndicator->animator = anim;
    loadingIndicator->parameter = AlertPanelAnim::ANIM_IS_LOADING;
    loadingIndicator->target = loading;

    // Offline indicator in a bottom corner, away from the back buttons: a cloud with a cross
    // (no connection); a tap tells why.
    Button* offlineBtn =
        ui::MakeButton(t, "OfflineIndicator", Picture("offline_cloud"), {0, 0}, {100, 100});
    Image* offlineIcon = offlineBtn->gameObject()->GetComponent<Image>();
    ui::Place(offlineIcon->rectTransform(), {0, 0}, {0, 0}, {80, 80}, {100, 100});
    // The cross lies over the button and must not catch taps, or that corner of the icon would not
    // react.
    ui::MakeImage(offlineIcon->gameObject(), "Cross", Picture("offline_cross"), {30, -30}, {44, 44})
        ->raycastTarget = false;
    offlineBtn->onClick.AddPersistentListener(panel,
                                              &AlertPanel::Show_No_Internet_Connection_Panel);
    offlineIcon->gameObject()->SetActive(false);
    auto* offlineIndicator = root->AddComponent<AnimatorBoolIndicator>();
    offlineIndicator->animator = anim;
    offlineIndicator->parameter = AlertPanelAnim::ANIM_IS_NOT_CONNECTED;
    offlineIndicator->target = offlineIcon->gameObject();

    // Parental gate: the pattern as words, a digit keypad and a delete key. Portrait stacks
    // the words over the keypad; landscape puts the words on the right (where reading starts)
    // and the keypad on the left, so neither covers the other.
    GameObject* gate = ui::MakePanel(t, "ParentPanel", Color{0.95f, 0.97f, 1, 1})->gameObject();
    const float top = options.referenceResolution.y / 2;
    const float column = portrait ? 0.0f : 400.0f;       // centre of the words
    const float textWidth = portrait ? 700.0f : 760.0f;  // clear of the corner close button
    const float step = portrait ? 100.0f : 105.0f;
    auto gateText = [&](const char* name, const std::string& text, float size, int line,
                        Color color) {
        return ui::MakeText(gate, name, text, size, {column, top - 120 - step * line},
                            {textWidth, step - 10}, color);
    };
    gateText("Title", "هذا القسم للأولياء", 58, 0, kInk);
    gateText("Hint", "اكتب الأرقام التالية:", 42, 1, kInk);
    panel->patternLockTxt = gateText("Pattern", "", 56, 2, kAccent);
    panel->parentLockInput = gateText("Input", "", 50, 3, kInk);
    // Kept as an object, not as a text, because it is only shown or hidden; its words do not
    // change.
    GameObject* again = gateText("TryAgain", "حاول مرة أخرى", 44, 4, kWarn)->gameObject();
    again->SetActive(false);
    panel->tryAgainTxt = again;
    // 1 2 3 / 4 5 6 / 7 8 9 / ⌫ 0, as on a telephone in every language.
    const float key = portrait ? 160.0f : 150.0f, gap = portrait ? 20.0f : 18.0f;
    // Three columns and four rows with gaps in between: 486 by 654 in landscape. Centred at x =
    // -470 the pad ends at -227, well left of the words, which begin at 400 - 380 = 20.
    const Vector2 padSize{3 * key + 2 * gap, 4 * key + 3 * gap};
    const Vector2 padAt = portrait ? Vector2{0, -260} : Vector2{-470, -60};
    GameObject* pad = ui::MakeObject(gate, "Keypad", padAt, padSize);
    for (int d = 0; d <= 9; ++d) {
        // Digits 1 to 9 fill the rows from the top left, and 0 is sent to the middle of the fourth
        // row. For 5 this gives row 1, column 1.
        int row = d == 0 ? 3 : (d - 1) / 3;
        int col = d == 0 ? 1 : (d - 1) % 3;
        // Centres the grid on the pad: columns run from -1 to 1 and rows from 1.5 down to -1.5
        // steps. In landscape a step is 168, so 5 lands at (0, 84) and 0 at (0, -252).
        Vector2 pos{(col - 1) * (key + gap), (1.5f - row) * (key + gap)};
        // The digit is bound to the listener, so one method serves all ten keys.
        ui::MakeButton(pad, "Key" + std::to_string(d), std::to_string(d), pos, {key, key}, kAccent,
                       64)
            ->onClick.AddPersistentListener(panel, &AlertPanel::Type_Number_Parent_Verification, d);
    }
    // Takes the slot left of 0, at column 0 of the last row; the slot on the right stays empty.
    ui::MakeButton(pad, "Delete", "⌫", {-(key + gap), -1.5f * (key + gap)}, {key, key}, kWarn, 60)
        ->onClick.AddPersistentListener(panel, &AlertPanel::Delete_Number_Parent_Verification);
    Button* closeGate =
        ui::MakeButton(gate, "CloseBtn", Picture("button_close"), {0, 0}, {120, 120});
    ui::PlaceBackButton(closeGate->gameObject()->rectTransform());
    closeGate->onClick.AddPersistentListener(panel, &AlertPanel::Hide_Parent_Lock);
    gate->SetActive(false);
    panel->parentPanel = gate;
    return panel;
}

}  // namespace rubo::scenes
