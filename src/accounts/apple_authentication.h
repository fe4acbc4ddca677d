// The Apple sign-in button, where the platform offers it: the kit's log-in, the backend
// sign-in with its identity token, then the account check; a revoked credential forgets the
// stored Apple user id.
#pragma once

#include <memory>
#include <string>

#include "accounts/provider_flags.h"
#include "platform/engine/component.h"
#include "platform/kits/identity_kits.h"

namespace rubo {

class Account;
class AlertPanel;
class Authentication_UI_Interaction;

class Apple_Authentication : public engine::Behaviour {
public:
    engine::Ref<AlertPanel> alertPanel;
    engine::Ref<Account> accountMan;
    engine::Ref<Authentication_UI_Interaction> uiInteraction;
    std::shared_ptr<ProviderFlags> flags = std::make_shared<ProviderFlags>();
    const std::string& appleID() const { return flags->identity; }
    // Absent on platforms without Apple sign-in.
    std::shared_ptr<kits::AppleAuthManager> appleAuthManager;

    void Start() override;
    void Update() override;

    void SignInWithAppleButtonPressed();
};

}  // namespace rubo
