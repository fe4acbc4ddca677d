/*
 * Checks how the dash-separated progress strings of a child become the counts and the last-level
 * text. Each test fills a User by hand and hands it with a six-node map to
 * Summarize_Child_Progress, so no scene, store or cloud takes part.
 */
#include "shell/settings/child_progress.h"

#include <gtest/gtest.h>

using namespace rubo;

namespace {

// The order of the rows matters: the expected texts name a station by its row, so 000150, the
// fourth row, reads as station 4 of 6.
Map_Node_Table Map() {
    Map_Node_Table table;
    std::vector<std::string> errors;
    EXPECT_TRUE(
        Parse_Map_Nodes("000010 | video_ | 0 | 0 | 0 | storage:v.mp4\n"
                        "000110 | game_ | 0 | 0 | 1\n"
                        "000120 | quiz_ | 0 | 0 | 1\n"
                        "000150 | story_ | 0 | 0 | 1\n"
                        "000160 | character_ | 0 | 0 | 1\n"
                        "000210 | game_ | 0 | 0 | 2\n",
                        table, errors))
        << ::testing::PrintToString(errors);
    return table;
}

TEST(ChildProgress, CountsFinishedLevelsByKindOnceEachAndNamesTheLastOne) {
    struct Case {
        const char* what;
        const char* levelReached;
        int games, stories, videos, quizzes;
        std::string lastLevel;
    };
    // Unknown levels such as 000990 add to no count but can still be the last level, shown by
    // their bare number. The episode 000160 is on the map, yet belongs to none of the four counts.
    const Case cases[] = {
        {"nothing finished", "", 0, 0, 0, 0, ""},
        {"every kind", "000010-000110-000120-000150-000160-000210-", 2, 1, 1, 1,
         "لعبة، المحطة 6 من 6"},
        {"a level finished twice counts once", "000110-000110-000150-", 1, 1, 0, 0,
         "قصّة، المحطة 4 من 6"},
        {"a level the map does not hold", "000110-000990-", 1, 0, 0, 0, "المستوى 000990"},
        {"an episode last", "000010-000160-", 0, 0, 1, 0, "حلقة مع روبو، المحطة 5 من 6"},
    };
    const Map_Node_Table map = Map();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        User child;
        child.levelReached = c.levelReached;
        const Child_Progress p = Summarize_Child_Progress(child, map);
        EXPECT_EQ(p.games, c.games);
        EXPECT_EQ(p.stories, c.stories);
        EXPECT_EQ(p.videos, c.videos);
        EXPECT_EQ(p.quizzes, c.quizzes);
        EXPECT_EQ(p.lastLevel, c.lastLevel);
    }
}

TEST(ChildProgress, StarsWordsAndRewardsComeFromTheRecord) {
    User child;
    child.starsCollected = 7;
    child.dictionnaryWordsUnlocked = "3-5-8-";
    child.achievementsUnlocked = "0-2-";
    child.keysUnlocked = "1-";
    // Rewards add up two lists: two achievements and one key give 3. The dash at the end of a list
    // starts no further entry.
    const Child_Progress p = Summarize_Child_Progress(child, Map());
    EXPECT_EQ(p.stars, 7);
    EXPECT_EQ(p.words, 3);
    EXPECT_EQ(p.rewards, 3);
}

}  // namespace
