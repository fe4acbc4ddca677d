/*
 * Runs the Facebook log-in in two stages, first the kit, then the cloud backend with the kit's
 * access token. The backend's completion does not touch the scene: it records its outcome in the
 * shared flags, and Update picks that up on a later frame. InitializeKit must have finished before
 * a log-in can start.
 */
#include "accounts/facebook_authentication.h"

#include "accounts/account.h"
#include "accounts/fire_base_initializer.h"
#include "accounts/sign_in_rules.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/kits/identity_kits.h"
#include "shell/alert_panel.h"

namespace rubo {

void Facebook_Authentication::InitializeKit() {
    if (kits::FB::IsInitialized()) {
        kits::FB::ActivateApp();
        return;
    }
    // Initialisation is asynchronous, so its callback asks again whether it succeeded. The second
    // callback stops game time while the kit hides the game and restores it to 1 afterwards.
    kits::FB::Init(
        [] {
            if (kits::FB::IsInitialized())
                kits::FB::ActivateApp();
            else
                engine::Debug::LogError("Failed to Initialize the Facebook SDK");
        },
        [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
}

void Facebook_Authentication::LogInWithKit(std::function<void(const std::string&)> signedIn) {
    if (!kits::FB::IsInitialized()) return;
    kits::FB::LogInWithReadPermissions(
        {"public_profile", "email"}, [signedIn](const kits::LoginResult& result) {
            // A log-in without a token never reaches `signedIn`, so the loading panel shown there
            // does not appear for a cancelled log-in.
            if (!kits::FB::IsLoggedIn() || !result.accessToken) {
                engine::Debug::Log("User cancelled login");
                return;
            }
            const kits::AccessToken& token = *result.accessToken;
            engine::Debug::Log("Facebook user id: " + token.userId);
            for (const auto& permission : token.permissions)
                engine::Debug::Log("Granted permission: " + permission);
            signedIn(token.tokenString);
        });
}

void Facebook_Authentication::Awake() {
    InitializeKit();
}

void Facebook_Authentication::LogInFacebook() {
    engine::Ref<Facebook_Authentication> self(this);
    // The flags are captured apart from the component, so the backend's completion has a valid
    // place to write even if the component has been destroyed.
    auto f = flags;
    LogInWithKit([self, f](const std::string& token) {
        if (auto* me = self.get(); me && me->alertPanel) me->alertPanel->Loading(true, false);
        FireBase_Initializer::auth()
            .SignInWithCredentialAsync(cloud::FacebookAuthProvider::GetCredential(token))
            .ContinueWith([f](const auto& t) { OnKitSignInCompleted(f, t); });
    });
}

void Facebook_Authentication::Update() {
    HandleKitSignInFlags(*flags, alertPanel.get(), accountMan.get(), kProviderFacebook);
}

}  // namespace rubo
