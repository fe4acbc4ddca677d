#include "accounts/authentification_handler.h"

#include "accounts/account.h"
#include "accounts/facebook_authentication.h"
#include "accounts/fire_base_initializer.h"
#include "accounts/provider_flags.h"
#include "accounts/sign_in_rules.h"
#include "platform/cloud/app.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"

namespace rubo {

void Authentification_Handler::Awake() {
    // `isConnected` is static and outlives the scene, so it has to be cleared each time the
    // screens are created.
    isConnected = false;
    isConnectionSuccessful = false;
    Facebook_Authentication::InitializeKit();
}

void Authentification_Handler::Start() {
    engine::Ref<Authentification_Handler> self(this);
    cloud::App::CheckAndFixDependenciesAsync().ContinueWithOnMainThread([self](const auto& t) {
        auto* me = self.get();
        if (!me) return;
        if (t.IsCompletedSuccessfully() && t.Result() == cloud::DependencyStatus::Available) {
            me->AutomaticSignIn();
            return;
        }
        // A task that failed or was cancelled has no result to read, so UnavailableOther is logged
        // in its place.
        engine::Debug::LogError(
            std::string("Could not resolve all dependencies: ") +
            cloud::DependencyStatusName(t.IsCompletedSuccessfully()
                                            ? t.Result()
                                            : cloud::DependencyStatus::UnavailableOther));
    });
}

void Authentification_Handler::Switch_Register_Log_Screen_Btn(bool isRegister) {
    if (RegisterScreen) RegisterScreen->SetActive(isRegister);
    if (LogInScreen) LogInScreen->SetActive(!isRegister);
}

void Authentification_Handler::Message(const std::string& text) {
    if (alertPanel) alertPanel->Display_Panel(text);
}

bool Authentification_Handler::CheckEmail(const std::string& email) {
    if (ContainsEmailAddress(email)) return true;
    Message(kBadEmailMessage);
    return false;
}

bool Authentification_Handler::CheckPassword(const std::string& password) {
    if (IsLongEnoughPassword(password)) return true;
    Message(kShortPasswordMessage);
    return false;
}

// Length is tested before equality and the first failure ends the check, so the user sees one
// message at a time: two different short passwords report only the length.
bool Authentification_Handler::CheckPasswords(const std::string& first, const std::string& second) {
    if (!CheckPassword(first) || !CheckPassword(second)) return false;
    if (first == second) return true;
    Message(kPasswordsDifferMessage);
    return false;
}

void Authentification_Handler::LogIn_Log_Screen() {
    if (!emailField1 || !passField1) return;
    if (CheckEmail(emailField1->text()) && CheckPassword(passField1->text()))
        SignIn(emailField1->text(), passField1->text(), false);
}

void Authentification_Handler::LogIn_Register_Screen() {
    if (!emailField2 || !passField2 || !passField3) return;
    if (CheckEmail(emailField2->text()) && CheckPasswords(passField2->text(), passField3->text()))
        SignIn(emailField2->text(), passField2->text(), true);
}

void Authentification_Handler::SignIn(const std::string& email, const std::string& password,
                                      bool isRegister) {
    engine::Debug::Log(isRegister ? "Registering in..." : "Signing in...");
    if (alertPanel) alertPanel->Loading(true, false);
    cloud::Auth& auth = FireBase_Initializer::auth();
    auto task = isRegister ? auth.CreateUserWithEmailAndPasswordAsync(email, password)
                           : auth.SignInWithEmailAndPasswordAsync(email, password);
    engine::Ref<Authentification_Handler> self(this);
    task.ContinueWithOnMainThread([self, isRegister](const auto& t) {
        auto* me = self.get();
        if (!me) return;
        if (t.IsCompletedSuccessfully()) {
            me->OnSignedIn(t.Result(), isRegister);
            return;
        }
        engine::Debug::LogWarning(std::string(isRegister ? "registration" : "sign-in") +
                                  " failed: " + t.Error().message);
        const int code = t.Error().code;
        const std::string text = t.IsCanceled() ? kConnectionLostMessage
                                 : code == cloud::kErrorTooManyAttempts
                                     ? LockedOutMessage(LockOutSeconds(t.Error().message))
                                 : code == cloud::kErrorWeakPassword ? kShortPasswordMessage
                                 : isRegister                        ? kRegistrationProblemMessage
                                                                     : kNoSuchAccountMessage;
        if (me->alertPanel) {
            me->alertPanel->Loading(false);
            me->alertPanel->Display_Panel(kErrorTitle, text);
        }
    });
}

void Authentification_Handler::OnSignedIn(const cloud::User& user, bool isRegister) {
    engine::Debug::Log(std::string(isRegister ? "Firebase user created successfully: "
                                              : "User signed in successfully: ") +
                       user.displayName() + " (" + user.userId() + ")");
    const std::string identity = IdentityOfUser(user.email(), user.userId());
    // An account id that is already stored is kept, even if another identity has just signed in;
    // the id is derived from the identity only when the key is missing.
    if (!engine::PlayerPrefs::HasKey(Constants::ACCOUNT_ID))
        engine::PlayerPrefs::SetString(Constants::ACCOUNT_ID,
                                       AccountClass::AccountIdFromIdentity(identity));
    // The identity is set before the flag is raised, because MoveOn treats an empty identity as an
    // automatic sign-in and skips the account check.
    signedInIdentity_ = identity;
    if (alertPanel) alertPanel->Loading(false);
    isConnectionSuccessful = true;
}

// Two asynchronous steps follow each other: the kit's log-in yields a token, and the backend
// exchanges it for a user. The behaviour may be destroyed during either, so each callback looks it
// up again. A backend failure removes the loading panel and is logged, with no message shown.
void Authentification_Handler::LogInFacebook() {
    engine::Ref<Authentification_Handler> self(this);
    Facebook_Authentication::LogInWithKit([self](const std::string& token) {
        if (auto* me = self.get(); me && me->alertPanel) me->alertPanel->Loading(true, false);
        FireBase_Initializer::auth()
            .SignInWithCredentialAsync(cloud::FacebookAuthProvider::GetCredential(token))
            .ContinueWithOnMainThread([self](const auto& t) {
                auto* me = self.get();
                if (!me) return;
                if (!t.IsCompletedSuccessfully()) {
                    engine::Debug::LogWarning("Facebook sign-in failed: " + t.Error().message);
                    if (me->alertPanel) me->alertPanel->Loading(false);
                    return;
                }
                me->OnSignedIn(t.Result(), false);
            });
    });
}

std::string Authentification_Handler::LockedOutMessage(std::optional<int> seconds) {
    return "تمّ إيقاف الدخول إلى هذا الحساب مؤقّتا بعد عدّة محاولات خاطئة، أعد المحاولة " +
           (seconds ? "بعد " + WaitInArabic(*seconds) : std::string("لاحقا"));
}

void Authentification_Handler::AutomaticSignIn() {
    if (!isFirstAnimationEnds || isAutomaticSignInTried_ || isConnectionSuccessful) return;
    isAutomaticSignInTried_ = true;
    if (!engine::PlayerPrefs::HasKey(Constants::ACCOUNT_ID)) return;
    // The stored key alone proves nothing (a sign-up left before the registration ended
    // leaves it behind): only the backend's signed-in identity of that account moves on.
    auto user = FireBase_Initializer::auth().CurrentUser();
    if (!user) return;
    const std::string identity = IdentityOfUser(user->email(), user->userId());
    if (AccountClass::AccountIdFromIdentity(identity) !=
        engine::PlayerPrefs::GetString(Constants::ACCOUNT_ID))
        return;
    engine::Debug::Log("Signed in again as the stored account " + user->userId());
    signedInIdentity_ = identity;
    isConnectionSuccessful = true;
}

void Authentification_Handler::FixedUpdate() {
    if (isConnectionSuccessful) MoveOn();
}

void Authentification_Handler::MoveOn() {
    isConnectionSuccessful = false;
    // The cover never outlives the attempt: whatever the account check answers, the page
    // under it takes taps again.
    if (HidderBackGround) HidderBackGround->SetActive(false);
    if (signedInIdentity_.empty()) return;
    isConnected = true;
    // Moving on is the same road for every provider: the account check decides between the
    // stored account and the registration of a new one.
    const std::string identity = std::exchange(signedInIdentity_, {});
    if (LogInScreen) LogInScreen->SetActive(false);
    if (RegisterScreen) RegisterScreen->SetActive(false);
    if (accountMan) accountMan->checkUserExistence(identity, kProviderUndefined);
}

// A sign-in that finished during the intro is handled first. AutomaticSignIn may then raise the
// flag again for a stored account id, in which case the cover stays and the next FixedUpdate calls
// MoveOn. With no stored id the flag stays down and the cover is removed, revealing the log-in
// screen.
void Authentification_Handler::SwitchSceneIfConnectionSuccessful() {
    isFirstAnimationEnds = true;
    if (isConnectionSuccessful) MoveOn();
    AutomaticSignIn();
    if (!isConnectionSuccessful && HidderBackGround) HidderBackGround->SetActive(false);
}

void Authentification_Handler::Open_Email_Screens() {
    Switch_Register_Log_Screen_Btn(false);
    if (HidderBackGround) HidderBackGround->SetActive(true);
    // From its start at every opening: its end is what lifts the cover.
    if (introAnim) introAnim->Play(introState, -1, 0);
}

}  // namespace rubo
