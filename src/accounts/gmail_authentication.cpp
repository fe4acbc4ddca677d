/*
 * Signs a parent in with Google in two stages: the kit yields a user with an identity token, and
 * that token opens a backend session, after which the account check runs with the e-mail. Awake
 * starts the backend and prepares the configuration that SignInWithGoogle hands to the kit. A
 * failure or cancellation at the kit stage ends with a log line, before the loading panel is
 * shown.
 */
#include "accounts/gmail_authentication.h"

#include "accounts/account.h"
#include "accounts/fire_base_initializer.h"
#include "accounts/sign_in_rules.h"
#include "platform/engine/log.h"
#include "shell/alert_panel.h"

namespace rubo {

void Gmail_Authentication::Awake() {
    configuration.webClientId = webClientId;
    configuration.requestEmail = true;
    configuration.requestIdToken = true;
    FireBase_Initializer::StartBackend(*this);
}

void Gmail_Authentication::SignInWithGoogle() {
    // The kit's configuration is static, so it is set again before each sign-in. The identity
    // token is requested whatever the component's copy says, because OnKitSignIn builds the
    // backend credential from it.
    kits::GoogleSignIn::Configuration = configuration;
    kits::GoogleSignIn::Configuration.useGameSignIn = false;
    kits::GoogleSignIn::Configuration.requestIdToken = true;
    engine::Debug::Log("Calling SignIn");
    engine::Ref<Gmail_Authentication> self(this);
    kits::GoogleSignIn::DefaultInstance().SignIn().ContinueWithOnMainThread([self](const auto& t) {
        // The component may be gone when the kit answers: the reference then yields null and the
        // result is dropped.
        if (auto* me = self.get()) me->OnKitSignIn(t);
    });
}

void Gmail_Authentication::OnKitSignIn(const cloud::Task<kits::GoogleSignInUser>& task) {
    if (task.IsFaulted()) {
        engine::Debug::LogError(FailureLogLine(task.Error()));
        return;
    }
    if (task.IsCanceled()) {
        engine::Debug::Log("Canceled");
        return;
    }
    const kits::GoogleSignInUser user = task.Result();
    engine::Debug::Log("Welcome: " + user.displayName + "!\nEmail: " + user.email);
    // The account check reads and writes the account's nodes, which the backend opens only to
    // the signed-in identity: it waits for the backend sign-in.
    if (alertPanel) alertPanel->Loading(true, false);
    engine::Ref<Gmail_Authentication> self(this);
    FireBase_Initializer::auth()
        .SignInWithCredentialAsync(cloud::GoogleAuthProvider::GetCredential(user.idToken, ""))
        .ContinueWithOnMainThread([self, email = user.email](const auto& t) {
            auto* me = self.get();
            if (!t.IsCompletedSuccessfully()) {
                engine::Debug::LogError("SIGIN IN ERROR!");
                // Only a failure takes the loading panel down here; on success it is still up when
                // the account check starts.
                if (me && me->alertPanel) me->alertPanel->Loading(false);
                return;
            }
            engine::Debug::Log("Sign In Successful.");
            if (me && me->accountMan) me->accountMan->checkUserExistence(email, kProviderGoogle);
        });
}

std::string Gmail_Authentication::FailureLogLine(const engine::TaskError& failure) {
    const bool kitStatus = failure.code == kits::kKitCanceled || failure.code == kits::kKitError ||
                           failure.code == kits::kKitNotConfigured;
    if (!kitStatus) return "Got Unexpected Exception?!?" + failure.message;
    return "Got Error: " + std::to_string(failure.code) + " " + failure.message;
}

void Gmail_Authentication::SignOutFromGoogle() {
    engine::Debug::Log("Calling SignOut");
    kits::GoogleSignIn::DefaultInstance().SignOut();
}

void Gmail_Authentication::OnDisconnect() {
    engine::Debug::Log("Calling Disconnect");
    kits::GoogleSignIn::DefaultInstance().Disconnect();
}

}  // namespace rubo
