/*
 * Checks which identity may read or write which part of the cloud tree, and how paths and account
 * ids are formed. The main test walks a table of requests in order against one shared store, sends
 * each through the app of the named identity and compares the outcome with the expected verdict.
 * The operator's backend prepares data beforehand and reads the tree afterwards, which shows that
 * refused requests left no trace. Two further tests cover a banned account and a merge that is
 * only partly permitted. The last one needs no cloud, because it calls the path and id functions
 * directly.
 */
#include "platform/cloud/rules.h"

#include <map>

#include "platform/cloud/cloud_fixture.h"

namespace {

using cloud::Json;

class RulesTest : public rubo_test::CloudTest {};

enum class Op { Read, Set, Update };

// One request and its expected verdict. The value is parsed for Set and Update alone, so a Read
// leaves it empty.
struct Step {
    const char* who;  // "" for a signed-out device
    Op op;
    const char* path;
    const char* value;  // JSON
    bool allowed;
};

TEST_F(RulesTest, EachIdentityReachesOnlyItsOwnAccountNodes) {
    // The keys are what a step's who refers to; the empty key is a device that never signed in.
    std::map<std::string, std::shared_ptr<cloud::App>> apps = {
        {"dotted", SignedInApp("a.b@x.com")},   // account a,b@x,com
        {"other", SignedInApp("other@y.com")},  // account other@y,com
        {"twin", SignedInApp("ab@x.com")},      // ab@x,com: another mailbox, another id
        {"", NewApp()},
    };
    auto* backend = &Admin();
    // Written from the operator's side, since the rules refuse clients any write to Games. It also
    // gives the refused writes below something they could damage.
    ASSERT_TRUE(backend->AdminSet("Games", Json::array({"game_000110"})).ok());

    // The order counts, because the steps share one store. The update of Accounts creates the
    // dotted account's state, which is why the Set of the same value right after it is refused.
    // Likewise the null written by other comes after its state was created, so it would be a real
    // deletion.
    const Step steps[] = {
        {"dotted", Op::Update, "AccountsData", R"({"a,b@x,com": {"parentName": "P"}})", true},
        {"dotted", Op::Read, "AccountsData/a,b@x,com", "", true},
        {"dotted", Op::Read, "AccountsData/a,b@x,com/deviceID", "", true},
        {"dotted", Op::Update, "Accounts", R"({"a,b@x,com": "active"})", true},
        {"dotted", Op::Set, "Accounts/a,b@x,com", R"("active")", false},  // exists already
        {"dotted", Op::Update, "FeedBacks/0", R"({"a,b@x,com": {"FeedBack_Text": "hi"}})", true},
        {"dotted", Op::Read, "FeedBacks/0/a,b@x,com", "", true},
        {"dotted", Op::Read, "", "", false},
        {"dotted", Op::Read, "AccountsData", "", false},
        {"other", Op::Read, "AccountsData/a,b@x,com", "", false},
        {"other", Op::Update, "AccountsData", R"({"a,b@x,com": {"parentName": "X"}})", false},
        {"other", Op::Read, "FeedBacks/0/a,b@x,com", "", false},
        {"other", Op::Update, "Accounts", R"({"other@y,com": "banned"})", false},
        {"other", Op::Update, "Accounts", R"({"other@y,com": "active"})", true},
        {"other", Op::Set, "Accounts/other@y,com", "null", false},  // no deleting the state
        {"other", Op::Set, "Games", R"(["mine"])", false},
        {"other", Op::Set, "Games/0", R"("mine")", false},
        {"other", Op::Set, "AppVersion", "99", false},
        {"other", Op::Set, "Anything", "1", false},
        {"twin", Op::Read, "AccountsData/a,b@x,com", "", false},
        {"twin", Op::Update, "AccountsData", R"({"a,b@x,com": {"parentName": "T"}})", false},
        {"twin", Op::Read, "Accounts/a,b@x,com", "", true},  // states are public
        {"twin", Op::Update, "Accounts", R"({"a,b@x,com": "active"})", false},
        {"other", Op::Read, "Accounts/a,b@x,com", "", true},
        {"", Op::Read, "Games", "", true},
        {"", Op::Read, "AppVersion", "", true},
        {"", Op::Read, "Accounts/a,b@x,com", "", true},
        {"", Op::Read, "AccountsData/a,b@x,com", "", false},
        {"", Op::Read, "FeedBacks/0/a,b@x,com", "", false},
        {"", Op::Update, "Accounts", R"({"a,b@x,com": "active"})", false},
    };
    for (const auto& s : steps) {
        // Each who must be a key of apps: for an unknown name operator[] would insert an empty
        // pointer, and this line would dereference it.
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
        if (!ok) {
            // A refusal must come from the rules; a bad path or a failed connection would make ok
            // false as well.
            EXPECT_NE(error.find("permission denied"), std::string::npos) << error;
        }
    }
    // Nothing a refused step tried was written.
    EXPECT_EQ(*backend->AdminRead("AccountsData/a,b@x,com/parentName").value, "P");
    EXPECT_EQ(*backend->AdminRead("Games").value, Json::array({"game_000110"}));
    // Exactly two states remain, so neither "banned" nor the null from other got through.
    EXPECT_EQ(*backend->AdminRead("Accounts").value,
              Json({{"a,b@x,com", "active"}, {"other@y,com", "active"}}));
}

TEST_F(RulesTest, BannedAccountCannotReactivateItself) {
    auto app = SignedInApp("kid.parent@mail.com");
    auto accounts = app->database().GetReference("Accounts");
    // Allowed because the account has no state yet; the identical write after the ban is refused.
    ASSERT_TRUE(Succeeds(accounts.UpdateChildrenAsync({{"kid,parent@mail,com", "active"}})));
    ASSERT_TRUE(Admin().BanAccount("kid,parent@mail,com").ok());

    EXPECT_FALSE(Succeeds(accounts.UpdateChildrenAsync({{"kid,parent@mail,com", "active"}})));
    // Removal has to be refused too: with the state gone, the account could set itself active
    // again as if it were new.
    EXPECT_FALSE(Succeeds(accounts.Child("kid,parent@mail,com").RemoveValueAsync()));
    auto read = accounts.Child("kid,parent@mail,com").GetValueAsync();
    ASSERT_TRUE(Succeeds(read));
    EXPECT_EQ(read.Result().valueText(), "banned");
}

TEST_F(RulesTest, MergeIntoSeveralNodesIsRefusedWhole) {
    auto app = SignedInApp("me@x.org");
    // The first child is the caller's own record and would be accepted alone; the second belongs
    // to someone else.
    auto t = app->database()
                 .GetReference("AccountsData")
                 .UpdateChildrenAsync(
                     {{"me@x,org", {{"parentName", "Me"}}}, {"someone", {{"parentName", "Evil"}}}});
    EXPECT_FALSE(Succeeds(t));
    // Null shows that the permitted half was not written either.
    EXPECT_TRUE(Admin().AdminRead("AccountsData").value->is_null());
}

TEST(PathRulesTest, PathsAndAccountIds) {
    // Dots turn into commas, as a key may not contain a dot. A phone number passes unchanged, and
    // capitals are lowered so that one mailbox has one id.
    EXPECT_EQ(cloud::AccountIdFromIdentity("a.b.c@mail.example.com"), "a,b,c@mail,example,com");
    EXPECT_EQ(cloud::AccountIdFromIdentity("+21612345678"), "+21612345678");
    EXPECT_EQ(cloud::AccountIdFromIdentity("Hind@Mail.TN"), "hind@mail,tn");
    // The legacy form drops the dots altogether, so names that differ only in where a dot stands
    // share an id. The first pair below would collide that way.
    EXPECT_EQ(cloud::LegacyAccountId("a.b.c@mail.example.com"), "abc@mailexamplecom");
    // Identities that are different mailboxes get different ids, each a valid key.
    const std::pair<const char*, const char*> distinct[] = {
        {"j.smith@outlook.com", "js.mith@outlook.com"},
        {"carol@example.com", "c.arol@example.com"},
        {"carol@example.com", "carol@exam.plecom"},
        {"a,b@x.com", "a.b@x.com"},
        {"a%2Cb@x.com", "a,b@x.com"},
        {"a%2Eb@x.com", "a.b@x.com"},
        {"a#b@x.com", "a%23b@x.com"},
        {"a/b@x.com", "a$b@x.com"}};
    // Since a dot becomes a comma, a comma already in the name may not stay a plain comma. A
    // percent sign needs care as well, or text typed as %2C could equal an escaped comma.
    for (const auto& [a, b] : distinct) {
        EXPECT_NE(cloud::AccountIdFromIdentity(a), cloud::AccountIdFromIdentity(b))
            << a << " " << b;
        EXPECT_TRUE(cloud::IsValidKey(cloud::AccountIdFromIdentity(a))) << a;
        EXPECT_TRUE(cloud::IsValidKey(cloud::AccountIdFromIdentity(b))) << b;
    }
    // Empty segments from leading, doubled and trailing slashes are dropped.
    auto segs = cloud::SplitPath("//AccountsData///x/");
    ASSERT_TRUE(segs);
    EXPECT_EQ(*segs, (std::vector<std::string>{"AccountsData", "x"}));
    // A dot, #, $ or bracket in a segment makes the whole path invalid, and this rules out ".." as
    // a step upwards.
    for (const char* bad : {"a/b.c", "a/#", "a/$x", "a/[0]", "../x"})
        EXPECT_FALSE(cloud::SplitPath(bad)) << bad;
}

}  // namespace
