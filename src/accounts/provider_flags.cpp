/*
 * Carries the outcome of a backend sign-in from its completion to the provider's frame update.
 * OnKitSignInCompleted turns the task into one flag, and HandleKitSignInFlags consumes it and
 * drives the panel or the account check.
 */
#include "accounts/provider_flags.h"

#include "accounts/account.h"
#include "accounts/sign_in_rules.h"
#include "platform/engine/log.h"
#include "shell/alert_panel.h"

namespace rubo {

void OnKitSignInCompleted(const std::shared_ptr<ProviderFlags>& flags,
                          const cloud::Task<cloud::User>& task) {
    // Cancellation and failure return before the result is read, since only a successful task has
    // a user.
    if (task.IsCanceled()) {
        engine::Debug::LogError("SignInWithCredentialAsync was canceled.");
        flags->isTaskCanceled = true;
        return;
    }
    if (task.IsFaulted()) {
        engine::Debug::LogError("SignInWithCredentialAsync encountered an er ror: " +
                                task.Error().message);
        flags->isTaskFaulted = true;
        return;
    }
    const cloud::User& user = task.Result();
    engine::Debug::Log("User signed in successfully: " + user.displayName() + " (" + user.userId() +
                       ")");
    // The identity goes in before the flag, because the other side reads it as soon as the flag is
    // seen.
    flags->identity = IdentityOfUser(user.email(), user.userId());
    flags->isLogInSuccess = true;
}

void HandleKitSignInFlags(ProviderFlags& flags, AlertPanel* alertPanel, Account* account,
                          uint8_t providerCode) {
    // `exchange(false)` tests and clears in one step, so an outcome is handled once. If a failure
    // and a success were both set, the failure would go first and the success on the next call.
    if (flags.isTaskCanceled.exchange(false)) {
        if (alertPanel) {
            alertPanel->Loading(false);
            alertPanel->Display_Panel(kErrorTitle, kConnectionLostMessage);
        }
    } else if (flags.isTaskFaulted.exchange(false)) {
        if (alertPanel) {
            alertPanel->Loading(false);
            alertPanel->Display_Panel(kErrorTitle, kRegistrationProblemMessage);
        }
    } else if (flags.isLogInSuccess.exchange(false)) {
        if (alertPanel) alertPanel->Loading(false);
        if (account) account->checkUserExistence(flags.identity, providerCode);
    }
}

}  // namespace rubo
