/*
 * Prepares a sign-in scene that runs without outside services and gives tests short ways to work
 * it. SetUp puts the shared kit, alert and account state into a known condition, OpenScene then
 * loads the scene and fills the pointers that the other helpers use, and TearDown resets the
 * settings that would reach the next test.
 */
#include "sign_in_fixture.h"

#include "accounts/user.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/kits/identity_kits.h"
#include "platform/kits/web_request.h"
#include "scenes/startup/startup_scenes.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"

namespace rubo_test {

using namespace engine;
using namespace rubo;

void SignInSceneTest::SetUp() {
    CloudTest::SetUp();
    Account::ResetInstance();
    Account::isTaskFailed = false;
    // Answers true at once, so the alert panel does not wait for a real check.
    AlertPanel::SetProbe([](std::function<void(bool)> done) { done(true); });
    kits::FB::Reset();
    kits::SetKitCloudFolder(folder);
    kits::SetPendingIdentity(std::nullopt);
    kits::SetApplePlatformSupported(false);
    // The defaults come first and the address is cleared after them; the other way round the
    // default address would return.
    kits::WebServices() = kits::WebServiceSettings{};
    kits::WebServices().ipEchoUrl.clear();  // offline unless a test serves the lookup
}

void SignInSceneTest::TearDown() {
    AlertPanel::SetProbe(nullptr);
    Account::ResetInstance();
    kits::SetPendingIdentity(std::nullopt);
    kits::SetApplePlatformSupported(false);
    kits::SetKitCloudFolder("");
    kits::WebServices() = kits::WebServiceSettings{};
    CloudTest::TearDown();
}

void SignInSceneTest::OpenScene() {
    // The scene has to be registered under its name before it can be loaded by it.
    SceneManager::AddToBuild({Constants::SCENE_AUTH, "", scenes::BuildAuthScene});
    SceneManager::LoadScene(Constants::SCENE_AUTH);
    driver.Frames(2);
    wizard = Find<Authentication_UI_Interaction>();
    account = Find<Account>();
    alert = AlertPanel::Find();
    ASSERT_TRUE(wizard && account && alert);
}

// Paths start at the wizard's object. A missing path records a test failure and gives null, which
// Tap and Type then skip.
GameObject* SignInSceneTest::At(const std::string& path) const {
    Transform* t = wizard->transform()->Find(path);
    EXPECT_TRUE(t) << path;
    return t ? t->gameObject() : nullptr;
}

void SignInSceneTest::Tap(const std::string& path) const {
    if (GameObject* go = At(path)) go->GetComponent<Button>()->Press();
}

void SignInSceneTest::Type(const std::string& path, const std::string& text) const {
    if (GameObject* go = At(path)) go->GetComponent<InputField>()->SetText(text);
}

std::string SignInSceneTest::Message() const {
    return alert->msgTxt ? alert->msgTxt->text : "";
}

std::string SignInSceneTest::Warning() const {
    return alert->warningMsgTxt ? alert->warningMsgTxt->text : "";
}

std::optional<std::string> SignInSceneTest::CodeSentTo(const std::string& phone) {
    std::optional<std::string> code;
    FramesUntil([&] {
        // Goes through the whole outbox without stopping at a match, so after a resend the newest
        // code wins. If no code arrives in time, the result stays empty.
        for (const auto& e : Operator().Outbox())
            if (e.phoneNumber == phone) code = e.code;
        return code.has_value();
    });
    return code;
}

void SignInSceneTest::StoreAccount(const std::string& id, const std::string& childName) {
    User child;
    child.name = childName;
    child.levelReached = "000110-";
    Operator().AdminSet("Accounts/" + id, "active");
    Operator().AdminSet("AccountsData/" + id,
                        {{"User0", cloud::Json::parse(child.ToRecord().dump())},
                         {"parentName", "أمينة"},
                         {"authenticationType", "Phone"}});
}

}  // namespace rubo_test
