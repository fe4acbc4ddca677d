// The providers of the sign-in page in the real scene: e-mail screens, Google, Facebook and
// Apple, each handing its identity to the account controller.
#include <gtest/gtest.h>

#include "accounts/apple_authentication.h"
#include "accounts/authentification_handler.h"
#include "accounts/facebook_authentication.h"
#include "accounts/gmail_authentication.h"
#include "accounts/provider_flags.h"
#include "platform/kits/identity_kits.h"
#include "profile/user_profile_avatar_manager.h"
#include "scenes/startup/startup_scenes.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/serializer.h"
#include "sign_in_fixture.h"

using namespace rubo;
using namespace engine;

namespace {

class SignInProvidersTest : public rubo_test::SignInSceneTest {
protected:
    Authentification_Handler* Email() { return Find<Authentification_Handler>(); }
    void Register(const std::string& email, const std::string& first, const std::string& second) {
        Email()->emailField2->SetText(email);
        Email()->passField2->SetText(first);
        Email()->passField3->SetText(second);
        Email()->LogIn_Register_Screen();
    }
    void CreateUser(const std::string& email) {
        ASSERT_TRUE(Succeeds(cloud::Auth::DefaultInstance().CreateUserWithEmailAndPasswordAsync(
            email, "secret-pass")));
        cloud::Auth::DefaultInstance().SignOut();
    }
};

TEST_F(SignInProvidersTest, RegisterScreenShowsOnlyTheFirstFailingCheck) {
    OpenScene();
    struct Case {
        const char *email, *first, *second;
        std::string message;
    };
    const Case cases[] = {
        {"parent", "abcd", "abcd", Authentification_Handler::kBadEmailMessage},
        {"parent@example.com", "abc", "abcdef", Authentification_Handler::kShortPasswordMessage},
        {"parent@example.com", "abcd", "abc", Authentification_Handler::kShortPasswordMessage},
        {"parent@example.com", "abcd", "abce", Authentification_Handler::kPasswordsDifferMessage},
    };
    for (const auto& c : cases) {
        alert->msgTxt->text.clear();
        Register(c.email, c.first, c.second);
        EXPECT_EQ(Message(), c.message) << c.email << " " << c.first << " " << c.second;
    }
    EXPECT_FALSE(log.Contains("Registering in...")) << "no check failure reaches the backend";
}

TEST_F(SignInProvidersTest, EmailSignUpGoesOnToTheParentPageUnderItsOwnAccountId) {
    OpenScene();
    wizard->NextBtn();
    Register("new.parent@example.com", "secret-pass", "secret-pass");
    ASSERT_TRUE(FramesUntil([&] { return wizard->currentOpenedPage == 2; }));
    EXPECT_TRUE(At("ParentPage")->activeInHierarchy());
    EXPECT_FALSE(At("SignInPage/EmailScreens/RegisterScreen")->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString(Constants::ACCOUNT_ID), "new,parent@example,com");
    EXPECT_EQ(Account::GetInstance().accountID, "new,parent@example,com");
    EXPECT_EQ(wizard->Get_Authentication_Type(), "Undefined");
}

TEST_F(SignInProvidersTest, EmailSignInKeepsTheStoredAccountIdAndRefusesUnknownAccounts) {
    CreateUser("parent@example.com");
    PlayerPrefs::SetString(Constants::ACCOUNT_ID, "other@examplecom");
    OpenScene();
    auto* h = Email();
    h->emailField1->SetText("nobody@example.com");
    h->passField1->SetText("secret-pass");
    h->LogIn_Log_Screen();
    ASSERT_TRUE(
        FramesUntil([&] { return Message() == Authentification_Handler::kNoSuchAccountMessage; }));
    EXPECT_EQ(alert->titleTxt->text, kErrorTitle);

    h->emailField1->SetText("parent@example.com");
    h->LogIn_Log_Screen();
    ASSERT_TRUE(
        FramesUntil([] { return Account::GetInstance().accountID == "parent@example,com"; }));
    EXPECT_EQ(PlayerPrefs::GetString(Constants::ACCOUNT_ID), "other@examplecom");
}

TEST_F(SignInProvidersTest, GoogleFetchesAnExistingAccountOnceSignedIn) {
    // The account's nodes are the signed-in owner's: the check starts once the backend
    // sign-in ended.
    StoreAccount("pa,rent@example,com", "سارة");
    kits::SetPendingIdentity(kits::LocalIdentity{"pa.rent@example.com", "Parent"});
    OpenScene();
    Find<Gmail_Authentication>()->SignInWithGoogle();
    ASSERT_TRUE(FramesUntil([] { return !Account::GetInstance().accountID.empty(); }));
    EXPECT_TRUE(cloud::Auth::DefaultInstance().CurrentUser())
        << "the account check started before the backend sign-in ended";
    ASSERT_TRUE(FramesUntil([&] { return Message() == Account::kFetchedMessage; }));
    EXPECT_EQ(PlayerPrefs::GetString(Constants::ACCOUNT_ID), "pa,rent@example,com");
    EXPECT_TRUE(Serializer::Exists("0"));
    EXPECT_EQ(Find<User_Profile_Avatar_Manager>()->usersFound(), 1);
}

TEST_F(SignInProvidersTest, GoogleCancelStaysOnTheSignInPage) {
    OpenScene();
    wizard->NextBtn();
    Find<Gmail_Authentication>()->SignInWithGoogle();  // no identity chosen
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("Canceled"); }));
    driver.Frames(5);
    EXPECT_EQ(wizard->currentOpenedPage, 1);
    EXPECT_FALSE(alert->myAnim->GetBool("isLoading"));
}

TEST_F(SignInProvidersTest, FacebookNewAccountMovesTheWizardOn) {
    kits::SetPendingIdentity(kits::LocalIdentity{"fb.parent@example.com", "Parent"});
    OpenScene();
    wizard->NextBtn();
    Find<Facebook_Authentication>()->LogInFacebook();
    ASSERT_TRUE(FramesUntil([&] { return wizard->currentOpenedPage == 2; }));
    EXPECT_EQ(Find<Facebook_Authentication>()->facebookID(), "fb.parent@example.com");
    EXPECT_EQ(Account::GetInstance().accountID, "fb,parent@example,com");
    EXPECT_EQ(wizard->Get_Authentication_Type(), "Facebook");
}

TEST_F(SignInProvidersTest, KitIdentityWithoutAnAtSignIsTheUserId) {
    struct Case {
        std::string email, expected;
    };
    const Case cases[] = {
        {"parent@example.com", "parent@example.com"}, {"", "uid-7"}, {"relay-address", "uid-7"}};
    for (const auto& c : cases) {
        auto flags = std::make_shared<ProviderFlags>();
        OnKitSignInCompleted(flags, cloud::Task<cloud::User>::Completed(cloud::User(
                                        cloud::UserInfo{"uid-7", c.email, "", "", ""}, nullptr)));
        EXPECT_TRUE(flags->isLogInSuccess);
        EXPECT_EQ(flags->identity, c.expected) << c.email;
    }
    auto failed = std::make_shared<ProviderFlags>();
    OnKitSignInCompleted(failed,
                         cloud::Task<cloud::User>::Failed(cloud::kErrorInvalidCredential, "no"));
    EXPECT_TRUE(failed->isTaskFaulted);
    EXPECT_FALSE(failed->isLogInSuccess);
}

TEST_F(SignInProvidersTest, AppleButtonOnlyWhereTheKitOffersIt) {
    for (bool supported : {false, true}) {
        kits::SetApplePlatformSupported(supported);
        SceneManager::AddToBuild({"Auth" + std::to_string(supported), "", scenes::BuildAuthScene});
        SceneManager::LoadScene("Auth" + std::to_string(supported));
        driver.Frames(2);
        wizard = Find<Authentication_UI_Interaction>();
        EXPECT_EQ(wizard->appleSignInBtn->gameObject()->activeSelf(), supported);
        EXPECT_TRUE(wizard->googleSignInBtn->gameObject()->activeSelf());
    }
}

TEST_F(SignInProvidersTest, AppleSignInStoresTheUserIdAndARevokedCredentialDeletesIt) {
    kits::SetApplePlatformSupported(true);
    kits::SetPendingIdentity(kits::LocalIdentity{"apple.parent@example.com", "Parent"});
    OpenScene();
    wizard->NextBtn();
    auto* apple = Find<Apple_Authentication>();
    apple->SignInWithAppleButtonPressed();
    ASSERT_TRUE(FramesUntil([&] { return wizard->currentOpenedPage == 2; }));
    ASSERT_TRUE(PlayerPrefs::HasKey(Constants::APPLE_USER_ID));
    EXPECT_EQ(wizard->Get_Authentication_Type(), "Apple");

    apple->appleAuthManager->RevokeCredential(PlayerPrefs::GetString(Constants::APPLE_USER_ID));
    driver.Frames(2);
    EXPECT_FALSE(PlayerPrefs::HasKey(Constants::APPLE_USER_ID));
}

TEST_F(SignInProvidersTest, AStoredAppleIdWithoutACredentialIsForgottenAtStart) {
    kits::SetApplePlatformSupported(true);
    PlayerPrefs::SetString(Constants::APPLE_USER_ID, "withdrawn-user");
    OpenScene();
    driver.Frames(2);
    EXPECT_FALSE(PlayerPrefs::HasKey(Constants::APPLE_USER_ID));
}

}  // namespace
