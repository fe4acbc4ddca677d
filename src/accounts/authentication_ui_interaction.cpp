/*
 * Drives the registration wizard as a numbered row of pages. NextBtn and PreviousBtn move
 * currentOpenedPage, CurrentPageActiveHandler swaps what is shown, and after a forward step
 * OnEnteringPage checks the page just left or starts what the new one needs. Phone sign-in runs
 * beside the row: the account controller checks the number, calls back VerifyPhoneNumber, and
 * closing the verification page moves the wizard on or back. Names and dates stay in their fields
 * until the end page, where Save_Account copies them into the current account.
 */
#include "accounts/authentication_ui_interaction.h"

#include <cmath>

#include "accounts/account.h"
#include "accounts/date_entry.h"
#include "accounts/dropdown_country_phone_holder_handler.h"
#include "accounts/phone_authentication.h"
#include "accounts/sign_in_rules.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/kits/identity_kits.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"

namespace rubo {

namespace {

// The values index `pages` and go to the animator as "PageIndex", so they have to follow the order
// in which the scene lists its pages.
enum Page : int16_t {
    kWelcomePage = 0,
    kPhonePage = 1,
    kParentPage = 2,
    kChildPage = 3,
    kChildNextPage = 4,
    kMascotPage = 5,
    kEndPage = 6,
};

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void ShowTicks(const engine::Ref<engine::Image>& male, const engine::Ref<engine::Image>& female,
               bool isMale) {
    if (male) male->gameObject()->SetActive(isMale);
    if (female) female->gameObject()->SetActive(!isMale);
}

void Append(const engine::Ref<engine::InputField>& field, const std::string& typed) {
    if (field) field->SetText(field->text() + typed);
}

void DropLast(const engine::Ref<engine::InputField>& field) {
    if (field && !field->text().empty()) field->SetText(engine::utf8::DropLast(field->text()));
}

std::string TextOf(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : "";
}

}  // namespace

void Authentication_UI_Interaction::Start() {
    // NextBtn and PreviousBtn hide currentPage first, so it has to point at the page shown from
    // the start.
    if (!pages.empty()) currentPage = pages[0];
    if (appleSignInBtn)
        appleSignInBtn->gameObject()->SetActive(
            kits::AppleAuthManager::IsCurrentPlatformSupported());
    if (googleSignInBtn) googleSignInBtn->gameObject()->SetActive(true);
}

// The step is taken before it is checked. With an empty parent name in a first registration, page
// 2 moves to 3, and OnEnteringPage then calls PreviousBtn, which hides 3 and shows 2 again.
void Authentication_UI_Interaction::NextBtn() {
    SetActive(currentPage, false);
    ++currentOpenedPage;
    CurrentPageActiveHandler();
    OnEnteringPage(currentOpenedPage);
}

void Authentication_UI_Interaction::PreviousBtn() {
    SetActive(currentPage, false);
    // Adding a child begins at the profiles panel, so going back from the child page returns
    // there. The index drops to 0, but the welcome page itself stays hidden.
    if (isAddingUser && currentOpenedPage == kChildPage) {
        SetActive(profilesPanel, true);
        currentOpenedPage = kWelcomePage;
    } else if (currentOpenedPage > kWelcomePage) {
        // Stepping back from the welcome page keeps it shown.
        --currentOpenedPage;
    }
    CurrentPageActiveHandler();
}

void Authentication_UI_Interaction::CurrentPageActiveHandler() {
    const int count = static_cast<int>(pages.size());
    if (currentOpenedPage < count) {
        currentPage = pages[currentOpenedPage];
        // Only leaves the mascot object as it is on the mascot page, where OnEnteringPage turns it
        // on.
        if (currentOpenedPage != kMascotPage) SetActive(rubo, false);
        if (!(currentOpenedPage == kWelcomePage && isAddingUser)) SetActive(currentPage, true);
        if (myAnim) myAnim->SetInteger("PageIndex", currentOpenedPage);
    } else if (count > 0) {
        // Past the end there is no page to show: with seven pages, index 7 only hides page 6.
        SetActive(pages[count - 1], false);
    }
}

// Called by NextBtn alone, so stepping back neither checks the inputs nor saves.
void Authentication_UI_Interaction::OnEnteringPage(int index) {
    switch (index) {
        case kPhonePage:
            if (phoneDropDown) phoneDropDown->Fetch_User_Ip_Info();
            break;
        case kChildPage:
            SetActive(phoneVerificationPage, false);
            // The parent's name is needed even while adding a child; the parent's birth date is
            // checked only in a first registration.
            if (TextOf(parentNameInput).empty()) {
                if (alertPanel) alertPanel->Display_Panel(kEnterYourNameMessage);
                PreviousBtn();
            } else if (!isAddingUser && parentBirthDate && !parentBirthDate->IsValid()) {
                if (alertPanel) alertPanel->Display_Panel(kWrongDateMessage);
                PreviousBtn();
            }
            break;
        case kChildNextPage:
            if (TextOf(nameInput).empty()) {
                if (alertPanel) alertPanel->Display_Panel(kEnterChildNameMessage);
                PreviousBtn();
            } else if (kidsBirthDate && !kidsBirthDate->IsValid()) {
                if (alertPanel) alertPanel->Display_Panel(kWrongDateMessage);
                PreviousBtn();
            }
            break;
        case kMascotPage:
            SetActive(rubo, true);
            if (voicePlayer && mascotGreeting) voicePlayer->PlayOneShot(mascotGreeting);
            break;
        case kEndPage:
            // This only starts the save; its outcome arrives later through Account::Update.
            Save_Account();
            SetActive(rubo, false);
            break;
        default:
            break;
    }
}

// currentOpenedPage is kept, so a later step goes on from the same index.
void Authentication_UI_Interaction::HidePages() {
    for (auto& page : pages) SetActive(page, false);
    SetActive(phoneVerificationPage, false);
}

// The existence check and the verification both build the number here, so they work on the same
// one.
std::string Authentication_UI_Interaction::FullPhoneNumber() const {
    return (phoneDropDown ? phoneDropDown->getPhoneCodeHandler() : std::string()) +
           TextOf(phoneChoiceNumberInput);
}

void Authentication_UI_Interaction::Email_Phone_Auth_Call() {
    // Characters are counted and not bytes: two Arabic-Indic digits take four bytes in UTF-8 but
    // are still too short. The country code does not count.
    if (engine::utf8::CodePointCount(TextOf(phoneChoiceNumberInput)) <= 2) {
        if (alertPanel) alertPanel->Display_Panel(kBadPhoneMessage);
        return;
    }
    if (accountHandler) accountHandler->checkUserExistence(FullPhoneNumber(), kProviderPhone);
}

void Authentication_UI_Interaction::VerifyPhoneNumber() {
    SetActive(phoneVerificationPage, true);
    if (recivedCodeInput) recivedCodeInput->SetText("");
    if (phoneAuth) phoneAuth->VerifyPhoneNumber(FullPhoneNumber());
    // An earlier countdown left running would write to the same timer and enable the resend button
    // too soon.
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = StartCoroutine(ResendCountdown());
}

engine::Routine Authentication_UI_Interaction::ResendCountdown() {
    engine::Button* resend = resendTheCodeAgainBtnImg
                                 ? resendTheCodeAgainBtnImg->GetComponent<engine::Button>()
                                 : nullptr;
    if (resendTheCodeAgainBtnImg) resendTheCodeAgainBtnImg->color = engine::Color{1, 1, 1, 0.5f};
    if (resend) resend->interactable = false;
    // Kept in double so that sixty seconds of frames end on the sixtieth second.
    double left = Constants::PHONE_AUTH_TIMEOUT / 1000;
    // Rounding up keeps the timer from showing 0 early: 59.98 shows 60 and 0.02 still shows 1.
    auto show = [this](double seconds) {
        if (timerBeforeSendingCodeTxt)
            timerBeforeSendingCodeTxt->text = std::to_string(static_cast<int>(std::ceil(seconds)));
    };
    show(left);
    while (left > 0) {
        co_await engine::WaitForEndOfFrame();
        left -= engine::Time::deltaTime();
        // A long frame can overshoot: 0.2 - 1.5 = -1.3 would show as -1 without the lower bound.
        show(std::max(left, 0.0));
    }
    if (timerBeforeSendingCodeTxt) timerBeforeSendingCodeTxt->text = "0";
    if (resendTheCodeAgainBtnImg) resendTheCodeAgainBtnImg->color = engine::Color::white();
    if (resend) resend->interactable = true;
}

void Authentication_UI_Interaction::VerifyReceivedPhoneCode() {
    if (phoneAuth) phoneAuth->VerifyReceivedPhoneCode(TextOf(recivedCodeInput));
}

void Authentication_UI_Interaction::CloseVerificationPhonePage(bool isPhoneVerified) {
    SetActive(phoneVerificationPage, false);
    if (isPhoneVerified)
        NextBtn();
    else
        PreviousBtn();
}

void Authentication_UI_Interaction::Type_Number_Phone_Number(const std::string& numberTxt) {
    Append(phoneChoiceNumberInput, numberTxt);
}

void Authentication_UI_Interaction::Type_Number_Verification(const std::string& numberTxt) {
    Append(recivedCodeInput, numberTxt);
}

void Authentication_UI_Interaction::Delete_Number_Phone_Number() {
    DropLast(phoneChoiceNumberInput);
}

void Authentication_UI_Interaction::Delete_Number_Verification() {
    DropLast(recivedCodeInput);
}

// The choice goes into the current account at once, which is why Save_Account does not read the
// ticks.
void Authentication_UI_Interaction::ChangeGender(bool isMale) {
    Account::GetInstance().user.gender = isMale ? "male" : "female";
    ShowTicks(maleTickImg, femaleTickImg, isMale);
}

void Authentication_UI_Interaction::ChangeParentGender(bool isMale) {
    Account::GetInstance().parentGender = isMale ? "male" : "female";
    ShowTicks(parentMaleTickImg, parentFemaleTickImg, isMale);
}

void Authentication_UI_Interaction::Privacy_Policy_Link_Redirect_Button() {
    if (alertPanel) alertPanel->Open_Close_Privacy_Panel(true);
}

void Authentication_UI_Interaction::LoadSignInScene() {
    engine::SceneManager::LoadScene(Constants::SCENE_AUTH);
}

// Without an account controller the type falls back to kProviderUndefined.
std::string Authentication_UI_Interaction::Get_Authentication_Type() const {
    return AuthenticationTypeText(accountHandler ? accountHandler->authenticationType
                                                 : uint8_t{kProviderUndefined});
}

void Authentication_UI_Interaction::Save_Account() {
    AccountClass& account = Account::GetInstance();
    account.user.name = TextOf(nameInput);
    account.user.surName = TextOf(surnameInput);
    account.user.birthDate = kidsBirthDate ? kidsBirthDate->FormattedDate() : "";
    // Only the first profile brings the parent's data; for later ones the account keeps what it
    // already holds.
    if (Account::currentWorkingUserIndex == 0) {
        account.parentName = TextOf(parentNameInput);
        account.parentBirthDate = parentBirthDate ? parentBirthDate->FormattedDate() : "";
        account.authenticationType = Get_Authentication_Type();
    }
    // Comes last, because the record is built from the fields filled above.
    if (accountHandler) accountHandler->First_Time_Save_Profile();
}

}  // namespace rubo
