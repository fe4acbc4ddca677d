/*
 * Checks how a child's profile and its parent's account turn into a stored record and back. Most
 * tests build a record, write it as local copy "0", reset the shared Account and load it again, so
 * the values they read can only come from the file. A copy may hold the account record bare or
 * wrapped under the account id, and both have to load. Damaged copies are covered too: bad
 * counters fall back to zero, while a missing child, extreme nesting or too large a file makes the
 * load fail with a logged error.
 */
#include <gtest/gtest.h>

#include "accounts/account.h"
#include "platform/engine/file.h"
#include "shell/constants.h"
#include "shell/serializer.h"
#include "support/engine_fixture.h"

using namespace rubo;
using engine::LogLevel;

namespace {

class RecordsTest : public rubo_test::EngineTest {
protected:
    // Account is one shared instance, so it is reset on both sides of each test. The engine is set
    // up before the reset here, and taken down after it in TearDown.
    void SetUp() override {
        EngineTest::SetUp();
        Account::ResetInstance();
    }
    void TearDown() override {
        Account::ResetInstance();
        EngineTest::TearDown();
    }

    // Gender, stars and the worn upper item differ from a new user's "male", 0 and 0, so a load
    // that silently fell back to the defaults would be noticed. Fields not set here keep their
    // defaults but are still written.
    static SerializedMap ChildRecord() {
        User u;
        u.name = "سارة";
        u.surName = "بن علي";
        u.birthDate = "2019/04/02";
        u.gender = "female";
        u.levelReached = "000110-000120-";
        u.starsCollected = 5;
        u.upperBodyAccessoriesWeared = 3;
        return u.ToRecord();
    }
    // The bare form, without the account id around it or inside it. Tests that need the saved form
    // wrap it themselves.
    static SerializedMap AccountRecord() {
        SerializedMap r = SerializedMap::object();
        r["User0"] = ChildRecord();
        r["deviceID"] = "";
        r["parentName"] = "أمينة";
        r["parentGender"] = "female";
        r["parentDate"] = "1990/01/01";
        r["authenticationType"] = "Google";
        return r;
    }
};

// Records without a text key fall back on these values, so changing a default also changes how
// such copies load.
TEST_F(RecordsTest, NewUserDefaults) {
    User u;
    EXPECT_EQ(u.upperBodyAccessoriesOwned, "0-1-2-3-6-7");
    EXPECT_EQ(u.downBodyAccessoriesOwned, "0-2-5");
    EXPECT_EQ(u.upperBodyAccessoriesWeared, 0);
    EXPECT_EQ(u.downBodyAccessoriesWeared, 0);
    EXPECT_EQ(u.starsCollected, 0);
    EXPECT_EQ(u.gender, "male");
    AccountClass a;
    EXPECT_EQ(a.parentGender, "male");
    EXPECT_TRUE(a.accountID.empty());
}

TEST_F(RecordsTest, ChildRecordHasTheFixedKeyOrderAndNumbersForCounters) {
    SerializedMap r = ChildRecord();
    std::vector<std::string> keys;
    for (auto it = r.begin(); it != r.end(); ++it) keys.push_back(it.key());
    // Comparing vectors compares order as well as content, so moving a key fails the test. The
    // spellings are part of the stored format, odd ones included.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "name", "surname", "birthDate", "gender", "upperBodyAccessoriesOwned",
                        "downBodyAccessoriesOwned", "upperBodyAccessoriesWeared",
                        "downBodyAccessoriesWeared", "starsCollected", "levelReached",
                        "dictionnaryWordsUnlocked", "achivementsUnlocked", "keysUnlocked",
                        "levelStars"}));
    // Counters must be written as real numbers, even though the loader also accepts digits held as
    // text.
    EXPECT_TRUE(r["starsCollected"].is_number_integer());
    EXPECT_TRUE(r["upperBodyAccessoriesWeared"].is_number_integer());
    EXPECT_TRUE(r["downBodyAccessoriesWeared"].is_number_integer());
    EXPECT_TRUE(r["levelReached"].is_string());
}

TEST_F(RecordsTest, BothLocalCopyFormsLoadTheSameProfile) {
    // The bare form does not contain the id, so it has to come from the preferences; the wrapped
    // form uses the same id as its key.
    engine::PlayerPrefs::SetString(Constants::ACCOUNT_ID, "parentexamplecom");
    SerializedMap saved = SerializedMap::object();
    saved["parentexamplecom"] = AccountRecord();
    const SerializedMap forms[] = {saved, AccountRecord()};
    for (const auto& form : forms) {
        // Without the reset, the second form could pass on values left behind by the first.
        Account::ResetInstance();
        Serializer::Save("0", form);
        ASSERT_TRUE(Account::Load_User(0));
        const AccountClass& a = Account::GetInstance();
        EXPECT_EQ(a.accountID, "parentexamplecom");
        EXPECT_EQ(a.parentName, "أمينة");
        EXPECT_EQ(a.parentBirthDate, "1990/01/01");
        EXPECT_EQ(a.authenticationType, "Google");
        EXPECT_EQ(a.user.name, "سارة");
        EXPECT_EQ(a.user.gender, "female");
        EXPECT_EQ(a.user.levelReached, "000110-000120-");
        EXPECT_EQ(a.user.starsCollected, 5);
        EXPECT_EQ(a.user.upperBodyAccessoriesWeared, 3);
        // Besides filling the user's fields, loading keeps the child's raw record at index 0, and
        // it must equal the one that was saved.
        ASSERT_TRUE(a.Get_User_From_Collection(0));
        EXPECT_EQ(*a.Get_User_From_Collection(0), ChildRecord());
    }
}

TEST_F(RecordsTest, MissingOrBadCountersReadAsZeroAndMissingTextKeysKeepDefaults) {
    struct Case {
        const char* what;
        std::function<void(SerializedMap&)> change;
        int stars;
        int upperWorn;
        std::string gender;
    };
    // Each row damages one key and lists the expected stars, worn item and gender. The text "7"
    // reads as 7, "seven" as 0, and the untouched values stay 5, 3 and "female". With the gender
    // missing, the default "male" shows through.
    const Case cases[] = {
        {"stars missing", [](SerializedMap& c) { c.erase("starsCollected"); }, 0, 3, "female"},
        {"stars as text", [](SerializedMap& c) { c["starsCollected"] = "7"; }, 7, 3, "female"},
        {"stars not a number", [](SerializedMap& c) { c["starsCollected"] = "seven"; }, 0, 3,
         "female"},
        {"worn as text", [](SerializedMap& c) { c["upperBodyAccessoriesWeared"] = "4"; }, 5, 4,
         "female"},
        {"gender missing", [](SerializedMap& c) { c.erase("gender"); }, 5, 3, "male"},
    };
    for (const auto& c : cases) {
        Account::ResetInstance();
        log.Clear();
        // Built anew for each row, so the damage from one row does not add to the next.
        SerializedMap record = AccountRecord();
        c.change(record["User0"]);
        Serializer::Save("0", record);
        ASSERT_TRUE(Account::Load_User(0)) << c.what;
        const User& u = Account::GetInstance().user;
        EXPECT_EQ(u.starsCollected, c.stars) << c.what;
        EXPECT_EQ(u.upperBodyAccessoriesWeared, c.upperWorn) << c.what;
        EXPECT_EQ(u.gender, c.gender) << c.what;
        EXPECT_EQ(u.name, "سارة") << c.what;
    }
    // A record written before the per-level stars existed reads with none, quietly.
    SerializedMap old = AccountRecord();
    // First shows that a stored value is read, so the empty result after the erase comes from the
    // missing key and not from a field that is never loaded.
    old["User0"]["levelStars"] = "000110:2-";
    Serializer::Save("0", old);
    Account::ResetInstance();
    ASSERT_TRUE(Account::Load_User(0));
    EXPECT_EQ(Account::GetInstance().user.levelStars, "000110:2-");
    old["User0"].erase("levelStars");
    Serializer::Save("0", old);
    Account::ResetInstance();
    log.Clear();
    ASSERT_TRUE(Account::Load_User(0));
    EXPECT_EQ(Account::GetInstance().user.levelStars, "");
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "levelStars"));

    // The contrast to levelStars: a missing counter also reads as a default, but it is logged as
    // an error.
    SerializedMap record = AccountRecord();
    record["User0"].erase("starsCollected");
    Serializer::Save("0", record);
    log.Clear();
    Account::ResetInstance();
    Account::Load_User(0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CustomError"));
}

TEST_F(RecordsTest, CopiesWithoutAChildRecordOrNotAMapDoNotLoad) {
    EXPECT_FALSE(Account::Load_User(0)) << "no file";
    SerializedMap noChild = AccountRecord();
    // The rest of the record is intact, so it is the missing "User0" alone that stops the load,
    // and the log has to name it.
    noChild.erase("User0");
    Serializer::Save("0", noChild);
    EXPECT_FALSE(Account::Load_User(0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "User0"));
}

TEST_F(RecordsTest, ADeepOrOversizedCopyIsCorruptAndDoesNotCrashTheLoad) {
    // Matches the key of the wrapped text below, so the load looks inside that wrapper.
    Account::GetInstance().accountID = "parent@mailcom";
    // 100000 brackets opened and closed again are well-formed text, but code that recursed once
    // per level could run out of stack. The load has to refuse them on depth.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string record =
        R"({"User0":{"name":"a","surname":"b","birthDate":"c","gender":"male"},"parentName":)";
    // The nesting is placed as the parent's name in both forms and as the child's name, so the
    // limit is tried at different starting depths. The closing braces match: two where the record
    // is wrapped, one where it is bare.
    const std::string copies[] = {
        "{\"parent@mailcom\":" + record + deep + "}}",  // saved form, under the record
        record + deep + "}",                            // fetched form
        R"({"User0":{"name":)" + deep + "}}",           // inside the child record
    };
    for (const auto& text : copies) {
        ASSERT_TRUE(
            engine::File::WriteAllText(Constants::PathToPersistentDataPathUriString("0"), text));
        log.Clear();
        EXPECT_FALSE(Account::Load_User(0)) << text.substr(0, 40);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "corrupt")) << text.substr(0, 40);
    }
    // Nor is a copy larger than any record read into memory.
    ASSERT_TRUE(engine::File::WriteAllText(
        Constants::PathToPersistentDataPathUriString("0"),
        R"({"User0":{"name":")" + std::string(Serializer::kMaxFileBytes, 'a') + R"("}})"));
    // The name alone fills kMaxFileBytes, and the keys and braces around it push the file over the
    // limit. The error asked for is the one about size, not "corrupt".
    log.Clear();
    EXPECT_FALSE(Account::Load_User(0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "larger than"));
    // A record at the usual depth still loads.
    Serializer::Save("0", SerializedMap::object({{"parent@mailcom", AccountRecord()}}));
    EXPECT_TRUE(Account::Load_User(0));
}

TEST_F(RecordsTest, BuilderWrapsTheRecordUnderTheAccountId) {
    AccountClass& a = Account::GetInstance();
    // Dots become commas and are not dropped. Dropping them would turn "j.smith" and "js.mith"
    // into the same "jsmith", and two parents would share one account.
    a.accountID = AccountClass::AccountIdFromIdentity("pa.rent@mail.example.com");
    EXPECT_EQ(a.accountID, "pa,rent@mail,example,com");
    // Identities that differ only in dots are different mailboxes: they never share an id.
    EXPECT_NE(AccountClass::AccountIdFromIdentity("a.b@c.d"),
              AccountClass::AccountIdFromIdentity("ab@c.d."));
    EXPECT_NE(AccountClass::AccountIdFromIdentity("j.smith@outlook.com"),
              AccountClass::AccountIdFromIdentity("js.mith@outlook.com"));
    a.parentName = "أمينة";
    a.user.starsCollected = 9;
    SerializedMap built = Account::AccountDataBuilder(true);
    ASSERT_TRUE(built.contains("pa,rent@mail,example,com"));
    // Refers into built, so built has to stay alive and unchanged while rec is used.
    const SerializedMap& rec = built["pa,rent@mail,example,com"];
    std::vector<std::string> keys;
    for (auto it = rec.begin(); it != rec.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"User0", "deviceID", "parentName", "parentGender",
                                              "parentDate", "authenticationType"}));
    EXPECT_EQ(rec["User0"]["starsCollected"], 9);
    EXPECT_EQ(rec["deviceID"], "");
    // Round trip through the local copy.
    Serializer::Save("0", built);
    // The reset below clears the id held in memory, so it is saved here for the load to find the
    // wrapped record.
    engine::PlayerPrefs::SetString(Constants::ACCOUNT_ID, "pa,rent@mail,example,com");
    Account::ResetInstance();
    ASSERT_TRUE(Account::Load_User(0));
    EXPECT_EQ(Account::GetInstance().user.starsCollected, 9);
    EXPECT_EQ(Account::GetInstance().parentName, "أمينة");
}

}  // namespace
