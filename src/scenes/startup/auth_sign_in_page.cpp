/*
 * Builds the sign-in page in four steps: phone entry, provider buttons, e-mail screens and the
 * overlay for the received code. The functions keep no state; they create widgets, bind their
 * clicks to the wizard or to a provider, and store the widgets that those objects need later in
 * their fields. Phone entry and code checking go through the wizard, while the e-mail screens work
 * with the e-mail handler alone. The steps depend on their order, since the e-mail step looks up a
 * button made by the provider step, and later siblings lie over earlier ones.
 */
#include "accounts/apple_authentication.h"
#include "accounts/authentication_ui_interaction.h"
#include "accounts/authentification_handler.h"
#include "accounts/dropdown_country_phone_holder_handler.h"
#include "accounts/facebook_authentication.h"
#include "accounts/gmail_authentication.h"
#include "accounts/phone_authentication.h"
#include "accounts/sign_in_rules.h"
#include "platform/cloud/app.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "scenes/startup/auth_pages.h"
#include "scenes/startup/auth_widgets.h"
#include "shell/canvas_animator_handler.h"

namespace rubo::scenes::auth {

using namespace engine;

namespace {

using Wizard = Authentication_UI_Interaction;

// Countries offered beside the looked-up one: two-letter code, name, dial code.
struct Country {
    // Points at string literals, which live as long as the program, so nothing here is owned or
    // freed.
    const char *code, *name, *dialCode;
};
// The order is that of the dropdown: option 0 is the "TN" entry. The dial code is kept as text
// with its plus sign.
const Country kCountries[] = {
    {"TN", "تونس", "+216"},     {"DZ", "الجزائر", "+213"}, {"MA", "المغرب", "+212"},
    {"LY", "ليبيا", "+218"},    {"EG", "مصر", "+20"},      {"SA", "السعودية", "+966"},
    {"AE", "الإمارات", "+971"}, {"QA", "قطر", "+974"},     {"KW", "الكويت", "+965"},
    {"JO", "الأردن", "+962"},   {"LB", "لبنان", "+961"},   {"FR", "فرنسا", "+33"},
    {"CA", "كندا", "+1"},
};

// Gives one caption per table entry in table order, so caption i describes `kCountries[i]`.
std::vector<std::string> CountryCaptions() {
    std::vector<std::string> captions;
    for (const Country& c : kCountries)
        captions.push_back(CountryCaption(c.code, c.name, c.dialCode));
    return captions;
}

// Fills the upper part of the page and hands the wizard the two inputs it works with, the country
// choice and the number field.
void BuildPhoneEntry(GameObject* page, Wizard* w) {
    Label(page, "Title", "سجّل الدخول برقم هاتفك", 60, {0, 680}, {900, 110});
    GameObject* holder = ui::MakeObject(page, "CountryChoice", {-300, 540}, {340, 110});
    Dropdown* countries =
        ui::MakeDropdown(holder, "CountryDropdown", CountryCaptions(), {0, 0}, {340, 110}, 38);
    // The looked-up country's flag picture (the listed countries carry theirs in the caption).
    countries->captionImage =
        ui::MakeImage(countries->gameObject(), "Flag", Color::white(), {-130, 0}, {70, 46});
    auto* handler = holder->AddComponent<DropDown_Country_Phone_Holder_Handler>();
    if (auto* bg = countries->GetComponent<Image>()) bg->color = kSoft;
    // The caption contains a dial code such as "+216", which has to read left to right even beside
    // an Arabic name.
    countries->captionText->rightToLeft = false;
    handler->countryPhoneDropDown = countries;
    handler->captionText = countries->captionText;
    w->phoneDropDown = handler;

    InputField* number = Field(page, "PhoneNumberInput", "رقم الهاتف", {170, 540}, {560, 110});
    // Accepts digits for an integer, at most 12 characters. The keypad below does not write here
    // directly: each key calls the wizard, which holds this field as `phoneChoiceNumberInput`.
    number->contentType = InputField::ContentType::IntegerNumber;
    number->characterLimit = 12;
    LeftToRight(number);
    w->phoneChoiceNumberInput = number;
    // A digit key passes its own text, for example "7", to the typing method, and the delete key
    // calls the other one without an argument. The code overlay uses the same keypad with a
    // different pair of methods, so the two inputs stay separate.
    MakeKeypad(page, "PhoneKeypad", {0, 200}, w, &Wizard::Type_Number_Phone_Number,
               &Wizard::Delete_Number_Phone_Number);
    WideButton(page, "ContinueBtn", "متابعة", {0, -120}, kGo)
        ->onClick.AddPersistentListener(w, &Wizard::Email_Phone_Auth_Call);
}

// The Google, Facebook and Apple pointers are stored in click listeners, so those providers must
// be set before this runs and must outlive the buttons.
void BuildProviderButtons(GameObject* page, Wizard* w, const SignInProviders& p) {
    Label(page, "Or", "أو", 44, {0, -215}, {200, 70});
    // A column from the top, so that a provider the platform lacks leaves no gap.
    GameObject* column = ui::MakeObject(page, "Providers", {0, -490}, {760, 480});
    // The group stacks the buttons in the order they are created, so moving one means moving its
    // code; the y values passed below do not decide the final place. With child control off, each
    // button keeps its own size.
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->childAlignment = TextAnchor::UpperCenter;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    Button* google = ProviderButton(column, "GoogleSignInBtn", "sign_google", "الدخول بحساب Google",
                                    {0, -310}, Color{0.26f, 0.52f, 0.96f, 1});
    google->onClick.AddPersistentListener(p.google, &Gmail_Authentication::SignInWithGoogle);
    // The wizard keeps the Google and Apple buttons, so it can reach them after the build; the
    // Facebook and e-mail buttons are not passed to it.
    w->googleSignInBtn = google;
    ProviderButton(column, "FacebookSignInBtn", "sign_facebook", "الدخول بحساب Facebook", {0, -430},
                   Color{0.09f, 0.47f, 0.95f, 1})
        ->onClick.AddPersistentListener(p.facebook, &Facebook_Authentication::LogInFacebook);
    Button* apple = ProviderButton(column, "AppleSignInBtn", "sign_apple", "الدخول بحساب Apple",
                                   {0, -550}, Color{0.1f, 0.1f, 0.1f, 1});
    apple->onClick.AddPersistentListener(p.apple,
                                         &Apple_Authentication::SignInWithAppleButtonPressed);
    w->appleSignInBtn = apple;
    // Gets no listener here: `BuildEmailScreens` finds this button by its path and connects it.
    ProviderButton(column, "EmailSignInBtn", "sign_email", "الدخول بالبريد الإلكتروني", {0, -670},
                   Color{0.98f, 0.55f, 0.0f, 1});
    ui::MakeButton(page, "PreviousBtn", Assets::LoadSprite("button_back"), {420, 680}, {100, 100})
        ->onClick.AddPersistentListener(w, &Wizard::PreviousBtn);
}

// Builds the card for the code sent by message. The wizard stores the overlay rather than the
// card, because switching the overlay off hides the dimmed background together with the card.
void BuildCodeOverlay(GameObject* page, Wizard* w) {
    GameObject* overlay = nullptr;
    GameObject* card = MakeOverlay(page, "PhoneVerificationPage", {940, 1500}, &overlay);
    w->phoneVerificationPage = overlay;
    Label(card, "Title", "أدخل الرمز الذي وصلك في رسالة", 52, {0, 650}, {860, 100});
    InputField* code = Field(card, "CodeInput", "الرمز", {0, 520}, {600, 120});
    code->contentType = InputField::ContentType::IntegerNumber;
    // Six characters at most, against 12 for the phone number.
    code->characterLimit = 6;
    LeftToRight(code);
    w->recivedCodeInput = code;
    MakeKeypad(card, "CodeKeypad", {0, 180}, w, &Wizard::Type_Number_Verification,
               &Wizard::Delete_Number_Verification);
    WideButton(card, "VerifyBtn", "تأكيد", {0, -140}, kGo)
        ->onClick.AddPersistentListener(w, &Wizard::VerifyReceivedPhoneCode);
    Button* resend =
        WideButton(card, "ResendBtn", "أعد إرسال الرمز", {60, -280}, kAccent, {480, 110});
    resend->onClick.AddPersistentListener(w, &Wizard::VerifyPhoneNumber);
    // The wizard receives the resend button's image and the timer text, so it can change both
    // without searching for them. The "60" is only the timer's starting text.
    w->resendTheCodeAgainBtnImg = resend->GetComponent<Image>();
    w->timerBeforeSendingCodeTxt = Label(card, "Timer", "60", 52, {-290, -280}, {140, 100});
    // Tested once, while the page is built, so the hint is either part of the card or does not
    // exist at all.
    if (cloud::App::DefaultInstance().embedded())
        Label(card, "DemoHint",
              "نسخة تجريبية: لا تُرسل رسائل حقيقية، اقرأ الرمز بالأمر rubo-cloud outbox", 34,
              {0, -420}, {860, 130});
    // Only hides the overlay; the number field on the page below keeps what was entered.
    ui::MakeButton(card, "CloseBtn", Assets::LoadSprite("button_close"), {400, 680}, {90, 90})
        ->onClick.AddPersistentListener(overlay, &GameObject::SetActive,
                                        false);  // to fix the number
}

// The e-mail screens: log in or register; the cover hides them while a stored sign-in is
// tried at the end of their intro.
void BuildEmailScreens(GameObject* page, const SignInProviders& p) {
    // Must not be null: its fields are written throughout this function, and it is the target of
    // the form buttons.
    Authentification_Handler* h = p.email;
    GameObject* screens = ui::MakeObject(page, "EmailScreens", {0, 0}, kPageSize);
    // Fades the cover from full to 0.6 alpha over half a second. The clip finds it by the name
    // "HidderBackGround" below the animator's object, so the panel created further down must keep
    // that exact name.
    auto intro = std::make_shared<AnimationClip>("EmailIntro", 0.5f);
    intro->Alpha("HidderBackGround", {{0, 1.0f}, {0.5f, 0.6f}});
    // Fires at 0.5, the very end of the clip, so the stored sign-in is not tried before the fade
    // is done. The event is a plain string, so the compiler will not notice a renamed method.
    intro->AddEvent(0.5f, "AutoLogin");
    auto controller = std::make_shared<AnimatorController>();
    // "Idle" comes first and no transition leads out of it, so the intro does not start by itself;
    // it has to be played by state name through `introAnim`.
    controller->AddState("Idle");
    controller->AddState("EmailIntro", intro);
    auto* anim = screens->AddComponent<Animator>(controller);
    screens->AddComponent<CanvasAnimatorHandler>()->authentificationHandler = h;
    h->introAnim = anim;

    // Makes one titled card with its close button and returns the overlay with the card: the
    // handler stores the overlay to show or hide the screen, while the fields go on the card.
    auto screen = [&](const std::string& name, const std::string& title) {
        GameObject* overlay = nullptr;
        GameObject* card = MakeOverlay(screens, name, {940, 1100}, &overlay);
        Label(card, "Title", title, 56, {0, 440}, {860, 100});
        ui::MakeButton(card, "CloseBtn", Assets::LoadSprite("button_close"), {400, 480}, {90, 90})
            ->onClick.AddPersistentListener(overlay, &GameObject::SetActive, false);
        return std::make_pair(overlay, card);
    };
    // Both cards use the name "EmailField"; this works because each field has a different parent,
    // and the handler keeps them apart as `emailField1` and `emailField2`.
    auto email = [](GameObject* card, const std::string& name, float y) {
        InputField* f = Field(card, name, "البريد الإلكتروني", {0, y});
        f->contentType = InputField::ContentType::EmailAddress;
        LeftToRight(f);
        return f;
    };
    auto password = [](GameObject* card, const std::string& name, const std::string& hint,
                       float y) {
        InputField* f = Field(card, name, hint, {0, y});
        f->contentType = InputField::ContentType::Password;
        LeftToRight(f);
        return f;
    };

    auto [logIn, logInCard] = screen("LogInScreen", "الدخول بالبريد الإلكتروني");
    h->LogInScreen = logIn;
    h->emailField1 = email(logInCard, "EmailField", 260);
    h->passField1 = password(logInCard, "PasswordField", "كلمة السر", 110);
    WideButton(logInCard, "LogInBtn", "دخول", {0, -60}, kGo)
        ->onClick.AddPersistentListener(h, &Authentification_Handler::LogIn_Log_Screen);
    // The bound flag selects the target screen: true here leads to registration, and the matching
    // button on the register card passes false to come back.
    ui::MakeButton(logInCard, "ToRegisterBtn", "ليس لديك حساب؟ أنشئ حسابا", {0, -220}, {760, 100},
                   Color::clear(), 42)
        ->onClick.AddPersistentListener(
            h, &Authentification_Handler::Switch_Register_Log_Screen_Btn, true);

    auto [reg, regCard] = screen("RegisterScreen", "حساب جديد بالبريد الإلكتروني");
    h->RegisterScreen = reg;
    h->emailField2 = email(regCard, "EmailField", 280);
    // The hint is taken from the handler's class, so its wording is kept in one place.
    h->passField2 =
        password(regCard, "PasswordField", Authentification_Handler::kPasswordHint, 140);
    h->passField3 = password(regCard, "ConfirmPasswordField", "أعد كتابة كلمة السر", 0);
    WideButton(regCard, "RegisterBtn", "إنشاء الحساب", {0, -160}, kGo)
        ->onClick.AddPersistentListener(h, &Authentification_Handler::LogIn_Register_Screen);
    ui::MakeButton(regCard, "ToLogInBtn", "لديك حساب؟ ادخل", {0, -310}, {760, 100}, Color::clear(),
                   42)
        ->onClick.AddPersistentListener(
            h, &Authentification_Handler::Switch_Register_Log_Screen_Btn, false);

    // Added after both cards so that it lies over them. It starts inactive, and the handler gets
    // the object to switch it on.
    Image* cover = ui::MakePanel(screens, "HidderBackGround", Color{0.55f, 0.8f, 1, 1});
    ui::MakeImage(cover, "Logo", Assets::LoadSprite("logo"), {0, 0}, {512, 224});
    cover->gameObject()->SetActive(false);
    h->HidderBackGround = cover->gameObject();

    // The result is used without a null check, so `BuildProviderButtons` must already have filled
    // this page, and the names "Providers" and "EmailSignInBtn" must stay as they are.
    Button* open = page->transform()->Find("Providers/EmailSignInBtn")->GetComponent<Button>();
    open->onClick.AddPersistentListener(h, &Authentification_Handler::Open_Email_Screens);
}

}  // namespace

// The provider buttons have to come before the e-mail screens, which look one of them up. The code
// overlay is last, so it covers everything else on the page. The page is returned inactive, as
// `MakePage` creates it, and the caller decides when to show it.
GameObject* BuildSignInPage(ui::Parent parent, Wizard* w, const SignInProviders& providers) {
    GameObject* page = MakePage(parent, "SignInPage");
    BuildPhoneEntry(page, w);
    BuildProviderButtons(page, w, providers);
    BuildEmailScreens(page, providers);
    BuildCodeOverlay(page, w);
    return page;
}

}  // namespace rubo::scenes::auth
