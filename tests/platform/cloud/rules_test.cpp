/*
 * Checks which identities may read and write which nodes by running requests from several apps
 * against one cloud and comparing each outcome with the expected one. An account id is the
 * identity without its dots, so two addresses can share an id, and the tests expect the node to
 * stay with the one that wrote it first. Admin() works outside these rules: it prepares data, bans
 * an account and reads back what was really stored. PathRulesTest calls the path and id functions
 * without a cloud.
 */
#include "platform/cloud/rules.h"

#include <map>

#include "platform/cloud/cloud_fixture.h"

namespace {

using cloud::Json;

class RulesTest : public rubo_test::CloudTest {};

enum class Op { Read, Set, Update };

// One request and its expected outcome. The value is parsed for Set and Update only, so reads
// leave it empty.
struct Step {
    const char* who;  // "" for a signed-out device
    Op op;
    const char* path;
    const char* value;  // JSON
    bool allowed;
};

TEST_F(RulesTest, EachIdentityReachesOnlyItsOwnAccountNodes) {
    std::map<std::string, std::shared_ptr<cloud::App>> apps = {
        {"dotted", SignedInApp("a.b@x.com")},   // account ab@xcom
        {"other", SignedInApp("other@y.com")},  // account other@ycom
        {"twin", SignedInApp("ab@x.com")},      // also ab@xcom once the dots go
        {"", NewApp()},
    };
    auto* backend = &Admin();
    // Games gets content that no client in the table may write, so the check at the end can show
    // that it stayed unchanged.
    ASSERT_TRUE(backend->AdminSet("Games", Json::array({"game_000110"})).ok());

    // The order matters, since the steps share one cloud. The dotted user has to write
    // AccountsData/ab@xcom before twin, whose address gives the same id, is refused there. In the
    // same way, other cannot create its state as banned, may create it as active, and then cannot
    // delete it.
    const Step steps[] = {
        {"dotted", Op::Update, "AccountsData", R"({"ab@xcom": {"parentName": "P"}})", true},
        {"dotted", Op::Read, "AccountsData/ab@xcom", "", true},
        {"dotted", Op::Read, "AccountsData/ab@xcom/deviceID", "", true},
        {"dotted", Op::Update, "Accounts", R"({"ab@xcom": "active"})", true},
        {"dotted", Op::Set, "Accounts/ab@xcom", R"("active")", false},  // exists already
        {"dotted", Op::Update, "FeedBacks/0", R"({"ab@xcom": {"FeedBack_Text": "hi"}})", true},
        {"dotted", Op::Read, "FeedBacks/0/ab@xcom", "", true},
        {"dotted", Op::Read, "", "", false},
        {"dotted", Op::Read, "AccountsData", "", false},
        {"other", Op::Read, "AccountsData/ab@xcom", "", false},
        {"other", Op::Update, "AccountsData", R"({"ab@xcom": {"parentName": "X"}})", false},
        {"other", Op::Read, "FeedBacks/0/ab@xcom", "", false},
        {"other", Op::Update, "Accounts", R"({"other@ycom": "banned"})", false},
        {"other", Op::Update, "Accounts", R"({"other@ycom": "active"})", true},
        {"other", Op::Set, "Accounts/other@ycom", "null", false},  // no deleting the state
        {"other", Op::Set, "Games", R"(["mine"])", false},
        {"other", Op::Set, "Games/0", R"("mine")", false},
        {"other", Op::Set, "AppVersion", "99", false},
        {"other", Op::Set, "Anything", "1", false},
        {"twin", Op::Read, "AccountsData/ab@xcom", "", false},
        {"twin", Op::Update, "AccountsData", R"({"ab@xcom": {"parentName": "T"}})", false},
        {"twin", Op::Read, "Accounts/ab@xcom", "", true},  // states are public
        {"twin", Op::Update, "Accounts", R"({"ab@xcom": "active"})", false},
        {"other", Op::Read, "Accounts/ab@xcom", "", true},
        {"", Op::Read, "Games", "", true},
        {"", Op::Read, "AppVersion", "", true},
        {"", Op::Read, "Accounts/ab@xcom", "", true},
        {"", Op::Read, "AccountsData/ab@xcom", "", false},
        {"", Op::Read, "FeedBacks/0/ab@xcom", "", false},
        {"", Op::Update, "Accounts", R"({"ab@xcom": "active"})", false},
    };
    for (const auto& s : steps) {
        // An empty path stands for the root of the tree, which even a signed-in user may not read.
        auto ref = apps[s.who]->database().GetReference(s.path);
        bool ok = false;
        std::string error;
        if (s.op == Op::Read) {
            auto t = ref.GetValueAsync();
            ok = Succeeds(t);
            if (!ok) error = t.Error().message;
        } else {
            Json v = Json::parse(s.value);
            auto t = s.op == Op::Set ? ref.SetValueAsync(v) : ref.UpdateChildrenAsync(v);
            ok = Succeeds(t);
            if (!ok) error = t.Error().message;
        }
        EXPECT_EQ(ok, s.allowed) << s.who << " " << static_cast<int>(s.op) << " " << s.path << " "
                                 << s.value << " " << error;
        // A refused step must fail because of the rules. Another error, such as a bad argument,
        // would not prove anything about permissions.
        if (!ok) {
            EXPECT_NE(error.find("permission denied"), std::string::npos) << error;
        }
    }
    // Nothing a refused step tried was written.
    EXPECT_EQ(*backend->AdminRead("AccountsData/ab@xcom/parentName").value, "P");
    EXPECT_EQ(*backend->AdminRead("Games").value, Json::array({"game_000110"}));
    // The whole node is compared, so a state written for an unexpected account would show as well.
    EXPECT_EQ(*backend->AdminRead("Accounts").value,
              Json({{"ab@xcom", "active"}, {"other@ycom", "active"}}));
}

TEST_F(RulesTest, BannedAccountCannotReactivateItself) {
    auto app = SignedInApp("kid.parent@mail.com");
    auto accounts = app->database().GetReference("Accounts");
    ASSERT_TRUE(Succeeds(accounts.UpdateChildrenAsync({{"kidparent@mailcom", "active"}})));
    ASSERT_TRUE(Admin().BanAccount("kidparent@mailcom").ok());

    // Both ways back are closed: writing active over banned, and removing the state so that active
    // could be written as if the account were new.
    EXPECT_FALSE(Succeeds(accounts.UpdateChildrenAsync({{"kidparent@mailcom", "active"}})));
    EXPECT_FALSE(Succeeds(accounts.Child("kidparent@mailcom").RemoveValueAsync()));
    auto read = accounts.Child("kidparent@mailcom").GetValueAsync();
    ASSERT_TRUE(Succeeds(read));
    EXPECT_EQ(read.Result().valueText(), "banned");
}

TEST_F(RulesTest, MergeIntoSeveralNodesIsRefusedWhole) {
    auto app = SignedInApp("me@x.org");
    // The merge names the caller's own node and someone else's. The null read below shows that the
    // permitted half was not written either.
    auto t = app->database()
                 .GetReference("AccountsData")
                 .UpdateChildrenAsync(
                     {{"me@xorg", {{"parentName", "Me"}}}, {"someone", {{"parentName", "Evil"}}}});
    EXPECT_FALSE(Succeeds(t));
    EXPECT_TRUE(Admin().AdminRead("AccountsData").value->is_null());
}

TEST(PathRulesTest, PathsAndAccountIds) {
    // Dots go from both sides of the at sign, while a phone number has none and stays as it is.
    EXPECT_EQ(cloud::AccountIdFromIdentity("a.b.c@mail.example.com"), "abc@mailexamplecom");
    EXPECT_EQ(cloud::AccountIdFromIdentity("+21612345678"), "+21612345678");
    // Empty segments are dropped, so leading, repeated and trailing slashes make no difference and
    // two segments remain.
    auto segs = cloud::SplitPath("//AccountsData///x/");
    ASSERT_TRUE(segs);
    EXPECT_EQ(*segs, (std::vector<std::string>{"AccountsData", "x"}));
    // One segment with a forbidden character spoils the whole path: SplitPath then gives no result
    // at all, not a shortened list.
    for (const char* bad : {"a/b.c", "a/#", "a/$x", "a/[0]", "../x"})
        EXPECT_FALSE(cloud::SplitPath(bad)) << bad;
}

}  // namespace
