/*
 * Exercises the reward rules on plain User values, without a scene: a test fills the
 * dash-separated progress strings of a child, then asks the Due_ functions what is owed or lets
 * the Record_ functions append to those strings. Achievements, accessory sets and keys are named
 * by number, a set by its index in Accessory_Sets. The cases fix the thresholds, the order in
 * which rewards come due, and the rule that list entries are compared whole.
 */
#include "rewards/reward_rules.h"

#include <gtest/gtest.h>

#include "rewards/reward_catalog.h"

namespace {

using namespace rubo;
using namespace rubo::rewards;

// Position i belongs to set i. Due_Accessory_Set answers with an index into this list, so the
// catalogue order has to be kept.
std::vector<int> SetUppers() {
    std::vector<int> refs;
    for (const auto& set : Accessory_Sets()) refs.push_back(set.upperAccessoryRef);
    return refs;
}

// What finishing one level brings a new child (nothing else owned).
struct LevelCase {
    const char* level;
    std::vector<uint8_t> achievements;
    // An empty value means that no set is due, while 0 is a real answer, the first set. The same
    // holds for key.
    std::optional<uint8_t> accessorySet;
    std::optional<uint8_t> key;
};

TEST(RewardRulesTest, LevelToRewardTable) {
    // One level can pay in several kinds at once: 000180 brings achievement 3, set 1 and key 0.
    // Level 000120 brings nothing, which shows that a finished level need not have a reward.
    const std::vector<LevelCase> cases = {
        {"000010", {0}, {}, {}}, {"000110", {}, 0, {}},  {"000150", {2}, {}, {}},
        {"000180", {3}, 1, 0},   {"000270", {5}, 2, 1},  {"000380", {7}, 3, 2},
        {"000450", {10}, 4, {}}, {"000120", {}, {}, {}},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.level);
        User child;
        child.levelReached = std::string(c.level) + "-";
        EXPECT_EQ(Due_Achievements(child), c.achievements);
        EXPECT_EQ(Due_Accessory_Set(child, SetUppers()), c.accessorySet);
        EXPECT_EQ(Due_Key(child), c.key);
    }
}

TEST(RewardRulesTest, EachFamilyGivesItsFirstUnownedLine) {
    // In total the levels earn 0, 2 and 3, the words 1 and 4, and the 12 stars 9. But 3 waits
    // while 2 is unowned and 4 waits while 1 is, so the first answer is 0, 1, 2, 9; with those
    // recorded, 3 and 4 follow.
    User child;
    child.levelReached = "000010-000180-000150-";
    child.dictionnaryWordsUnlocked = "0-1-2-";
    child.starsCollected = 12;
    EXPECT_EQ(Due_Achievements(child), (std::vector<uint8_t>{0, 1, 2, 9}));
    child.achievementsUnlocked = "0-1-2-9-";
    EXPECT_EQ(Due_Achievements(child), (std::vector<uint8_t>{3, 4}));
}

TEST(RewardRulesTest, StarsAndDictionaryThresholds) {
    struct Case {
        int32_t stars;
        const char* words;
        std::vector<uint8_t> due;
    };
    // Ten stars are the threshold, nine are not enough. A word achievement needs its whole group:
    // word 1 alone earns nothing, 1 and 2 earn 4. The entry 10 must count neither as word 1 nor as
    // word 0.
    const std::vector<Case> cases = {
        {9, "", {}},     {10, "", {9}},      {0, "1-", {}},     {0, "1-2-", {4}}, {0, "3-4-", {6}},
        {0, "5-6-", {}}, {0, "5-6-7-", {8}}, {0, "8-9-", {11}}, {0, "10-", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars, words " + c.words);
        User child;
        child.starsCollected = c.stars;
        child.dictionnaryWordsUnlocked = c.words;
        EXPECT_EQ(Due_Achievements(child), c.due);
    }
}

TEST(RewardRulesTest, AccessorySetSkippedWhenItsUpperItemIsOwned) {
    User child;
    child.levelReached = "000110-000180-";
    // The default list ends without a dash, so the separator goes in front of the new entry.
    child.upperBodyAccessoriesOwned += "-" + std::to_string(Accessory_Sets()[0].upperAccessoryRef);
    // Set 0's lower item is not owned; its upper one is, so set 1 comes next.
    EXPECT_EQ(Due_Accessory_Set(child, SetUppers()), 1);
}

TEST(RewardRulesTest, MembershipIsByWholeEntries) {
    struct Case {
        const char* list;
        const char* element;
        bool has;
    };
    // The last entry may lack its dash and blanks around the list are ignored, but 1 is not found
    // in 10, nor 2 in 12.
    const std::vector<Case> cases = {
        {"10-", "1", false},        {"1-10-", "10", true}, {"0-3-", "3", true}, {"", "0", false},
        {"0-1-2-3-6-7", "7", true}, {" -4- ", "4", true},  {"12-", "2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dash_List_Has(c.list, c.element), c.has) << c.list << " / " << c.element;
}

TEST(RewardRulesTest, WordTenOwnedDoesNotOwnWordOne) {
    User child;
    child.dictionnaryWordsUnlocked = "10-";
    EXPECT_FALSE(Word_Owned(child, 1));
    Record_Word(child, 1);
    EXPECT_EQ(child.dictionnaryWordsUnlocked, "10-1-");
    EXPECT_TRUE(Word_Owned(child, 1));
    // Word 0 then earns its achievement.
    child.dictionnaryWordsUnlocked = "10-0-";
    EXPECT_EQ(Due_Achievements(child), (std::vector<uint8_t>{1}));
}

// Achievements and keys are looked up before they are appended, and the result tells whether the
// entry was new. Accessory sets are appended without a look, so a caller who wants no duplicates
// has to check ownership first.
TEST(RewardRulesTest, RecordingOnceAndAccessorySetsAppendedAsTheyCome) {
    User child;
    EXPECT_TRUE(Record_Achievement(child, 3));
    EXPECT_FALSE(Record_Achievement(child, 3));
    EXPECT_TRUE(Record_Achievement(child, 0));
    EXPECT_EQ(child.achievementsUnlocked, "3-0-");
    child.achievementsUnlocked = "10-";
    EXPECT_TRUE(Record_Achievement(child, 1)) << "10 is not 1";
    EXPECT_TRUE(Record_Key(child, 1));
    EXPECT_FALSE(Record_Key(child, 1));
    EXPECT_EQ(child.keysUnlocked, "1-");
    Record_Accessory_Set(child, 4, 1);
    Record_Accessory_Set(child, 4, 1);
    EXPECT_EQ(child.upperBodyAccessoriesOwned, "0-1-2-3-6-7-4-4");
    EXPECT_EQ(child.downBodyAccessoriesOwned, "0-2-5-1-1");
}

TEST(RewardRulesTest, TheSetsGiveAccessoriesNotOwnedByDefault) {
    const User child;
    for (const auto& set : Accessory_Sets()) {
        // Owning the upper item marks a set as owned, so a set whose upper item came by default
        // would be skipped for every new child.
        EXPECT_FALSE(Dash_List_Has(child.upperBodyAccessoriesOwned, set.upperAccessoryRef));
        EXPECT_LT(set.upperAccessoryRef, UPPER_ACCESSORY_COUNT);
        EXPECT_LT(set.lowerAccessoryRef, DOWN_ACCESSORY_COUNT);
    }
}

}  // namespace
