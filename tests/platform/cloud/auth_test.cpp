/*
 * Exercises e-mail sign-up and sign-in, saved sessions, and phone and kit credentials, with each
 * NewApp() acting as a separate device on one shared cloud. Work completes asynchronously, so a
 * test passes each task to Succeeds, which waits, before it reads Result or Error. Phone tests
 * take a verification id and code from RequestCode and turn them into a credential, while kit
 * tests sign a token with the cloud's own key. The clock given to the apps stands still until a
 * test changes now.
 */
#include <fstream>
#include <iterator>

#include "platform/cloud/client.h"
#include "platform/cloud/cloud_fixture.h"
#include "platform/cloud/kit_token.h"
#include "platform/cloud/sql.h"

namespace {

using cloud::Json;

class AuthTest : public rubo_test::CloudTest {
protected:
    // A phone verification that must succeed: the verification id and the code sent.
    std::pair<std::string, std::string> RequestCode(cloud::App& app, const std::string& phone,
                                                    int timeoutMs = 60000) {
        // AskForCode reports a refusal as an empty code with the error text in the first element,
        // so that text becomes the failure message and the caller gets two empty strings.
        auto sent = AskForCode(app, phone, timeoutMs);
        EXPECT_FALSE(sent.second.empty()) << sent.first;
        if (sent.second.empty()) return {};
        return sent;
    }
    static std::string FileBytes(const std::string& path) {
        // A file that cannot be opened reads as an empty string, so a write-ahead log that does
        // not exist adds nothing to the caller's text.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(AuthTest, EmailSignUpThenSignInOnAnotherDevice) {
    auto first = NewApp();
    auto created = first->auth().CreateUserWithEmailAndPasswordAsync("mum@home.tn", "s3cret!!");
    ASSERT_TRUE(Succeeds(created));
    EXPECT_EQ(created.Result().email(), "mum@home.tn");
    ASSERT_TRUE(first->auth().CurrentUser());

    auto second = NewApp();
    // No session file was given, so nothing of the first device's sign-in carries over to this
    // one.
    EXPECT_FALSE(second->auth().CurrentUser());
    auto again = second->auth().CreateUserWithEmailAndPasswordAsync("mum@home.tn", "other!!!");
    EXPECT_FALSE(Succeeds(again));
    EXPECT_EQ(again.Error().code, cloud::kErrorAlreadyExists);
    auto wrong = second->auth().SignInWithEmailAndPasswordAsync("mum@home.tn", "s3cret!?");
    EXPECT_FALSE(Succeeds(wrong));
    EXPECT_EQ(wrong.Error().code, cloud::kErrorWrongPassword);
    auto unknown = second->auth().SignInWithEmailAndPasswordAsync("dad@home.tn", "s3cret!!");
    EXPECT_FALSE(Succeeds(unknown));
    auto ok = second->auth().SignInWithEmailAndPasswordAsync("mum@home.tn", "s3cret!!");
    ASSERT_TRUE(Succeeds(ok));
    // The same user id on both devices shows that the account lives in the shared cloud and not in
    // the app that created it.
    EXPECT_EQ(ok.Result().userId(), created.Result().userId());
}

TEST_F(AuthTest, ShortPasswordsAreRefused) {
    auto t = NewApp()->auth().CreateUserWithEmailAndPasswordAsync("a@b.c", "12345");
    EXPECT_FALSE(Succeeds(t));
    EXPECT_EQ(t.Error().code, cloud::kErrorWeakPassword);
}

TEST_F(AuthTest, PasswordsAndSessionTokensAreStoredOnlyAsHashes) {
    auto app = NewApp();
    const std::string password = "PlainTextCanary42";
    ASSERT_TRUE(Succeeds(app->auth().CreateUserWithEmailAndPasswordAsync("x@y.z", password)));
    ASSERT_TRUE(Succeeds(NewApp()->auth().CreateUserWithEmailAndPasswordAsync("w@y.z", password)));
    const std::string token = app->client()->session->Token();
    // The length check keeps the later search meaningful: an empty token would be found at
    // position 0 of whatever text is searched, and a very short one could match by chance.
    ASSERT_GE(token.size(), 16u);
    app.reset();
    cloud::App::ResetDefaultInstance();
    std::string all;
    if (OnService()) {
        // Every row of the service's users and sessions, each as one text.
        cloud::Connection db;
        std::string error;
        ASSERT_TRUE(db.Open(database->address(), &error)) << error;
        cloud::Stmt users(db, "SELECT u::text FROM users u");
        while (users.Row()) all += users.Text(0) + "\n";
        cloud::Stmt sessions(db, "SELECT s::text FROM sessions s");
        while (sessions.Row()) all += sessions.Text(0) + "\n";
    } else {
        // SQLite keeps recent commits in the write-ahead log until a checkpoint moves them into
        // the main file, so both are searched.
        all = FileBytes(folder + "/cloud.db") + FileBytes(folder + "/cloud.db-wal");
    }
    EXPECT_EQ(all.find(password), std::string::npos);
    EXPECT_EQ(all.find(token), std::string::npos);
    // Two users with one password get two different hashes (salted).
    size_t first = all.find("$argon2id$");
    ASSERT_NE(first, std::string::npos);
    size_t second = all.find("$argon2id$", first + 1);
    ASSERT_NE(second, std::string::npos);
    // 90 characters from the marker reach past the algorithm name and cost settings, which are
    // equal for both users, into the salt and the hash.
    EXPECT_NE(all.substr(first, 90), all.substr(second, 90));
    EXPECT_FALSE(log.Contains(password));
}

TEST_F(AuthTest, SignInSurvivesARestartAndSignOutEndsIt) {
    std::string sessionFile = dataDir() + "/session";
    auto app = NewApp(sessionFile);
    ASSERT_TRUE(Succeeds(app->auth().CreateUserWithEmailAndPasswordAsync("p@q.r", "password1")));
    // Releasing the app and opening another on the same session file stands for a restart: the
    // file path is all that the second app is given of the first.
    app.reset();
    auto restarted = NewApp(sessionFile);
    ASSERT_TRUE(restarted->auth().CurrentUser());
    EXPECT_EQ(restarted->auth().CurrentUser()->email(), "p@q.r");
    restarted->auth().SignOut();
    EXPECT_FALSE(restarted->auth().CurrentUser());
    restarted.reset();
    // A third app on the same file shows that SignOut ended the saved session too, and not just
    // the one in memory.
    EXPECT_FALSE(NewApp(sessionFile)->auth().CurrentUser());
}

TEST_F(AuthTest, StateListenersHearSignInAndSignOutOnTheMainThread) {
    auto& auth = cloud::Auth::DefaultInstance();
    int changes = 0;
    auth.AddStateChangedListener([&] { ++changes; });
    ASSERT_TRUE(Succeeds(auth.CreateUserWithEmailAndPasswordAsync("l@m.n", "password1")));
    // The sign-up has completed, but the listener is not called until driver.Frame() runs the main
    // thread's work, so each change shows in the count one frame later.
    EXPECT_EQ(changes, 0);
    driver.Frame();
    EXPECT_EQ(changes, 1);
    auth.SignOut();
    driver.Frame();
    EXPECT_EQ(changes, 2);
}

TEST_F(AuthTest, PhoneCodeSignsInOnceAndTheCodeStaysOutOfTheLog) {
    auto app = NewApp();
    auto [id, code] = RequestCode(*app, "+21620123456");
    // A failed request gives an empty code, so this check also stops the test before a useless
    // credential is built from it.
    ASSERT_EQ(code.size(), 6u);
    EXPECT_FALSE(log.Contains(code));
    EXPECT_TRUE(log.Contains("verification code sent"));
    auto result = app->auth().SignInAndRetrieveDataWithCredentialAsync(
        cloud::PhoneAuthProvider::GetCredential(id, code));
    ASSERT_TRUE(Succeeds(result)) << result.Error().message;
    EXPECT_EQ(result.Result().user.phoneNumber(), "+21620123456");
    // The number has no account yet in this test's own cloud, so the sign-in itself creates the
    // user.
    EXPECT_TRUE(result.Result().info.isNewUser);
    // The phone identity reaches its own account node.
    EXPECT_TRUE(Succeeds(app->database()
                             .GetReference("Accounts")
                             .UpdateChildrenAsync({{"+21620123456", "active"}})));
    // A used code cannot sign in again.
    EXPECT_FALSE(Succeeds(
        app->auth().SignInWithCredentialAsync(cloud::PhoneAuthProvider::GetCredential(id, code))));
}

TEST_F(AuthTest, PhoneCodesExpireAndAllowOnlyAFewWrongTries) {
    auto app = NewApp();
    auto [id, code] = RequestCode(*app, "+21620000001", 60000);
    // Switching to 111111 when the real code happens to be 000000 makes the guess wrong in every
    // case.
    std::string wrong = code == "000000" ? "111111" : "000000";
    auto signIn = [&](const std::string& vid, const std::string& c) {
        return app->auth().SignInWithCredentialAsync(
            cloud::PhoneAuthProvider::GetCredential(vid, c));
    };
    auto t1 = signIn(id, wrong);
    ASSERT_FALSE(Succeeds(t1));
    EXPECT_EQ(t1.Error().code, cloud::kErrorInvalidCredential);
    EXPECT_FALSE(Succeeds(signIn(id, wrong)));
    // The third wrong try changes the error from kErrorInvalidCredential to kErrorTooManyAttempts.
    // After that even the right code fails.
    auto t3 = signIn(id, wrong);
    ASSERT_FALSE(Succeeds(t3));
    EXPECT_EQ(t3.Error().code, cloud::kErrorTooManyAttempts);
    EXPECT_FALSE(Succeeds(signIn(id, code)));  // the verification is gone

    // The same number may ask again after wrong tries have used up its first verification.
    auto [id2, code2] = RequestCode(*app, "+21620000001", 60000);
    // This moves the clock exactly onto the limit: a code requested at time T with 60000 ms is
    // already expired at T + 60000, not just after it.
    now += 60000;
    auto late = signIn(id2, code2);
    ASSERT_FALSE(Succeeds(late));
    EXPECT_EQ(late.Error().code, cloud::kErrorCodeExpired);
    EXPECT_FALSE(app->auth().CurrentUser());
}

TEST_F(AuthTest, PhoneVerificationReportsBadNumbersAndTimesOut) {
    auto app = NewApp();
    // Copies of a task share one state: each callback below completes its own captured copy, and
    // the test sees that through the original.
    cloud::Task<std::string> failed, timedOut;
    auto provider = cloud::PhoneAuthProvider::GetInstance(app->auth());
    // The error callback completes the task with the error text, so success here means that the
    // malformed number was reported.
    provider.VerifyPhoneNumber(
        {"12ab", 60000, std::nullopt}, nullptr,
        [failed](const std::string& e) mutable { failed.Complete(e); }, nullptr, nullptr);
    EXPECT_TRUE(Succeeds(failed));
    // The fixture's clock is not moved here, so the timeout callback has to come without now
    // advancing.
    provider.VerifyPhoneNumber(
        {"+21699999999", 1, std::nullopt}, nullptr, nullptr, nullptr,
        [timedOut](const std::string& id) mutable { timedOut.Complete(id); });
    EXPECT_TRUE(Succeeds(timedOut));
}

TEST_F(AuthTest, KitCredentialsCountOnlyWhenSignedWithThisCloudsKey) {
    auto app = NewApp();
    std::string key = KitKey();
    cloud::KitIdentity id{cloud::kProviderGoogle, "g.user@gmail.com", "G User", "sub-1"};
    auto good = app->auth().SignInWithCredentialAsync(
        cloud::GoogleAuthProvider::GetCredential(cloud::SignKitToken(key, id), ""));
    ASSERT_TRUE(Succeeds(good)) << good.Error().message;
    EXPECT_EQ(good.Result().email(), "g.user@gmail.com");
    EXPECT_EQ(good.Result().displayName(), "G User");

    // A key created in another folder is well formed but belongs to a different cloud, so the same
    // identity signed with it must be refused.
    std::string otherKey = cloud::LoadOrCreateKitKey(dataDir() + "/elsewhere");
    ASSERT_NE(otherKey, key);
    const cloud::Credential refused[] = {
        cloud::GoogleAuthProvider::GetCredential(cloud::SignKitToken(otherKey, id), ""),
        cloud::GoogleAuthProvider::GetCredential("made-up.token", ""),
        // A Google token is not a Facebook token.
        cloud::FacebookAuthProvider::GetCredential(cloud::SignKitToken(key, id)),
        cloud::OAuthProvider::GetCredential("example.com", cloud::SignKitToken(key, id), "", ""),
    };
    // Each credential is tried on a new, signed-out app, so one attempt cannot influence the next.
    for (const auto& c : refused) {
        auto t = NewApp()->auth().SignInWithCredentialAsync(c);
        EXPECT_FALSE(Succeeds(t)) << c.provider;
    }
    // A tampered payload fails the signature check.
    std::string token = cloud::SignKitToken(key, id);
    // An A becomes B and any other character becomes A, so the token is certain to differ from the
    // signed one.
    token[3] = token[3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(cloud::VerifyKitToken(key, token));
}

TEST_F(AuthTest, UnavailableFolderFailsEveryOperation) {
    if (OnService()) GTEST_SKIP() << kFolderOnly;
    std::string file = dataDir() + "/not-a-folder";
    // A regular file in the folder's place makes it impossible to open a cloud there. The
    // temporary stream closes at the end of this statement, so the file is complete before the app
    // is created.
    std::ofstream(file) << "x";
    auto opts = Options();
    opts.folder = file;
    auto app = cloud::App::Create(opts);
    auto status = app->CheckDependenciesAsync();
    // The dependency check succeeds as a task and carries the problem in its Result, whereas the
    // database and sign-in calls below fail as tasks.
    ASSERT_TRUE(Succeeds(status));
    EXPECT_EQ(status.Result(), cloud::DependencyStatus::UnavailableOther);
    EXPECT_FALSE(Succeeds(app->database().GetReference("Games").GetValueAsync()));
    EXPECT_FALSE(Succeeds(app->auth().SignInWithEmailAndPasswordAsync("a@b.c", "password")));
}

TEST_F(AuthTest, DefaultInstanceIsAvailableWithTheConfiguredBucket) {
    auto status = cloud::App::CheckAndFixDependenciesAsync();
    ASSERT_TRUE(Succeeds(status));
    EXPECT_EQ(status.Result(), cloud::DependencyStatus::Available);
    EXPECT_EQ(cloud::App::DefaultInstance().storageBucket(), cloud::kDefaultBucket);
    ASSERT_TRUE(Admin().SetStorageBucket("my-bucket").ok());
    // The current default instance is dropped so that the next DefaultInstance() call builds a new
    // one, which picks up the bucket name just stored.
    cloud::App::ResetDefaultInstance();
    EXPECT_EQ(cloud::App::DefaultInstance().storageBucket(), "my-bucket");
}

}  // namespace
