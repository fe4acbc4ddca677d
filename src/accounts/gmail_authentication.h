// The Google sign-in button: the kit's sign-in, then the backend sign-in with its identity
// token, then the account check with the Google e-mail.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/kits/identity_kits.h"

namespace rubo {

class Account;
class AlertPanel;

class Gmail_Authentication : public engine::Behaviour {
public:
    // The OAuth web client id of the backend project (a deployment setting).
    std::string webClientId = "rubo-web-client.apps.googleusercontent.com";
    kits::GoogleSignInConfiguration configuration;
    engine::Ref<Account> accountMan;
    engine::Ref<AlertPanel> alertPanel;

    void Awake() override;

    void SignInWithGoogle();
    void SignOutFromGoogle();
    void OnDisconnect();

    // The log line of a failed kit sign-in: the kit's status code and message, or, for a
    // failure that is not the kit's own (no kit status code), the unexpected-failure line.
    static std::string FailureLogLine(const engine::TaskError& failure);

private:
    void OnKitSignIn(const cloud::Task<kits::GoogleSignInUser>& task);
};

}  // namespace rubo
