/*
 * Checks the map's rules as plain functions, with lists and numbers going in and results coming
 * out, so no scene is opened. Finished levels travel as ids each followed by a dash, and stars as
 * id:count entries in the same style. The tests clean and merge such lists, turn a list into node
 * states and finished chunks, and decide when the scroll to a node ends. The state and chunk tests
 * share one small layout.
 */
#include "map/map_rules.h"

#include <gtest/gtest.h>

namespace rubo {
namespace {

struct ListCase {
    const char* name;
    const char* input;
    const char* expected;
};

// An id that occurs once keeps its place, and repeated ids go behind those, ordered by their last
// occurrence. In the first row with two repeats 000030 leads although the last 000020 stands
// before it, because 000020 is a repeat and 000030 is not.
TEST(MapRules, RemoveRedendencyMovesRepeatsToTheEnd) {
    const ListCase cases[] = {
        {"empty", "", ""},
        {"no repeats keep order", "000010-000020-000110-", "000010-000020-000110-"},
        {"one repeat moves to the end", "000010-000020-000010-", "000020-000010-"},
        {"repeat at the front", "000010-000010-000020-", "000020-000010-"},
        {"two repeats end by last occurrence", "000010-000020-000020-000030-000010-",
         "000030-000020-000010-"},
        {"blank pieces dropped", "000010--000020- -", "000010-000020-"},
    };
    for (const auto& c : cases) EXPECT_EQ(Remove_Redendency(c.input), c.expected) << c.name;
}

struct MergeCase {
    const char* name;
    const char* record;
    const char* local;
    const char* expected;
};

// The record's order wins and local ids it already has are skipped: record 000010 with local
// 000010, 000110, 000120 gives those three once each.
TEST(MapRules, MergeKeepsTheRecordThenTheLocalEntriesItLacks) {
    const MergeCase cases[] = {
        {"both empty", "", "", ""},
        {"record only (new parent)", "000010-000110-", "", "000010-000110-"},
        {"local entries after the record", "000010-", "000010-000110-000120-",
         "000010-000110-000120-"},
        {"another child's list is not lost", "000010-", "000020-", "000010-000020-"},
        {"repeats in the record removed", "000010-000110-000010-", "", "000110-000010-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Merge_Level_Lists(c.record, c.local), c.expected) << c.name;
}

TEST(MapRules, StarsLevelsAreGamesAndQuizzes) {
    using C = Content_Prefix_Categories;
    const std::pair<C, bool> cases[] = {{C::game_, true},
                                        {C::quiz_, true},
                                        {C::story_, false},
                                        {C::video_, false},
                                        {C::character_, false}};
    for (auto [category, stars] : cases)
        EXPECT_EQ(IsStarsCategory(category), stars) << ToString(category);
    C parsed{};
    EXPECT_TRUE(ParseContentPrefix("quiz_", parsed));
    EXPECT_EQ(parsed, C::quiz_);
    EXPECT_FALSE(ParseContentPrefix("quiz", parsed));
}

// Two chunks: 0 = 000010, 000020, 000030; 1 = 000110, 000120.
const Map_Layout kLayout{
    {"000010", "000020", "000030", "000110", "000120"}, {"000010", "000110"}, {"000030", "000120"}};

struct StateCase {
    const char* name;
    const char* list;
    std::vector<int16_t> states;
    // Index of the first node that is not open, which equals the number of open nodes: 2 after
    // 000010 alone, and 5, one past the last index, when the path is done.
    int reached;
    // Number of finished chunks, hence the index of the current one; 2 is past the end of a layout
    // with two chunks.
    int lastReached;
};

TEST(MapRules, LevelsStatePass) {
    const int16_t H = NODE_HIDDEN, G = NODE_GRAYED, O = NODE_OPEN;
    const StateCase cases[] = {
        {"empty list: chunk 0 grayed, later hidden", "", {G, G, G, H, H}, 0, 0},
        {"next node open, rest of chunk grayed", "000010-", {O, O, G, H, H}, 2, 0},
        {"chunk 0 done: chunk 1 becomes current", "000010-000020-000030-", {O, O, O, O, G}, 4, 1},
        {"all chunks done: nothing grayed",
         "000010-000020-000030-000110-000120-",
         {O, O, O, O, O},
         5,
         2},
        {"substring of an id is not an id", "00001-0000100-", {G, G, G, H, H}, 0, 0},
    };
    for (const auto& c : cases) {
        const auto r = Levels_Sate(c.list, kLayout);
        EXPECT_EQ(r.states, c.states) << c.name;
        EXPECT_EQ(r.reachedLevelIndex, c.reached) << c.name;
        EXPECT_EQ(r.indexOfLastLevelReached, c.lastReached) << c.name;
    }
}

// The last level stands for its chunk: 000030 by itself counts chunk 0 as complete, with 000010
// and 000020 absent from the list.
TEST(MapRules, CompletedChunksBySubstring) {
    EXPECT_EQ(Completed_Chunks("", kLayout.lastLevels), 0);
    EXPECT_EQ(Completed_Chunks("000030-", kLayout.lastLevels), 1);
    EXPECT_EQ(Completed_Chunks("000030-000120-", kLayout.lastLevels), 2);
}

// The direction is the sign of the movement in x. With -1, an x of 30 still has to come down, 1 is
// near enough to count as centred, and -7 has already gone past.
TEST(MapRules, CentringStopsAtTheCentreOrWhenItStepsPast) {
    struct Case {
        float x, direction;
        bool done;
    };
    const Case cases[] = {
        {30, -1, false}, {1, -1, true}, {-0.5f, -1, true}, {-7, -1, true},  // stepped past
        {-30, 1, false}, {5, 1, true},  {0, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Centring_Done(c.x, c.direction), c.done) << c.x << " " << c.direction;
}

}  // namespace
}  // namespace rubo

namespace rubo {
namespace {

// The limit of 3 works differently by source: a local 9 becomes 3, while a 7 in the record drops
// that entry. A local 0 adds no entry, and the result is ordered by id whatever the order of the
// record.
TEST(MapRules, LevelStarsReadWriteAndMergeByTheHigherValue) {
    struct Case {
        const char* record;
        std::map<std::string, int> local;
        const char* merged;
    };
    const Case cases[] = {
        {"", {}, ""},
        {"000110:2-", {}, "000110:2-"},
        {"", {{"000110", 3}}, "000110:3-"},
        {"000110:3-", {{"000110", 1}}, "000110:3-"},  // a worse result never lowers it
        {"000110:1-", {{"000110", 2}, {"000150", 0}}, "000110:2-"},
        {"000150:2-000110:1-", {{"000270", 9}}, "000110:1-000150:2-000270:3-"},
        // Malformed entries are dropped, not trusted.
        {"000110:7-00011:2-abcdef:1-000150-000120:x-000180:3-", {}, "000180:3-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format_Level_Stars(Merge_Level_Stars(c.record, c.local)), c.merged) << c.record;
}

}  // namespace
}  // namespace rubo
