// The Facebook sign-in button: the kit's log-in, the backend sign-in with its access token,
// then the account check with the user's e-mail (or backend user id).
#pragma once

#include <memory>
#include <string>

#include "accounts/provider_flags.h"
#include "platform/engine/component.h"

namespace rubo {

class Account;
class AlertPanel;

class Facebook_Authentication : public engine::Behaviour {
public:
    engine::Ref<AlertPanel> alertPanel;
    engine::Ref<Account> accountMan;
    std::shared_ptr<ProviderFlags> flags = std::make_shared<ProviderFlags>();
    const std::string& facebookID() const { return flags->identity; }

    void Awake() override;
    void Update() override;

    void LogInFacebook();

    // Initialises the Facebook kit (or activates the app when it already is); shared with the
    // e-mail controller's Facebook button.
    static void InitializeKit();
    // Logs in with the read permissions; `signedIn` gets the access token string.
    static void LogInWithKit(std::function<void(const std::string& token)> signedIn);
};

}  // namespace rubo
