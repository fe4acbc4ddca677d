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
    // Opens the e-mail screens from the sign-in page and lets their intro end.
    void OpenEmailScreens() {
        if (wizard->currentOpenedPage == 0) wizard->NextBtn();
        Tap("SignInPage/Providers/EmailSignInBtn");
        driver.Seconds(0.6f);
        ASSERT_TRUE(Email()->isFirstAnimationEnds);
        driver.Frames(3);
    }
    GameObject* Cover() { return At("SignInPage/EmailScreens/HidderBackGround"); }
    void LogIn(const std::string& email, const std::string& password) {
        Email()->emailField1->SetText(email);
        Email()->passField1->SetText(password);
        Email()->LogIn_Log_Screen();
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
        {"parent", "abcdef", "abcdef", Authentification_Handler::kBadEmailMessage},
        {"parent@example.com", "abc", "abcdef", Authentification_Handler::kShortPasswordMessage},
        // Five characters: the backend's rule is six, said here before anything is sent.
        {"parent@example.com", "abcde", "abcde", Authentification_Handler::kShortPasswordMessage},
        {"parent@example.com", "abcdef", "abcde", Authentification_Handler::kShortPasswordMessage},
        {"parent@example.com", "abcdef", "abcdeg",
         Authentification_Handler::kPasswordsDifferMessage},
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

// An e-mail sign-up stores "accountID" before the registration ends; each way of leaving the
// registration half-way must leave the e-mail page usable (the cover off, the screens taking
// taps), and the registration resumes or starts again.
TEST_F(SignInProvidersTest, EmailPageIsUsableAfterEveryHalfFinishedRegistration) {
    enum class Leave { kRestart, kRestartSignedOut, kBackFromParentPage };
    struct Case {
        const char* name;
        Leave leave;
        int pageAfterOpening;  // 2: the registration resumed at the parent's page
    };
    const Case cases[] = {
        {"restart with the sign-up's session kept", Leave::kRestart, 2},
        {"restart after the session ended", Leave::kRestartSignedOut, 1},
        {"back from the parent's page", Leave::kBackFromParentPage, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string email = "half" + std::to_string(n++) + "@example.com";
        PlayerPrefs::DeleteAll();
        cloud::Auth::DefaultInstance().SignOut();
        OpenScene();
        OpenEmailScreens();
        Email()->Switch_Register_Log_Screen_Btn(true);
        Register(email, "secret-pass", "secret-pass");
        ASSERT_TRUE(FramesUntil([&] { return wizard->currentOpenedPage == 2; }));
        ASSERT_TRUE(PlayerPrefs::HasKey(Constants::ACCOUNT_ID));

        switch (c.leave) {
            case Leave::kRestartSignedOut:
                cloud::Auth::DefaultInstance().SignOut();
                [[fallthrough]];
            case Leave::kRestart:
                Account::ResetInstance();
                OpenScene();
                break;
            case Leave::kBackFromParentPage:
                wizard->PreviousBtn();
                break;
        }
        OpenEmailScreens();
        ASSERT_TRUE(FramesUntil([&] { return wizard->currentOpenedPage == c.pageAfterOpening; }));
        driver.Frames(3);
        EXPECT_EQ(wizard->currentOpenedPage, c.pageAfterOpening);
        EXPECT_FALSE(Cover()->activeSelf()) << "the cover swallows every tap";
        if (c.pageAfterOpening == 1) {
            EXPECT_TRUE(At("SignInPage/EmailScreens/LogInScreen")->activeInHierarchy());
            LogIn(email, "secret-pass");
            EXPECT_TRUE(FramesUntil([&] { return wizard->currentOpenedPage == 2; }))
                << "the registration starts again after the log-in";
        }
    }
}

TEST_F(SignInProvidersTest, ALockedOutAccountSaysForHowLong) {
    CreateUser("parent@example.com");
    OpenScene();
    OpenEmailScreens();
    // The backend allows three wrong passwords; the fourth starts the lock-out.
    for (int i = 0; i < 4; ++i) {
        alert->msgTxt->text.clear();
        LogIn("parent@example.com", "wrong-pass");
        ASSERT_TRUE(FramesUntil([&] { return !Message().empty(); }));
        EXPECT_EQ(Message(), Authentification_Handler::kNoSuchAccountMessage);
    }
    alert->msgTxt->text.clear();
    LogIn("parent@example.com", "secret-pass");
    ASSERT_TRUE(FramesUntil([&] { return !Message().empty(); }));
    // The first lock-out of the backend lasts one second.
    EXPECT_EQ(Message(), Authentification_Handler::LockedOutMessage(1));
    EXPECT_NE(Message().find("ثانية واحدة"), std::string::npos);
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
    // SetUp left no identity waiting, which the kit treats as the parent closing the account
    // choice.
    Find<Gmail_Authentication>()->SignInWithGoogle();  // no identity chosen
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("Canceled"); }));
    // Runs a few more frames, so that a page change or loading sign that came late would still be
    // noticed.
    driver.Frames(5);
    EXPECT_EQ(wizard->currentOpenedPage, 1);
    EXPECT_FALSE(alert->myAnim->GetBool("isLoading"));
}

TEST_F(SignInProvidersTest, GoogleFailuresAreLoggedByTheirKind) {
    const std::pair<engine::TaskError, std::string> cases[] = {
        {{kits::kKitError, "network down"}, "Got Error: 8 network down"},
        {{kits::kKitNotConfigured, "no client id"}, "Got Error: 10 no client id"},
        {{engine::kErrorUnknown, "bad answer"}, "Got Unexpected Exception?!?bad answer"},
    };
    for (const auto& [failure, line] : cases)
        EXPECT_EQ(Gmail_Authentication::FailureLogLine(failure), line) << failure.message;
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
    // An e-mail counts only if it contains an at sign. An empty one and "relay-address" both fall
    // back to the user id uid-7.
    const Case cases[] = {
        {"parent@example.com", "parent@example.com"}, {"", "uid-7"}, {"relay-address", "uid-7"}};
    for (const auto& c : cases) {
        // Every case gets new flags, since a success flag left from the case before would hide a
        // failure.
        auto flags = std::make_shared<ProviderFlags>();
        // The task is already complete, so the handler can be called directly and the flags read
        // without running frames.
        OnKitSignInCompleted(flags, cloud::Task<cloud::User>::Completed(cloud::User(
                                        cloud::UserInfo{"uid-7", c.email, "", "", ""}, nullptr)));
        EXPECT_TRUE(flags->isLogInSuccess);
        EXPECT_EQ(flags->identity, c.expected) << c.email;
    }
    // A failed task must set the fault flag and leave the success flag alone.
    auto failed = std::make_shared<ProviderFlags>();
    OnKitSignInCompleted(failed,
                         cloud::Task<cloud::User>::Failed(cloud::kErrorInvalidCredential, "no"));
    EXPECT_TRUE(failed->isTaskFaulted);
    EXPECT_FALSE(failed->isLogInSuccess);
}

TEST_F(SignInProvidersTest, AppleButtonOnlyWhereTheKitOffersIt) {
    for (bool supported : {false, true}) {
        // Set before the scene loads, because the page decides then whether to show the button.
        kits::SetApplePlatformSupported(supported);
        // The flag turns into 0 or 1, which gives the two passes separate scene names, Auth0 and
        // Auth1.
        SceneManager::AddToBuild({"Auth" + std::to_string(supported), "", scenes::BuildAuthScene});
        SceneManager::LoadScene("Auth" + std::to_string(supported));
        driver.Frames(2);
        // The second load replaces the scene, so the wizard has to be looked up again in each
        // pass.
        wizard = Find<Authentication_UI_Interaction>();
        EXPECT_EQ(wizard->appleSignInBtn->gameObject()->activeSelf(), supported);
        EXPECT_TRUE(wizard->googleSignInBtn->gameObject()->activeSelf());
    }
}

TEST_F(SignInProvidersTest, AppleSignInStoresTheUserIdAndARevokedCredentialDeletesIt) {
    kits::SetApplePlatformSupported(true);
    // The identity must be waiting before the button is pressed, or the sign-in would end as
    // cancelled.
    kits::SetPendingIdentity(kits::LocalIdentity{"apple.parent@example.com", "Parent"});
    OpenScene();
    wizard->NextBtn();
    auto* apple = Find<Apple_Authentication>();
    apple->SignInWithAppleButtonPressed();
    ASSERT_TRUE(FramesUntil([&] { return wizard->currentOpenedPage == 2; }));
    // The stored user id is what a later start checks the credential with, and it is also needed
    // for the revocation below.
    ASSERT_TRUE(PlayerPrefs::HasKey(Constants::APPLE_USER_ID));
    EXPECT_EQ(wizard->Get_Authentication_Type(), "Apple");

    apple->appleAuthManager->RevokeCredential(PlayerPrefs::GetString(Constants::APPLE_USER_ID));
    // The revocation takes effect while frames run, so the key is checked only after two of them.
    driver.Frames(2);
    EXPECT_FALSE(PlayerPrefs::HasKey(Constants::APPLE_USER_ID));
}

TEST_F(SignInProvidersTest, AStoredAppleIdWithoutACredentialIsForgottenAtStart) {
    kits::SetApplePlatformSupported(true);
    // Stored before the scene opens, as if left by an earlier run. The kit has no credential for
    // this id, so the check at the start has to remove it.
    PlayerPrefs::SetString(Constants::APPLE_USER_ID, "withdrawn-user");
    OpenScene();
    // Adds two frames to those of OpenScene, to give the credential check time to answer.
    driver.Frames(2);
    EXPECT_FALSE(PlayerPrefs::HasKey(Constants::APPLE_USER_ID));
}

}  // namespace
