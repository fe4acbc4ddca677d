// Attacks on accounts through the cloud API, each refused.
#include <climits>

#include "platform/cloud/cloud_fixture.h"
#include "platform/cloud/rules.h"
#include "platform/cloud/sql.h"

namespace {

using cloud::Json;

// Builds apps on one test backend with one hand-moved clock, `now`, and checks how sign-in and
// record calls answer to guessed codes, guessed passwords, look-alike e-mails and spent sessions.
// An app's origin plays the part of a device: AppFrom names one, while apps from NewApp keep the
// default. Calls return tasks, and Code or Succeeds waits for a task before its result or error is
// read. Time stands still until a test adds to `now`, so a lockout or a lifetime cannot run out
// between two steps.
class AccountTakeoverTest : public rubo_test::CloudTest {
protected:
    // Changes the origin alone. The folder and clock stay those of the test, so limits counted per
    // device can be told apart from limits counted per number or per user on the same data.
    std::shared_ptr<cloud::App> AppFrom(const std::string& origin) {
        auto o = Options();
        o.origin = origin;
        return cloud::App::Create(o);
    }
    // Returns the task unfinished; callers pass it to Code or Succeeds, which wait for it.
    cloud::Task<cloud::User> SignInWithCode(cloud::App& app, const std::string& id,
                                            const std::string& code) {
        return app.auth().SignInWithCredentialAsync(
            cloud::PhoneAuthProvider::GetCredential(id, code));
    }
    // Gives a guess that is certain to be wrong: "000000" becomes "111111" and any other code
    // becomes "000000". A fixed guess could by chance equal the code that was sent.
    static std::string Other(const std::string& code) {
        return code == "000000" ? "111111" : "000000";
    }
    // Yields 0 for success and the error code otherwise, so one comparison covers both outcomes.
    // Await has to come first, because the error is settled only once the task is complete.
    static int Code(const cloud::Task<cloud::User>& t) {
        return Await(t).IsCompletedSuccessfully() ? 0 : t.Error().code;
    }
    template <typename T>
    static int Code(const cloud::Task<T>& t) {
        return Await(t).IsCompletedSuccessfully() ? 0 : t.Error().code;
    }
    // Milliseconds, as the clock counts. The 64-bit type matters for products: 30 days are
    // 2,592,000,000 ms, more than a 32-bit int holds.
    static constexpr int64_t kHour = 3600 * 1000;
};

TEST_F(AccountTakeoverTest, CodeRequestsPerNumberAndPerDeviceAreLimitedThenLockedOut) {
    auto app = NewApp();
    // Five codes for one number are granted without moving the clock; the sixth request, below, is
    // the first refused.
    for (int i = 0; i < 5; ++i) ASSERT_FALSE(AskForCode(*app, "+21620000001").second.empty()) << i;
    auto refused = AskForCode(*app, "+21620000001");
    EXPECT_TRUE(refused.second.empty());
    EXPECT_NE(refused.first.find("too many codes"), std::string::npos) << refused.first;
    EXPECT_FALSE(AskForCode(*app, "+21620000002").second.empty());  // other numbers go on
    // Half an hour after the refusal the lockout still holds. The next step adds a full hour, so
    // the last request comes 90 minutes after the refusal and is granted.
    now += kHour / 2;
    EXPECT_TRUE(AskForCode(*app, "+21620000001").second.empty());  // still locked out
    now += kHour;
    EXPECT_FALSE(AskForCode(*app, "+21620000001").second.empty());

    // One device asking for many numbers is stopped too; another device is not.
    auto tablet = AppFrom("tablet");
    int granted = 0;
    // Each request names a new number, so the limit of five per number plays no part and the count
    // of 30 out of 40 comes from the device's own limit.
    for (int i = 0; i < 40; ++i)
        granted += !AskForCode(*tablet, "+2162100000" + std::to_string(i)).second.empty();
    EXPECT_EQ(granted, 30);
    // This number has not been asked for before, so a refusal could come only from the tablet's
    // count spilling over to another device.
    EXPECT_FALSE(AskForCode(*AppFrom("phone"), "+21622000000").second.empty());
}

TEST_F(AccountTakeoverTest, WrongCodesLockTheNumberOutEvenForTheRightCode) {
    auto app = NewApp();
    int wrong = 0;
    bool locked = false;
    // The bound of 20 ends the loop if no lockout comes; the check on `wrong` below then fails.
    while (!locked && wrong < 20) {
        auto [id, code] = AskForCode(*app, "+21630000000");
        ASSERT_FALSE(code.empty()) << id;
        // Three guesses are made per code, then a new code is asked for. `wrong` also counts the
        // guess that is answered with the lockout, as the step runs once more after `locked` is
        // set.
        for (int k = 0; k < 3 && !locked; ++k, ++wrong) {
            auto t = SignInWithCode(*app, id, Other(code));
            locked = !Succeeds(t) && t.Error().message.find("try again") != std::string::npos;
        }
    }
    // At most 11 guesses use up four codes (3 + 3 + 3 + 2). That leaves the fifth code the number
    // may be sent, which the next request needs.
    EXPECT_LE(wrong, 11);
    auto [id, code] = AskForCode(*app, "+21630000000");
    ASSERT_FALSE(code.empty()) << id;
    // The code is fresh and right, so this answer shows that the lockout is looked at whatever
    // code is given.
    EXPECT_EQ(Code(SignInWithCode(*app, id, code)), cloud::kErrorTooManyAttempts);
    // One millisecond past the hour. A new code is asked for afterwards, since the earlier one has
    // outlived its minute by then.
    now += kHour + 1;
    auto [id2, code2] = AskForCode(*app, "+21630000000");
    EXPECT_EQ(Code(SignInWithCode(*app, id2, code2)), 0);
}

TEST_F(AccountTakeoverTest, AStrangerWhoKnowsTheNumberLocksOutOnlyHimself) {
    const std::string number = "+21631000000";
    auto stranger = AppFrom("stranger");
    // Every code the number may be sent to one device, each guessed wrong to its end: more
    // wrong codes than one device may try.
    int granted = 0, wrong = 0;
    // Ten rounds are more than can be granted, so the loop leaves through the `break` at the first
    // refused request, which gives an empty code.
    for (int i = 0; i < 10; ++i) {
        auto [id, code] = AskForCode(*stranger, number);
        if (code.empty()) break;
        ++granted;
        // Counts every answer that is not a success, lockouts included. The total of 15 (5 codes,
        // 3 guesses each) therefore shows that no guess signed in, not that each one was compared
        // with the code.
        for (int k = 0; k < 3; ++k) wrong += Code(SignInWithCode(*stranger, id, Other(code))) != 0;
    }
    EXPECT_EQ(granted, 5);
    EXPECT_EQ(wrong, 15);
    EXPECT_TRUE(AskForCode(*stranger, number).second.empty()) << "the stranger is stopped";
    // The owner's phone still receives a code and signs in with it.
    auto owner = AppFrom("owner");
    // Same number and same moment as the refusal above; the origin is all that differs. Both the
    // request count and the wrong-code count must be kept apart by device for this sign-in to
    // work.
    auto [id, code] = AskForCode(*owner, number);
    ASSERT_FALSE(code.empty()) << id;
    EXPECT_EQ(Code(SignInWithCode(*owner, id, code)), 0);
}

TEST_F(AccountTakeoverTest, TheBackendNotTheClientDecidesHowLongACodeLives) {
    auto app = NewApp();
    // INT_MAX milliseconds is almost 25 days. If the backend took over the requested timeout, the
    // code would still be good after the 61 seconds added below.
    auto [id, code] = AskForCode(*app, "+21640000000", INT_MAX);
    ASSERT_FALSE(code.empty()) << id;
    now += 61 * 1000;
    EXPECT_EQ(Code(SignInWithCode(*app, id, code)), cloud::kErrorCodeExpired);
}

TEST_F(AccountTakeoverTest, OldCodesLeaveTheOutboxAndTheDatabase) {
    // Opens a backend of its own, since these limits are backend settings that an app's options do
    // not carry.
    cloud::EmbeddedSettings s = BackendSettings();
    s.maxOutboxBytes = 1024;
    // Both allowances are raised well above the 300 requests below, which all come from one origin
    // and would otherwise risk being refused before the outbox fills.
    s.limits.codesPerNumber.allowed = 1000;
    s.limits.codesPerOrigin.allowed = 1000;
    auto backend = cloud::EmbeddedBackend::Open(s);
    ASSERT_TRUE(backend);
    for (int i = 0; i < 300; ++i) {
        // Adding to 1000 keeps the suffix at four digits, so the numbers run from +21650001000 to
        // +21650001299, the one expected last in the outbox.
        auto id = backend->StartPhoneVerification("+2165000" + std::to_string(1000 + i), 0);
        ASSERT_TRUE(id.ok()) << id.error.message;
        // Two minutes between requests let each code expire before the next is sent, which is when
        // old rows are removed.
        now += 2 * 60 * 1000;
    }
    auto outbox = backend->Outbox();
    ASSERT_FALSE(outbox.empty());
    EXPECT_EQ(outbox.back().phoneNumber, "+21650001299");
    if (!OnService()) {  // the service's outbox is a table that keeps its newest rows
        EXPECT_LE(std::filesystem::file_size(folder + "/outbox.txt"), 1024u + 64u);
        EXPECT_LT(outbox.size(), 40u);
    }
    cloud::Connection db;
    std::string error;
    // Reads the table through a connection of its own: the PostgreSQL address on the service, the
    // cloud.db file otherwise.
    ASSERT_TRUE(db.Open(OnService() ? database->address() : folder + "/cloud.db", &error)) << error;
    cloud::Stmt count(db, "SELECT count(*) FROM verifications");
    ASSERT_TRUE(count.Row());
    // One row and not none: the clock moved on after the last request too, but no later send
    // followed to clear that code away.
    EXPECT_EQ(count.Int(0), 1);  // expired codes go as the next is sent
}

TEST_F(AccountTakeoverTest, AKitSignInNeverLandsInAPasswordAccountThatNeverProvedItsEmail) {
    // The record key is the e-mail with its dot written as a comma.
    const std::string record = "AccountsData/dave@example,com";
    auto attacker = SignedInApp("dave@example.com");
    std::string attackerId = attacker->auth().CurrentUser()->userId();
    ASSERT_TRUE(Succeeds(
        attacker->database().GetReference(record).SetValueAsync({{"parentName", "planted"}})));

    cloud::Task<cloud::User> dave;
    // Signs in with the same e-mail through the kit, which vouches for it; the password user above
    // never confirmed it. The helper waits for the task before it copies it to `dave`.
    auto daveApp = KitSignedInApp("dave@example.com", &dave);
    ASSERT_TRUE(dave.IsCompletedSuccessfully()) << dave.Error().message;
    // A new user id shows that the kit sign-in did not join the existing password user.
    EXPECT_NE(dave.Result().userId(), attackerId);
    EXPECT_TRUE(dave.Result().isEmailVerified());
    // The same path now accepts writes from the new user, so the account id has passed to him
    // along with the e-mail.
    ASSERT_TRUE(Succeeds(daveApp->database().GetReference(record).SetValueAsync(
        {{"User0", {{"name", "Dave's child"}}}})));

    // Neither the attacker's session nor the password reaches the child any more.
    EXPECT_EQ(Code(attacker->database().GetReference(record).GetValueAsync()),
              cloud::kErrorNotSignedIn);
    EXPECT_NE(
        Code(NewApp()->auth().SignInWithEmailAndPasswordAsync("dave@example.com", "secret-pass")),
        0);
}

TEST_F(AccountTakeoverTest, AnEmailProvenByItsCodeKeepsItsAccountForKitSignIns) {
    auto app = SignedInApp("mona@home.tn");
    auto user = *app->auth().CurrentUser();
    EXPECT_FALSE(user.isEmailVerified());
    auto sent = user.SendEmailVerificationAsync();
    ASSERT_TRUE(Succeeds(sent)) << sent.Error().message;
    auto outbox = Admin().Outbox();
    ASSERT_FALSE(outbox.empty());
    // The outbox holds e-mail codes as well as phone codes, and `phoneNumber` then carries the
    // e-mail address.
    EXPECT_EQ(outbox.back().phoneNumber, "mona@home.tn");
    const std::string code = outbox.back().code;
    // A code written to the log could be spent by whoever reads the log.
    EXPECT_FALSE(log.Contains(code));

    // Another user cannot spend this code, and a wrong code proves nothing.
    auto other = SignedInApp("eve@home.tn");
    // The id and code are both right here; the signed-in user is what makes the call fail. Neither
    // this try nor the wrong code after it uses the code up, as the owner's confirmation below
    // still succeeds.
    EXPECT_NE(Code(other->auth().CurrentUser()->ConfirmEmailAsync(sent.Result(), code)), 0);
    EXPECT_EQ(Code(user.ConfirmEmailAsync(sent.Result(), Other(code))),
              cloud::kErrorInvalidCredential);
    auto proven = user.ConfirmEmailAsync(sent.Result(), code);
    ASSERT_TRUE(Succeeds(proven)) << proven.Error().message;
    EXPECT_TRUE(proven.Result().isEmailVerified());
    // The app's own current user must show the change as well, not just the user the task returns.
    EXPECT_TRUE(app->auth().CurrentUser()->isEmailVerified());

    cloud::Task<cloud::User> kit;
    KitSignedInApp("mona@home.tn", &kit);
    ASSERT_TRUE(kit.IsCompletedSuccessfully());
    // The opposite of the unproven case: once the e-mail is confirmed, a kit sign-in reaches the
    // existing user instead of replacing it.
    EXPECT_EQ(kit.Result().userId(), user.userId());
}

TEST_F(AccountTakeoverTest, ALookAlikeEmailNeverReachesAnotherFamilysAccount) {
    struct Case {
        const char* owner;
        const char* lookAlike;
        bool provesByKit;  // else by the code sent to its e-mail
    };
    const Case cases[] = {{"j.smith@outlook.com", "js.mith@outlook.com", false},
                          {"j.smith@outlook.com", "js.mith@outlook.com", true},
                          {"carol@example.com", "c.arol@example.com", true},
                          {"carol@example.com", "carol@exam.plecom", false},
                          {"ab@x.com", "a.b@x.com", true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + " / " + c.lookAlike);
        // Every case on fresh names: the first family signs up and never proves its e-mail.
        auto fresh = [&](std::string email) { return std::to_string(n) + email; };
        const std::string owner = fresh(c.owner), lookAlike = fresh(c.lookAlike);
        ++n;
        auto family = SignedInApp(owner);
        const std::string id = family->auth().CurrentUser()->accountId();
        EXPECT_EQ(id, cloud::AccountIdFromIdentity(owner));
        auto record = family->database().GetReference("AccountsData/" + id);
        ASSERT_EQ(Code(record.SetValueAsync({{"User0", {{"name", "Sami"}}}})), 0);

        std::shared_ptr<cloud::App> other;
        if (c.provesByKit) {
            other = KitSignedInApp(lookAlike);
        } else {
            other = SignedInApp(lookAlike);
            auto user = *other->auth().CurrentUser();
            auto sent = user.SendEmailVerificationAsync();
            ASSERT_TRUE(Succeeds(sent)) << sent.Error().message;
            // The newest outbox entry is the code just sent, as nothing else asks for one in
            // between.
            ASSERT_EQ(Code(user.ConfirmEmailAsync(sent.Result(), Admin().Outbox().back().code)), 0);
        }
        ASSERT_TRUE(other->auth().CurrentUser());
        // Checked after the second user has proved its e-mail, so the refusals below hold even for
        // a user in good standing.
        EXPECT_NE(other->auth().CurrentUser()->accountId(), id);
        auto theirs = other->database().GetReference("AccountsData/" + id);
        EXPECT_EQ(Code(theirs.GetValueAsync()), cloud::kErrorPermissionDenied);
        EXPECT_EQ(Code(theirs.UpdateChildrenAsync({{"parentName", "x"}})),
                  cloud::kErrorPermissionDenied);
        // The look-alike's own account works, and the first family keeps its child.
        EXPECT_EQ(Code(other->database()
                           .GetReference("AccountsData/" + other->auth().CurrentUser()->accountId())
                           .SetValueAsync({{"parentName", "other"}})),
                  0);
        auto mine = record.GetValueAsync();
        ASSERT_TRUE(Succeeds(mine)) << mine.Error().message;
        EXPECT_EQ(mine.Result().value(), Json({{"User0", {{"name", "Sami"}}}}));
        // A new sign-in shows that the first family keeps its password and its account id although
        // it never proved its e-mail.
        auto again = NewApp()->auth().SignInWithEmailAndPasswordAsync(owner, "secret-pass");
        ASSERT_TRUE(Succeeds(again)) << again.Error().message;
        EXPECT_EQ(again.Result().accountId(), id);
    }
}

TEST_F(AccountTakeoverTest, ARecordStoredUnderAnEarlierIdStaysWithTheUserThatStoredIt) {
    // An earlier version stored j.smith's record under the id without dots, which the
    // look-alike js.mith also had.
    auto owner = SignedInApp("j.smith@outlook.com");
    const std::string uid = owner->auth().CurrentUser()->userId();
    const std::string legacy = "jsmith@outlookcom";
    ASSERT_EQ(cloud::LegacyAccountId("js.mith@outlook.com"), legacy);
    {
        cloud::Connection db;
        std::string error;
        ASSERT_TRUE(db.Open(OnService() ? database->address() : folder + "/cloud.db", &error))
            << error;
        // Ties the old id to the user directly in the table, as no call used here creates such a
        // row. Ownership rests on the user id, not on what the e-mail spells without dots.
        ASSERT_TRUE(cloud::Stmt(db, "INSERT INTO owners(account, uid) VALUES(?1, ?2)")
                        .Bind(1, legacy)
                        .Bind(2, uid)
                        .Run());
    }
    ASSERT_TRUE(Admin().AdminSet("AccountsData/" + legacy, {{"User0", {{"name", "Sami"}}}}).ok());
    ASSERT_TRUE(Admin().AdminSet("Accounts/" + legacy, "active").ok());

    // A new sign-in is needed because `owner` signed in before the row existed. The account id it
    // gets must now be the stored one and not the id derived from the e-mail.
    auto back = NewApp();
    auto signIn =
        back->auth().SignInWithEmailAndPasswordAsync("j.smith@outlook.com", "secret-pass");
    ASSERT_TRUE(Succeeds(signIn)) << signIn.Error().message;
    EXPECT_EQ(signIn.Result().accountId(), legacy);
    auto read = back->database().GetReference("AccountsData/" + legacy).GetValueAsync();
    ASSERT_TRUE(Succeeds(read)) << read.Error().message;
    EXPECT_EQ(read.Result().value()["User0"]["name"], "Sami");

    // Both e-mails give the old id once their dots are dropped. One comes in by password and the
    // other through the kit, so a proven e-mail does not open the record either.
    for (bool kit : {false, true}) {
        auto other =
            kit ? KitSignedInApp("js.mith@outlook.com") : SignedInApp("jsmith@outlook.com");
        ASSERT_TRUE(other->auth().CurrentUser());
        EXPECT_NE(other->auth().CurrentUser()->accountId(), legacy);
        EXPECT_EQ(Code(other->database().GetReference("AccountsData/" + legacy).GetValueAsync()),
                  cloud::kErrorPermissionDenied);
    }
}

TEST_F(AccountTakeoverTest, SignOutEndsTheSessionInEveryProcess) {
    const std::string sessionFile = dataDir() + "/session";
    const std::string record = "AccountsData/s@t,u";
    auto first = NewApp(sessionFile);
    ASSERT_TRUE(Succeeds(first->auth().CreateUserWithEmailAndPasswordAsync("s@t.u", "password1")));
    auto second = NewApp(sessionFile);  // the same sign-in in another process
    // Shows that the second app did pick up the session from the file; without this, the refusal
    // after the sign-out would prove nothing.
    ASSERT_TRUE(Succeeds(second->database().GetReference(record).GetValueAsync()));
    first->auth().SignOut();
    // SignOut gives no task to wait for, so a later request of the same app is awaited instead.
    // Its outcome does not matter, just that it has completed.
    Await(first->database().GetReference("Games").GetValueAsync());  // after the sign-out
    EXPECT_EQ(Code(second->database().GetReference(record).GetValueAsync()),
              cloud::kErrorNotSignedIn);
}

TEST_F(AccountTakeoverTest, SessionsExpireAfterTheirLifetime) {
    struct Case {
        int64_t lifetimeMs;  // 0: the default
        int64_t elapsedMs;
        bool signedIn;
    };
    const int64_t day = 24 * kHour;
    // The end of a lifetime is exclusive: with one hour, a session is good at 3,599,999 ms and
    // gone at 3,600,000 ms. The default is tested the same way around 30 days, a minute before and
    // exactly at the end.
    const Case cases[] = {{0, 30 * day - 60000, true},
                          {0, 30 * day, false},
                          {kHour, kHour - 1, true},
                          {kHour, kHour, false}};
    int n = 0;
    for (const auto& c : cases) {
        // A service's sessions last what the service is set to, whatever an app asks.
        if (OnService() && c.lifetimeMs) continue;
        auto o = Options();
        if (c.lifetimeMs) o.sessionLifetimeMs = c.lifetimeMs;
        // The file and the e-mail of a case share one number, so `n` may be raised only in the
        // next line. Without separate files a case could start from the session of the one before.
        const std::string sessionFile = dataDir() + "/session" + std::to_string(n);
        const std::string email = "x" + std::to_string(n++) + "@y.z";
        auto app = cloud::App::Create(o, sessionFile);
        ASSERT_TRUE(Succeeds(app->auth().CreateUserWithEmailAndPasswordAsync(email, "password1")));
        now += c.elapsedMs;
        auto read = app->database()
                        .GetReference("AccountsData/" + cloud::AccountIdFromIdentity(email))
                        .GetValueAsync();
        EXPECT_EQ(Succeeds(read), c.signedIn) << c.lifetimeMs << " " << c.elapsedMs;
        // An app started from the saved file must agree with the running one: an expired session
        // leaves it without a current user.
        EXPECT_EQ(cloud::App::Create(o, sessionFile)->auth().CurrentUser().has_value(), c.signedIn);
        now -= c.elapsedMs;
    }
}

TEST_F(AccountTakeoverTest, WrongPasswordsMeetAGrowingDelay) {
    SignedInApp("w@x.y");
    auto guesser = NewApp();
    auto signIn = [&](const char* password) {
        return Code(guesser->auth().SignInWithEmailAndPasswordAsync("w@x.y", password));
    };
    // All four guesses are compared with the password, and the fourth starts a wait of one second.
    // During a wait even the right password is refused.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(signIn("guess"), cloud::kErrorWrongPassword) << i;
    EXPECT_EQ(signIn("secret-pass"), cloud::kErrorTooManyAttempts);  // 1 s
    now += 1000;
    // The fifth wrong guess doubles the wait to two seconds. That is why the right password fails
    // one second later and works after two.
    EXPECT_EQ(signIn("guess"), cloud::kErrorWrongPassword);  // now 2 s
    now += 1000;
    EXPECT_EQ(signIn("secret-pass"), cloud::kErrorTooManyAttempts);
    now += 1000;
    EXPECT_EQ(signIn("secret-pass"), 0);
    EXPECT_EQ(signIn("guess"), cloud::kErrorWrongPassword);  // a success starts afresh

    // Guessing many identities from one device stops that device only.
    auto sweeper = AppFrom("sweeper");
    // The 31 e-mails differ, so no single user's count grows and the device's count is what stops
    // the sweeper. The results are not checked here, just waited for.
    for (int i = 0; i < 31; ++i)
        sweeper->auth()
            .SignInWithEmailAndPasswordAsync("u" + std::to_string(i) + "@x.y", "pw1234")
            .Wait();
    EXPECT_EQ(Code(sweeper->auth().SignInWithEmailAndPasswordAsync("w@x.y", "secret-pass")),
              cloud::kErrorTooManyAttempts);
    // The same user and password at the same moment, from another device: the refusal above did
    // not lock the user.
    EXPECT_EQ(Code(AppFrom("home")->auth().SignInWithEmailAndPasswordAsync("w@x.y", "secret-pass")),
              0);
}

TEST_F(AccountTakeoverTest, WrongPasswordsCountAgainstTheUserHoweverTheEmailIsSpelt) {
    SignedInApp("erin@x.y");
    auto guesser = NewApp();
    auto signIn = [&](const std::string& email, const char* password) {
        return Code(guesser->auth().SignInWithEmailAndPasswordAsync(email, password));
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(signIn("erin@x.y", "guess"), cloud::kErrorWrongPassword);
    // Other spellings that a case-insensitive match might find are other identities: they
    // neither sign in as erin nor escape her count.
    for (const char* spelling :
         {"\xef\xbd\x85rin@x.y", "erin@\xef\xbd\x98.y", "e\xcc\x81rin@x.y"}) {
        // The right password is used on purpose, since a spelling wrongly matched to erin would
        // then sign in.
        EXPECT_NE(signIn(spelling, "secret-pass"), 0) << spelling;
        EXPECT_FALSE(guesser->auth().CurrentUser()) << spelling;
    }
    // Capital letters do name the same user, so this is her fourth wrong guess and starts the
    // wait. Had the spellings above been counted against her, the answer here would already be
    // kErrorTooManyAttempts.
    EXPECT_EQ(signIn("ERIN@X.Y", "guess"), cloud::kErrorWrongPassword);  // the fourth: locked
    EXPECT_EQ(signIn("Erin@x.y", "secret-pass"), cloud::kErrorTooManyAttempts);
}

TEST_F(AccountTakeoverTest, AnUnknownEmailAndAWrongPasswordGetTheSameAnswer) {
    SignedInApp("known@x.y");
    auto wrong = NewApp()->auth().SignInWithEmailAndPasswordAsync("known@x.y", "guess1");
    auto unknown = NewApp()->auth().SignInWithEmailAndPasswordAsync("unknown@x.y", "guess1");
    ASSERT_FALSE(Succeeds(wrong));
    ASSERT_FALSE(Succeeds(unknown));
    // Code and message are both compared, since a difference in either would tell which e-mails
    // are registered.
    EXPECT_EQ(wrong.Error().code, unknown.Error().code);
    EXPECT_EQ(wrong.Error().message, unknown.Error().message);
}

TEST_F(AccountTakeoverTest, ConcurrentGuessesAreCountedOneAfterAnother) {
    SignedInApp("many@x.y");
    constexpr int kGuesses = 64;
    std::vector<std::shared_ptr<cloud::App>> apps;
    for (int i = 0; i < kGuesses; ++i) apps.push_back(NewApp());
    std::vector<cloud::Task<cloud::User>> guesses;
    // Starts every sign-in before any is waited for. Waiting inside this loop would run the
    // guesses one by one and leave the counting under concurrency untested.
    for (auto& app : apps)
        guesses.push_back(app->auth().SignInWithEmailAndPasswordAsync("many@x.y", "guess"));
    int checked = 0, refused = 0;
    for (auto& g : guesses) {
        int code = Code(g);
        checked += code == cloud::kErrorWrongPassword;
        refused += code == cloud::kErrorTooManyAttempts;
    }
    // Three free guesses and the one that starts the wait; every other one waits.
    EXPECT_EQ(checked, 4);
    EXPECT_EQ(refused, kGuesses - 4);
}

TEST_F(AccountTakeoverTest, ABannedAccountCanReadButNotWrite) {
    auto app = SignedInApp("b@n.d");
    auto ref = app->database().GetReference("AccountsData/b@n,d");
    ASSERT_TRUE(Succeeds(ref.SetValueAsync({{"parentName", "B"}})));
    // The app stays signed in, so the ban has to take effect on a session that is already open.
    ASSERT_TRUE(Admin().BanAccount("b@n,d").ok());
    auto write = ref.UpdateChildrenAsync({{"parentName", "C"}});
    ASSERT_EQ(Code(write), cloud::kErrorPermissionDenied);
    EXPECT_NE(write.Error().message.find("banned"), std::string::npos);
    auto read = ref.GetValueAsync();
    ASSERT_TRUE(Succeeds(read));
    // The value from before the ban shows that the refused write left no trace.
    EXPECT_EQ(read.Result().value(), Json({{"parentName", "B"}}));
}

TEST_F(AccountTakeoverTest, OneWriteAndOneAccountsRecordsAreBounded) {
    auto app = SignedInApp("big@x.y");
    auto ref = app->database().GetReference("AccountsData/big@x,y");
    EXPECT_EQ(Code(ref.SetValueAsync({{"blob", std::string(300 * 1024, 'x')}})),
              cloud::kErrorInvalidArgument);
    // A 200 KiB piece passes as a single write where 300 KiB did not, so refusals in the loop come
    // from the size of the whole record.
    const std::string piece(200 * 1024, 'y');
    int stored = 0;
    for (int i = 0; i < 8; ++i)
        stored += Code(ref.UpdateChildrenAsync({{"k" + std::to_string(i), piece}})) == 0;
    // Five pieces make 1000 KiB; a sixth would make 1200 KiB. The pieces are written in order, so
    // k0 to k4 are stored and k5 is the first left out.
    EXPECT_EQ(stored, 5);
    auto read = ref.GetValueAsync();
    ASSERT_TRUE(Succeeds(read));
    EXPECT_EQ(read.Result().childrenCount(), 5u);
    EXPECT_FALSE(read.Result().hasChild("k5"));
    // Replacing a piece keeps the record within the bound and is accepted.
    EXPECT_EQ(Code(ref.UpdateChildrenAsync({{"k0", "small"}})), 0);
    EXPECT_EQ(Code(ref.UpdateChildrenAsync({{"k5", piece}})), 0);

    // Feedback messages, one node per message, are bounded the same way.
    int sent = 0;
    // Each message lies under a node of its own, so the sum must be taken over all nodes of the
    // account; a bound per node would accept all eight.
    for (int n = 0; n < 8; ++n)
        sent += Code(app->database()
                         .GetReference("FeedBacks/" + std::to_string(n))
                         .UpdateChildrenAsync({{"big@x,y", {{"message", piece}}}})) == 0;
    EXPECT_EQ(sent, 5);
}

}  // namespace
