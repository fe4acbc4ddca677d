/*
 * Follows a chosen identity through the Google, Facebook and Apple kits into the cloud back end.
 * The fixture sets a pending identity, a kit sign-in turns it into a token, and the token becomes
 * the credential for the app's own sign-in. The kits keep static state, so the fixture sets it
 * before each test and clears the identity and folder afterwards. Answers by callback arrive
 * later, when frames run or, for Apple, when the manager's Update is called.
 */
#include "platform/kits/identity_kits.h"

#include "platform/cloud/cloud_fixture.h"

namespace {

class IdentityKitsTest : public rubo_test::CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        kits::SetKitCloudFolder(folder);
        kits::SetPendingIdentity(kits::LocalIdentity{"ra.nia@gmail.com", "Rania"});
        // Drops any login or initialisation that an earlier test in the same process left behind.
        kits::FB::Reset();
    }
    void TearDown() override {
        // The kits let go of the identity and the folder before the base class tears down its
        // side.
        kits::SetPendingIdentity(std::nullopt);
        kits::SetKitCloudFolder("");
        CloudTest::TearDown();
    }
};

TEST_F(IdentityKitsTest, IdentityOptionParsing) {
    // The text splits at the colon into email and display name, and the name may hold spaces.
    // Without a colon the name is empty; without an email there is no identity at all.
    auto id = kits::ParseIdentityOption("a.b@c.d:Amal Ben");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->email, "a.b@c.d");
    EXPECT_EQ(id->displayName, "Amal Ben");
    EXPECT_EQ(kits::ParseIdentityOption("x@y.z")->displayName, "");
    EXPECT_FALSE(kits::ParseIdentityOption(":name"));
}

TEST_F(IdentityKitsTest, GoogleKitIdentitySignsInToTheBackend) {
    kits::GoogleSignIn::Configuration = {"client-id", true, true, false};
    auto kit = kits::GoogleSignIn::DefaultInstance().SignIn();
    ASSERT_TRUE(Succeeds(kit));
    EXPECT_EQ(kit.Result().email, "ra.nia@gmail.com");
    EXPECT_EQ(kit.Result().displayName, "Rania");
    auto app = NewApp();
    auto user = app->auth().SignInWithCredentialAsync(
        cloud::GoogleAuthProvider::GetCredential(kit.Result().idToken, ""));
    ASSERT_TRUE(Succeeds(user)) << user.Error().message;
    EXPECT_EQ(user.Result().email(), "ra.nia@gmail.com");
    // The kit sign-in also records the identity it used, once.
    ASSERT_EQ(kits::RememberedIdentities().size(), 1u);
    EXPECT_EQ(kits::RememberedIdentities()[0].displayName, "Rania");
    // The account id the backend names is this identity's own node.
    EXPECT_EQ(user.Result().accountId(), "ra,nia@gmail,com");
    // Dots of the email are commas in the account id, so "ra.nia" appears as "ra,nia". The write
    // succeeds under exactly that key.
    EXPECT_TRUE(Succeeds(app->database()
                             .GetReference("Accounts")
                             .UpdateChildrenAsync({{"ra,nia@gmail,com", "active"}})));
}

TEST_F(IdentityKitsTest, NoChosenIdentityCancelsTheKitSignIn) {
    // Undoes the identity chosen in SetUp, which stands for a user who closes the account chooser.
    kits::SetPendingIdentity(std::nullopt);
    EXPECT_TRUE(Await(kits::GoogleSignIn::DefaultInstance().SignIn()).IsCanceled());
    // A separate flag tells an answer that arrived from a result that still holds its initial
    // values.
    bool called = false;
    kits::LoginResult result;
    kits::FB::LogInWithReadPermissions({"public_profile", "email"},
                                       [&](const kits::LoginResult& r) {
                                           called = true;
                                           result = r;
                                       });
    // The callback writes to locals by reference, so the test waits for it before reading them.
    ASSERT_TRUE(FramesUntil([&] { return called; }));
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(kits::FB::IsLoggedIn());
}

TEST_F(IdentityKitsTest, FacebookTokenSignsInAndLogOutForgetsIt) {
    bool initialised = false;
    kits::FB::Init([&] { initialised = true; });
    ASSERT_TRUE(FramesUntil([&] { return initialised; }));
    EXPECT_TRUE(kits::FB::IsInitialized());
    // Empty until the callback runs, so it serves as the arrival flag too.
    std::optional<kits::LoginResult> result;
    kits::FB::LogInWithReadPermissions({"public_profile", "email"},
                                       [&](const kits::LoginResult& r) { result = r; });
    ASSERT_TRUE(FramesUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->accessToken);
    EXPECT_EQ(result->accessToken->permissions.size(), 2u);
    // The credential is built from CurrentAccessToken and not from the callback's result, which
    // also checks that FB kept the login.
    auto user = NewApp()->auth().SignInWithCredentialAsync(
        cloud::FacebookAuthProvider::GetCredential(kits::FB::CurrentAccessToken()->tokenString));
    ASSERT_TRUE(Succeeds(user)) << user.Error().message;
    EXPECT_EQ(user.Result().email(), "ra.nia@gmail.com");
    kits::FB::LogOut();
    EXPECT_FALSE(kits::FB::IsLoggedIn());
}

TEST_F(IdentityKitsTest, AppleCredentialStateAndRevocation) {
    // A static switch, turned on for this test and off again at its end.
    kits::SetApplePlatformSupported(true);
    EXPECT_TRUE(kits::AppleAuthManager::IsCurrentPlatformSupported());
    kits::AppleAuthManager manager;
    std::string revokedText;
    manager.SetCredentialsRevokedCallback([&](const std::string& t) { revokedText = t; });
    std::optional<kits::AppleCredential> credential;
    manager.LoginWithAppleId(
        {}, [&](const kits::AppleCredential& c) { credential = c; }, nullptr);
    EXPECT_FALSE(credential);  // delivered by the per-frame update only
    // Runs the waiting login callback; until this call the credential stays empty.
    manager.Update();
    ASSERT_TRUE(credential);
    // The identity token comes as a sequence of bytes, while the credential takes a string.
    std::string token(credential->identityToken.begin(), credential->identityToken.end());
    auto user = NewApp()->auth().SignInWithCredentialAsync(
        cloud::OAuthProvider::GetCredential(cloud::kProviderApple, token, "AppleUserId", ""));
    ASSERT_TRUE(Succeeds(user)) << user.Error().message;

    // Asks for the state and pumps one Update to get the answer. Transferred is the fallback
    // because no check below expects it, so a callback that never ran makes the check fail.
    auto state = [&](const std::string& id) {
        std::optional<kits::CredentialState> s;
        manager.GetCredentialState(
            id, [&](kits::CredentialState v) { s = v; }, nullptr);
        manager.Update();
        return s.value_or(kits::CredentialState::Transferred);
    };
    EXPECT_EQ(state(credential->user), kits::CredentialState::Authorized);
    EXPECT_EQ(state("someone-else"), kits::CredentialState::NotFound);
    manager.RevokeCredential(credential->user);
    // The revocation notice is checked right after this Update, before the helper pumps another.
    manager.Update();
    EXPECT_FALSE(revokedText.empty());
    // A revoked user reads as NotFound, the same as an id that never signed in.
    EXPECT_EQ(state(credential->user), kits::CredentialState::NotFound);
    kits::SetApplePlatformSupported(false);
    EXPECT_FALSE(kits::AppleAuthManager::IsCurrentPlatformSupported());
}

}  // namespace
