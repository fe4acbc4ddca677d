// The sign-in scene as the app builds it, on a cloud folder of the test's own, with helpers
// to reach its objects, press its buttons and read the codes the backend "sent".
#pragma once

#include <optional>
#include <string>

#include "accounts/account.h"
#include "accounts/authentication_ui_interaction.h"
#include "platform/cloud/cloud_fixture.h"

namespace rubo {
class AlertPanel;
class User_Profile_Avatar_Manager;
}  // namespace rubo

namespace rubo_test {

class SignInSceneTest : public CloudTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads "0-Auth 3.0" and runs its first frames.
    void OpenScene();
    engine::GameObject* At(const std::string& pathUnderAuthPage) const;
    void Tap(const std::string& pathUnderAuthPage) const;
    void Type(const std::string& pathUnderAuthPage, const std::string& text) const;
    template <class T>
    T* Find() const {
        return engine::GameObject::FindObjectOfType<T>(true);
    }
    std::string Message() const;
    std::string Warning() const;
    // The last code texted to `phone`, once the backend wrote it.
    std::optional<std::string> CodeSentTo(const std::string& phone);
    cloud::EmbeddedBackend& Operator() { return *cloud::App::DefaultInstance().embedded(); }
    // An account of `id` the operator set up: active, with a child named `childName`.
    void StoreAccount(const std::string& id, const std::string& childName);

    rubo::Authentication_UI_Interaction* wizard = nullptr;
    rubo::Account* account = nullptr;
    rubo::AlertPanel* alert = nullptr;
};

}  // namespace rubo_test
