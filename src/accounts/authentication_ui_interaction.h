// The registration wizard of the sign-in scene: its pages (welcome, phone sign-in, the
// parent, the child, the mascot, the end), the code overlay with its keypad and resend
// countdown, and the collection of the new account's fields before the first save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "accounts/account_lifecycle.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/selectable.h"

namespace engine {
class Animator;
}

namespace rubo {

class Account;
class AlertPanel;
class Date_Entry;
class DropDown_Country_Phone_Holder_Handler;
class Phone_Authentication;

class Authentication_UI_Interaction : public engine::Behaviour, public IRegistrationWizard {
public:
    std::vector<engine::Ref<engine::GameObject>> pages;
    int16_t currentOpenedPage = 0;
    engine::Ref<engine::GameObject> currentPage;
    engine::Ref<engine::GameObject> phoneVerificationPage;
    engine::Ref<engine::InputField> phoneChoiceNumberInput, recivedCodeInput;
    engine::Ref<DropDown_Country_Phone_Holder_Handler> phoneDropDown;
    engine::Ref<Phone_Authentication> phoneAuth;
    engine::Ref<engine::InputField> parentNameInput, nameInput, surnameInput;
    engine::Ref<Date_Entry> kidsBirthDate, parentBirthDate;
    engine::Ref<engine::Image> maleTickImg, femaleTickImg, parentMaleTickImg, parentFemaleTickImg;
    engine::Ref<engine::GameObject> rubo;
    engine::Ref<engine::Image> resendTheCodeAgainBtnImg;
    engine::Ref<engine::Text> timerBeforeSendingCodeTxt;
    engine::Ref<engine::Button> appleSignInBtn, googleSignInBtn;
    bool isPhoneNumberExisting = false;
    bool isAddingUser = false;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<AlertPanel> alertPanel;
    engine::Ref<Account> accountHandler;
    engine::Ref<engine::GameObject> profilesPanel;  // shown again when adding a child is left
    // The mascot greets the child when it appears (while the sound switch is on).
    engine::Ref<engine::AudioSource> voicePlayer;
    engine::AudioClipPtr mascotGreeting;

    void Start() override;

    // IRegistrationWizard.
    void NextBtn() override;
    void PreviousBtn() override;
    void VerifyPhoneNumber() override;
    void SetPhoneNumberExisting(bool existing) override { isPhoneNumberExisting = existing; }
    void HidePages() override;

    void Email_Phone_Auth_Call();
    void VerifyReceivedPhoneCode();
    void CloseVerificationPhonePage(bool isPhoneVerified);
    void Type_Number_Phone_Number(const std::string& numberTxt);
    void Type_Number_Verification(const std::string& numberTxt);
    void Delete_Number_Phone_Number();
    void Delete_Number_Verification();
    void ChangeGender(bool isMale);
    void ChangeParentGender(bool isMale);
    void Privacy_Policy_Link_Redirect_Button();
    void LoadSignInScene();
    std::string Get_Authentication_Type() const;

    static inline const std::string kEnterYourNameMessage = "الرّجاء إدخال إسمك";
    static inline const std::string kEnterChildNameMessage = "الرّجاء إدخال إسم طفلك";
    // A birth date that is no day of the calendar (31/02) or is typed in part.
    static inline const std::string kWrongDateMessage =
        "تاريخ الميلاد غير صحيح، تحقّق من اليوم والشهر والسنة";
    static inline const std::string kBadPhoneMessage = "الرّجاء إدخال رقم هاتف صحيح";

private:
    void CurrentPageActiveHandler();
    void OnEnteringPage(int index);
    void Save_Account();
    engine::Routine ResendCountdown();
    std::string FullPhoneNumber() const;
    engine::Coroutine countdown_;
};

}  // namespace rubo
