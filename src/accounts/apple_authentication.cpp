/*
 * Signs the parent in with Apple and passes the outcome to the account check through a shared
 * flags block. Start creates the kit's manager where the platform supports it; without one the
 * button is hidden and a press does nothing. A press runs the kit's log-in and then the backend
 * sign-in, whose completion is given only the flags. Update handles those flags and also drives
 * the kit's manager, so the behaviour has to keep updating while a sign-in is pending.
 */
#include "accounts/apple_authentication.h"

#include "accounts/account.h"
#include "accounts/authentication_ui_interaction.h"
#include "accounts/fire_base_initializer.h"
#include "accounts/sign_in_rules.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"

namespace rubo {

void Apple_Authentication::Start() {
    if (kits::AppleAuthManager::IsCurrentPlatformSupported())
        appleAuthManager = std::make_shared<kits::AppleAuthManager>();
    if (!appleAuthManager) {
        if (uiInteraction && uiInteraction->appleSignInBtn)
            uiInteraction->appleSignInBtn->gameObject()->SetActive(false);
        return;
    }
    appleAuthManager->SetCredentialsRevokedCallback([](const std::string& text) {
        engine::Debug::Log("Received revoked callback " + text);
        engine::PlayerPrefs::DeleteKey(Constants::APPLE_USER_ID);
    });
    if (!engine::PlayerPrefs::HasKey(Constants::APPLE_USER_ID)) return;
    // A stored id may have lost its authorisation since the last run, so it is queried once at
    // start. Only Revoked and NotFound delete it; a query that fails is logged and the id stays.
    appleAuthManager->GetCredentialState(
        engine::PlayerPrefs::GetString(Constants::APPLE_USER_ID),
        [](kits::CredentialState state) {
            if (state == kits::CredentialState::Revoked || state == kits::CredentialState::NotFound)
                engine::PlayerPrefs::DeleteKey(Constants::APPLE_USER_ID);
        },
        [](const kits::AppleError& error) {
            engine::Debug::LogWarning("Error while trying to get credential state " +
                                      std::to_string(error.code) + " " + error.message);
        });
}

void Apple_Authentication::SignInWithAppleButtonPressed() {
    if (!appleAuthManager) return;
    kits::AppleLoginOptions options;
    options.includeEmail = true;
    options.includeFullName = true;
    engine::Ref<Apple_Authentication> self(this);
    auto f = flags;
    appleAuthManager->LoginWithAppleId(
        options,
        [self, f](const kits::AppleCredential& credential) {
            engine::PlayerPrefs::SetString(Constants::APPLE_USER_ID, credential.user);
            if (auto* me = self.get(); me && me->alertPanel) me->alertPanel->Loading(true, false);
            const std::string token(credential.identityToken.begin(),
                                    credential.identityToken.end());
            // This completion captures the flags block and not the behaviour, because it is not
            // bound to the main thread and may arrive after the scene has ended. The shared
            // pointer keeps the block alive until then.
            FireBase_Initializer::auth()
                .SignInWithCredentialAsync(cloud::OAuthProvider::GetCredential(
                    cloud::kProviderApple, token, Constants::APPLE_USER_ID, ""))
                .ContinueWith([f](const auto& t) { OnKitSignInCompleted(f, t); });
        },
        [](const kits::AppleError& error) {
            engine::Debug::LogWarning("Sign in with Apple failed " + std::to_string(error.code) +
                                      " " + error.message);
        });
}

void Apple_Authentication::Update() {
    HandleKitSignInFlags(*flags, alertPanel.get(), accountMan.get(), kProviderApple);
    if (appleAuthManager) appleAuthManager->Update();
}

}  // namespace rubo
