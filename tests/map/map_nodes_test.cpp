/*
 * Checks the parser of the map's node table from both sides: the app's own table must parse and
 * hold the levels that bring rewards, and small faulty tables must be refused with a message that
 * points at the fault. Both tests call Parse_Map_Nodes, which fills a table and a list of errors
 * and returns whether the table is good. The first then looks nodes up by id, and the second reads
 * the first error.
 */
#include "map/data/map_nodes.h"

#include <gtest/gtest.h>

namespace rubo {
namespace {

TEST(MapNodes, TheAppsTableReadsAndCoversTheRewardLevels) {
    Map_Node_Table table;
    std::vector<std::string> errors;
    // Stops here on failure, since the front() calls below need at least one node.
    ASSERT_TRUE(Parse_Map_Nodes(Map_Nodes_Source(), table, errors))
        << ::testing::PrintToString(errors);
    EXPECT_GE(table.chunkCount, 6);
    EXPECT_EQ(table.nodes.front().levelId, "000010");
    EXPECT_EQ(table.nodes.front().category, Content_Prefix_Categories::video_);
    // The levels that bring rewards stand on the path, each of the kind its reward needs.
    // The achievements of 000180, 000270 and 000380 say a region of the map is complete: those
    // levels end their chunk.
    struct Reward_Level {
        const char* id;
        Content_Prefix_Categories category;
        // False leaves the place unchecked; it does not say that the level stands elsewhere in its
        // chunk.
        bool endsItsChunk;
    } const rewardLevels[] = {{"000010", Content_Prefix_Categories::video_, false},
                              {"000110", Content_Prefix_Categories::game_, false},
                              {"000150", Content_Prefix_Categories::story_, false},
                              {"000180", Content_Prefix_Categories::story_, true},
                              {"000270", Content_Prefix_Categories::game_, true},
                              {"000380", Content_Prefix_Categories::game_, true},
                              {"000450", Content_Prefix_Categories::game_, false}};
    for (const auto& level : rewardLevels) {
        auto node = std::find_if(table.nodes.begin(), table.nodes.end(),
                                 [&](const Map_Node& n) { return n.levelId == level.id; });
        ASSERT_NE(node, table.nodes.end()) << level.id;
        EXPECT_EQ(node->category, level.category) << level.id;
        if (level.endsItsChunk) {
            // LastOf gives an index into the whole table, not a place within the chunk.
            const auto last = static_cast<size_t>(table.LastOf(node->chunk));
            EXPECT_EQ(table.nodes[last].levelId, level.id) << "the last node of its chunk";
        }
    }
}

TEST(MapNodes, FaultsAreReportedByLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;  // "" when the table is good
    };
    // In the two chunk rows the fourth digit of the id names the chunk: 000110 with chunk 0
    // contradicts itself, while 000210 with chunk 2 agrees but comes straight after chunk 0, so
    // chunk 1 is missing.
    const Case cases[] = {
        {"good", "# c\n000010 | video_ | 1 | 2 | 0 | link\n000110 | game_ | -3 | 4.5 | 1\n", ""},
        {"five digits", "00010 | game_ | 0 | 0 | 0\n", "line 1: level id"},
        {"category", "000010 | games | 0 | 0 | 0\n", "line 1: unknown category"},
        {"position", "000010 | game_ | a | 0 | 0\n", "line 1: position"},
        {"chunk digit", "000110 | game_ | 0 | 0 | 0\n", "line 1: chunk"},
        {"chunk skipped", "000010 | game_ | 0 | 0 | 0\n000210 | game_ | 0 | 0 | 2\n",
         "line 2: chunk 2 out of order"},
        {"repeat", "000010 | game_ | 0 | 0 | 0\n000010 | quiz_ | 0 | 0 | 0\n", "line 2: level id"},
        {"fields", "000010 | game_ | 0 | 0\n", "line 1: expected"},
        {"empty", "# nothing\n", "no node"},
    };
    for (const auto& c : cases) {
        Map_Node_Table table;
        std::vector<std::string> errors;
        const bool ok = Parse_Map_Nodes(c.text, table, errors);
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.name;
        if (!ok) {
            ASSERT_FALSE(errors.empty()) << c.name;
            // A part of the message is searched for, so the rest of its wording may change.
            EXPECT_NE(errors.front().find(c.error), std::string::npos)
                << c.name << ": " << errors.front();
        }
    }
}

}  // namespace
}  // namespace rubo
