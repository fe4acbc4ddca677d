/*
 * Exercises the lock that asks a parent to type digits shown as words. A pattern is either set by
 * hand or generated, then Type and Delete change the entries, and the tests compare the entries,
 * the texts and the passed state after the keys. The third digit decides a try: a match passes,
 * and a mismatch empties the entries for a new try.
 */
#include "shell/parent_lock.h"

#include <gtest/gtest.h>

#include "platform/engine/random.h"

using namespace rubo;

namespace {

// The position is the digit: index 0 holds the word for zero and index 9 the word for nine, so the
// order must not change.
const std::vector<std::string> kWords = {"صفر",  "واحد", "اثنان", "ثلاثة",  "أربعة",
                                         "خمسة", "ستة",  "سبعة",  "ثمانية", "تسعة"};

TEST(ParentLockTest, AcceptsExactlyTheMatchingDigitsInOrder) {
    ParentLock lock(kWords);
    lock.SetPattern({3, 0, 7});
    // A space follows each word, the last one too, so the expected texts end in one.
    EXPECT_EQ(lock.patternText(), "ثلاثة صفر سبعة ");
    lock.Type(3);
    lock.Type(0);
    EXPECT_FALSE(lock.passed());
    EXPECT_EQ(lock.inputText(), "ثلاثة صفر ");
    lock.Type(7);
    EXPECT_TRUE(lock.passed());
}

TEST(ParentLockTest, WrongEntriesAreEmptiedAndTheTryAgainTextShown) {
    struct Case {
        std::vector<uint8_t> typed;
        bool tryAgain;
    };
    // Pattern 3 0 7. A wrong try ends with no entries and the try-again text shown, also when
    // some of its digits matched their places.
    const Case cases[] = {
        {{1, 2, 4}, true}, {{7, 1, 3}, true}, {{7, 0, 3}, true},
        {{3, 0, 6}, true}, {{3, 1, 1}, true},
    };
    for (const auto& c : cases) {
        ParentLock lock(kWords);
        lock.SetPattern({3, 0, 7});
        for (uint8_t d : c.typed) lock.Type(d);
        EXPECT_FALSE(lock.passed());
        EXPECT_TRUE(lock.parentLockComposedIndexes().empty());
        EXPECT_EQ(lock.inputText(), "");
        EXPECT_EQ(lock.tryAgainShown(), c.tryAgain)
            << int(c.typed[0]) << int(c.typed[1]) << int(c.typed[2]);
        EXPECT_EQ(lock.generatedLockComposedIndexes(), (std::vector<uint8_t>{3, 0, 7}))
            << "the pattern stays";
        lock.Type(3);
        EXPECT_FALSE(lock.tryAgainShown()) << "a right key of the next try hides it";
        lock.Type(0);
        lock.Type(7);
        EXPECT_TRUE(lock.passed()) << "the next try can pass";
    }
}

TEST(ParentLockTest, FourthKeyIsIgnoredAndDeleteRebuildsTheInput) {
    ParentLock lock(kWords);
    lock.SetPattern({5, 5, 5});
    lock.Type(5);
    lock.Type(1);
    lock.Delete();
    // Deleting the 1 leaves the first 5, and the text is built again from what remains.
    EXPECT_EQ(lock.inputText(), "خمسة ");
    lock.Delete();
    lock.Delete();  // nothing left: no effect
    EXPECT_TRUE(lock.parentLockComposedIndexes().empty());
    // The pattern repeats one digit, so equal entries must count separately, place by place.
    lock.Type(5);
    lock.Type(5);
    lock.Type(5);
    EXPECT_TRUE(lock.passed());
    lock.Type(2);
    EXPECT_EQ(lock.parentLockComposedIndexes().size(), 3u);
    lock.Type(20);  // no such key
    EXPECT_EQ(lock.parentLockComposedIndexes().size(), 3u);
}

TEST(ParentLockTest, GeneratedPatternsUseTheWordsAndFollowTheSeed) {
    // The generator is shared, so it is seeded again before the second lock; otherwise b would
    // continue the sequence where a stopped.
    engine::Random::InitState(7);
    ParentLock a(kWords);
    a.Generate();
    engine::Random::InitState(7);
    ParentLock b(kWords);
    b.Generate();
    EXPECT_EQ(a.generatedLockComposedIndexes(), b.generatedLockComposedIndexes());
    ASSERT_EQ(a.generatedLockComposedIndexes().size(), 3u);
    // A digit is used as an index into the words, so it has to stay below their count, 10.
    for (uint8_t d : a.generatedLockComposedIndexes()) EXPECT_LT(d, kWords.size());
}

}  // namespace
