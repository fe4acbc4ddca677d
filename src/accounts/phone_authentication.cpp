/*
 * Verifies a phone number by a texted code and signs in to the backend with it. VerifyPhoneNumber
 * requests the code and keeps the verification id that arrives; VerifyReceivedPhoneCode combines
 * that id with the typed code. Automatic verification skips the typing and delivers a finished
 * credential. Both routes meet in SignInWith, whose outcome closes the verification page, fetches
 * the account or shows the wrong-code warning.
 */
#include "accounts/phone_authentication.h"

#include "accounts/account.h"
#include "accounts/authentication_ui_interaction.h"
#include "accounts/fire_base_initializer.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"

namespace rubo {

void Phone_Authentication::Awake() {
    FireBase_Initializer::StartBackend(*this);
}

void Phone_Authentication::VerifyPhoneNumber(const std::string& number) {
    // Kept because Update later fetches the existing account by this number.
    phoneNumber = number;
    cloud::PhoneAuthOptions options;
    options.phoneNumber = number;
    options.timeoutMilliseconds = static_cast<int>(Constants::PHONE_AUTH_TIMEOUT);
    engine::Ref<Phone_Authentication> self(this);
    cloud::PhoneAuthProvider::GetInstance(FireBase_Initializer::auth())
        .VerifyPhoneNumber(
            options,
            [self](const cloud::Credential& credential) {
                // Work on the component is posted to the main thread, and the reference is
                // resolved there, when the posted work runs, as the component may have been
                // destroyed in between.
                engine::MainThreadQueue::Post([self, credential] {
                    if (auto* me = self.get()) me->SignInWith(credential);
                });
            },
            [](const std::string& error) {
                engine::Debug::LogWarning("Phone Auth, verification failed: " + error);
            },
            [self](const std::string& verificationId, cloud::ForceResendingToken) {
                engine::MainThreadQueue::Post([self, verificationId] {
                    if (auto* me = self.get()) me->phoneAuthVerificationId = verificationId;
                });
                engine::Debug::Log("Phone Auth, code sent");
            },
            [](const std::string&) {
                engine::Debug::Log("Phone Auth, auto-verification timed out");
            });
}

// Needs the verification id from the code-sent callback, so that must have arrived first. A later
// request overwrites the id, and typed codes are then paired with the newer one.
void Phone_Authentication::VerifyReceivedPhoneCode(const std::string& receivedCode) {
    SignInWith(cloud::PhoneAuthProvider::GetCredential(phoneAuthVerificationId, receivedCode));
}

void Phone_Authentication::SignInWith(const cloud::Credential& credential) {
    engine::Ref<Phone_Authentication> self(this);
    cloud::Auth& auth = FireBase_Initializer::auth();
    // The two modes finish differently. With the profile fetched, success sets a flag and Update
    // chooses between an existing and a new account; otherwise success closes the verification
    // page at once.
    if (Constants::SIGN_IN_AND_FETCH_PROFILE) {
        auth.SignInAndRetrieveDataWithCredentialAsync(credential)
            .ContinueWithOnMainThread([self](const auto& t) {
                auto* me = self.get();
                if (!me) return;
                if (!t.IsCompletedSuccessfully()) {
                    engine::Debug::LogWarning("Phone Auth, code refused: " + t.Error().message);
                    me->WrongCode();
                    return;
                }
                me->isPhoneSuccessfllyVerified = true;
            });
        return;
    }
    auth.SignInWithCredentialAsync(credential).ContinueWithOnMainThread([self](const auto& t) {
        auto* me = self.get();
        if (!me) return;
        if (!t.IsCompletedSuccessfully()) {
            me->WrongCode();
            return;
        }
        if (me->authUIInteraction) me->authUIInteraction->CloseVerificationPhonePage(true);
    });
}

void Phone_Authentication::WrongCode() {
    if (authUIInteraction && authUIInteraction->alertPanel)
        authUIInteraction->alertPanel->Display_Warning_Panel(kWrongCodeTitle, kWrongCodeMessage);
}

void Phone_Authentication::Update() {
    if (!isPhoneSuccessfllyVerified) return;
    // Cleared before acting, so one verification is handled in one frame and not repeated on the
    // next.
    isPhoneSuccessfllyVerified = false;
    if (!authUIInteraction) return;
    if (authUIInteraction->isPhoneNumberExisting) {
        if (accountMan) accountMan->Fetch_Account_Data(phoneNumber);
    } else {
        // A new account: the overlay closes and the wizard goes on to the parent's page.
        authUIInteraction->CloseVerificationPhonePage(true);
    }
}

}  // namespace rubo
