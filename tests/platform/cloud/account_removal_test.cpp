// A family removes its account: everything of it goes at once, another family's stays, and a
// removal that fails part-way leaves everything as it was.
#include "platform/cloud/cloud_fixture.h"
#include "platform/cloud/sql.h"

namespace {

using cloud::Json;

const std::string kLeavingEmail = "leaving@home.net";
const std::string kLeaving = "leaving@home,net";
const std::string kStaying = "staying@home,net";

class AccountRemovalTest : public rubo_test::CloudTest {
protected:
    // A family with its record, its state, a feedback message and an event.
    std::shared_ptr<cloud::App> Family(const std::string& email, const std::string& id) {
        auto app = SignedInApp(email);
        auto& db = app->database();
        EXPECT_TRUE(Succeeds(db.GetReference("AccountsData/" + id)
                                 .SetValueAsync({{"parentName", "Hind"}, {"User0", {{"a", 1}}}})));
        EXPECT_TRUE(Succeeds(db.GetReference("Accounts/" + id).SetValueAsync("active")));
        EXPECT_TRUE(Succeeds(
            db.GetReference("FeedBacks/0/" + id).SetValueAsync({{"FeedBack_Text", "hello"}})));
        EXPECT_TRUE(Succeeds(app->analytics().LogEvent("level_done", "level", "000110")));
        return app;
    }
    // What the cloud holds of an account, read by the operator.
    Json Holdings(const std::string& id) {
        Json out;
        for (const std::string& path :
             {"AccountsData/" + id, "Accounts/" + id, "FeedBacks/0/" + id}) {
            auto read = Admin().AdminRead(path);
            out[path] = read.ok() ? *read.value : Json("<failed>");
        }
        return out;
    }
    size_t EventsOf(const std::string& userId) {
        size_t n = 0;
        for (const auto& e : Admin().Events()) n += e.userId == userId;
        return n;
    }
    // Runs SQL on the cloud's database beside the backend (the folder's file, or the
    // service's PostgreSQL database).
    void OnDatabase(const std::string& sql) {
        cloud::Connection db;
        std::string error;
        ASSERT_TRUE(db.Open(OnService() ? database->address() : folder + "/cloud.db", &error))
            << error;
        ASSERT_TRUE(db.Exec(sql.c_str(), &error)) << error;
    }
};

TEST_F(AccountRemovalTest, EverythingOfTheAccountGoesAtOnceAndAnotherFamilysStays) {
    auto leaving = Family(kLeavingEmail, kLeaving);
    auto staying = Family("staying@home.net", kStaying);
    auto secondDevice = NewApp();
    ASSERT_TRUE(Succeeds(
        secondDevice->auth().SignInWithEmailAndPasswordAsync(kLeavingEmail, "secret-pass")));
    const std::string leavingUser = leaving->auth().CurrentUser()->userId();
    const std::string stayingUser = staying->auth().CurrentUser()->userId();
    const Json stayingBefore = Holdings(kStaying);

    auto removal = leaving->auth().CurrentUser()->DeleteAsync();
    ASSERT_TRUE(Succeeds(removal)) << removal.Error().message;

    EXPECT_FALSE(leaving->auth().CurrentUser().has_value());
    const Json left = Holdings(kLeaving);
    for (const auto& [path, value] : left.items())
        EXPECT_TRUE(value.is_null()) << path << " is left: " << value.dump();
    EXPECT_EQ(EventsOf(leavingUser), 0u);
    EXPECT_EQ(Holdings(kStaying), stayingBefore);
    EXPECT_EQ(EventsOf(stayingUser), 1u);
    // The other device's sign-in ended with the user.
    auto read = secondDevice->database().GetReference("AccountsData/" + kLeaving).GetValueAsync();
    EXPECT_EQ(Await(read).Error().code, cloud::kErrorNotSignedIn);
    // The e-mail is free again: a new sign-up starts from nothing and owns the id.
    auto again = SignedInApp(kLeavingEmail);
    auto fresh = again->database().GetReference("AccountsData/" + kLeaving).GetValueAsync();
    ASSERT_TRUE(Succeeds(fresh)) << fresh.Error().message;
    EXPECT_FALSE(fresh.Result().exists());
}

TEST_F(AccountRemovalTest, ARemovalThatFailsPartWayRemovesNothing) {
    auto leaving = Family(kLeavingEmail, kLeaving);
    const std::string user = leaving->auth().CurrentUser()->userId();
    const Json before = Holdings(kLeaving);
    // The user's row goes last: refusing it fails the removal after everything else went.
    if (OnService())
        OnDatabase(
            "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'refused'; END $$;"
            "CREATE TRIGGER refuse BEFORE DELETE ON users FOR EACH ROW EXECUTE FUNCTION refuse();");
    else
        OnDatabase(
            "CREATE TRIGGER refuse BEFORE DELETE ON users BEGIN SELECT RAISE(ABORT, 'refused'); "
            "END;");

    auto removal = leaving->auth().CurrentUser()->DeleteAsync();
    ASSERT_TRUE(Await(removal).IsCompleted());
    EXPECT_FALSE(removal.IsCompletedSuccessfully());

    EXPECT_EQ(Holdings(kLeaving), before);
    EXPECT_EQ(EventsOf(user), 1u);
    ASSERT_TRUE(leaving->auth().CurrentUser().has_value()) << "the device stays signed in";
    auto read = leaving->database().GetReference("AccountsData/" + kLeaving).GetValueAsync();
    EXPECT_TRUE(Succeeds(read)) << "the session still works: " << read.Error().message;
}

TEST_F(AccountRemovalTest, ABannedAccountStaysBannedAfterItsRemovalAndNoSessionRemovesNothing) {
    auto leaving = Family(kLeavingEmail, kLeaving);
    ASSERT_TRUE(Admin().BanAccount(kLeaving).ok());
    EXPECT_EQ(Admin().DeleteAccount("").error.code, cloud::kErrorNotSignedIn);
    EXPECT_EQ(Admin().DeleteAccount("not-a-session").error.code, cloud::kErrorNotSignedIn);
    EXPECT_EQ(Holdings(kLeaving)["AccountsData/" + kLeaving]["parentName"], Json("Hind"));

    ASSERT_TRUE(Succeeds(leaving->auth().CurrentUser()->DeleteAsync()));
    const Json left = Holdings(kLeaving);
    EXPECT_EQ(left["Accounts/" + kLeaving], Json("banned"));
    EXPECT_TRUE(left["AccountsData/" + kLeaving].is_null());
}

}  // namespace
