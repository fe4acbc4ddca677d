// The e-mail and password screens of the sign-in page: log in or register, then hand the
// signed-in e-mail to the account check like every other provider.
#pragma once

#include <memory>
#include <string>

#include "accounts/sign_in_rules.h"
#include "platform/cloud/auth.h"
#include "platform/engine/component.h"
#include "platform/engine/ui/input_field.h"

namespace engine {
class Animator;
}

namespace rubo {

class Account;
class AlertPanel;

class Authentification_Handler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> LogInScreen, RegisterScreen;
    engine::Ref<engine::InputField> emailField1, passField1;
    engine::Ref<engine::InputField> emailField2, passField2, passField3;
    engine::Ref<engine::GameObject> HidderBackGround;
    engine::Ref<AlertPanel> alertPanel;
    engine::Ref<Account> accountMan;
    bool isConnectionSuccessful = false;
    bool isFirstAnimationEnds = false;
    static inline bool isConnected = false;

    // The intro of the screens, whose end event reaches SwitchSceneIfConnectionSuccessful
    // through the shell's CanvasAnimatorHandler.
    engine::Ref<engine::Animator> introAnim;
    std::string introState = "EmailIntro";

    Authentification_Handler() {
        DefineMessage("SwitchSceneIfConnectionSuccessful",
                      &Authentification_Handler::SwitchSceneIfConnectionSuccessful);
    }
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void Switch_Register_Log_Screen_Btn(bool isRegister);
    void LogIn_Log_Screen();
    void LogIn_Register_Screen();
    void LogInFacebook();
    void SwitchSceneIfConnectionSuccessful();
    // Opens the log-in screen behind the cover and plays the intro.
    void Open_Email_Screens();

    // The checks of the screens; each failure shows its message and answers false.
    bool CheckEmail(const std::string& email);
    bool CheckPassword(const std::string& password);
    bool CheckPasswords(const std::string& first, const std::string& second);

    static inline const std::string kBadEmailMessage = "البريد الالكتروني غير صحيح";
    static inline const std::string kPasswordRule =
        std::to_string(kMinPasswordLength) + " أحرف على الأقل";
    static inline const std::string kShortPasswordMessage = "كلمة السر قصيرة، " + kPasswordRule;
    static inline const std::string kPasswordHint = "كلمة السر (" + kPasswordRule + ")";
    static inline const std::string kPasswordsDifferMessage = "كلمتا السر لا تتطابق";
    static inline const std::string kNoSuchAccountMessage = "لا يوجد هذا الحساب أرجو التسجيل";
    // A sign-in refused after too many wrong passwords, with the wait the backend named.
    static std::string LockedOutMessage(std::optional<int> seconds);

private:
    void SignIn(const std::string& email, const std::string& password, bool isRegister);
    void OnSignedIn(const cloud::User& user, bool isRegister);
    // Moves on with the backend's signed-in identity when it is the stored account's: a
    // registration left half-way resumes. Tried once per opening of the scene, so the way
    // back from the wizard's next page finds the screens usable.
    void AutomaticSignIn();
    bool isAutomaticSignInTried_ = false;
    void MoveOn();
    void Message(const std::string& text);
    // The identity signed in by these screens, handed to the account check when moving on
    // (empty after the automatic sign-in of a stored account).
    std::string signedInIdentity_;
};

}  // namespace rubo
