/*
 * Checks the picture puzzle's rules without a scene. A set of missing pieces travels as text such
 * as "6-12-17-", and the tests follow it from writing and parsing, through the cells a patch
 * shows, to the random answers and wrong patches built from it. Level numbers and the star cost of
 * a wrong drop are checked on their own.
 */
#include "minigames/missing_pieces/missing_pieces_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/random.h"

namespace rubo {
namespace {

using Rules = Missing_Pieces_Rules;

TEST(MissingPiecesRules, LevelTable) {
    // A level is a count of missing pieces from 1 to 9. A size of 0 stands for a refused table.
    const std::pair<const char*, size_t> cases[] = {
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n", 9},
        {"# n\n 3 \r\n", 1},
        {"", 0},
        {"0\n", 0},
        {"10\n", 0},
        {"2|3\n", 0},
        {"x\n", 0},
    };
    for (auto [text, levels] : cases) {
        auto parsed = Rules::Parse_Levels(text);
        EXPECT_EQ(parsed ? parsed->size() : 0u, levels) << text;
    }
}

TEST(MissingPiecesRules, SetsAreWrittenWithADashAfterEachIndex) {
    EXPECT_EQ(Rules::Set_String({6, 12, 17}), "6-12-17-");
    EXPECT_EQ(Rules::Parse_Set("6-12-17-"), (std::vector<int>{6, 12, 17}));
    // The closing dash is required, so the same indexes without it are refused.
    EXPECT_FALSE(Rules::Parse_Set("6-12-17"));
    EXPECT_FALSE(Rules::Parse_Set("6-x-"));
    // Pieces are numbered row by row in a picture of 5 by 5; these nine are the inner 3 by 3
    // block.
    EXPECT_EQ(Rules::Allowed(), (std::vector<int>{6, 7, 8, 11, 12, 13, 16, 17, 18}));
}

TEST(MissingPiecesRules, PatchCells) {
    // Piece 12 is in row 2, column 2, which is the middle of the inner block, cell 4. Edge pieces
    // and numbers outside 0 to 24 give -1.
    const std::pair<int, int> cases[] = {{6, 0},   {8, 2},   {11, 3},  {12, 4}, {13, 5},
                                         {16, 6},  {18, 8},  {0, -1},  {5, -1}, {9, -1},
                                         {14, -1}, {23, -1}, {-1, -1}, {25, -1}};
    for (auto [index, cell] : cases) EXPECT_EQ(Rules::Patch_Cell(index), cell) << index;
}

TEST(MissingPiecesRules, APatchShowsItsPiecesInTheOrderOfItsSet) {
    using Pieces = std::vector<std::pair<int, int>>;
    struct Case {
        const char* set;
        Pieces shown;  // (cell, piece)
    };
    // The cells come from the sorted indexes, the pieces from the written order. In "12-6-17-" the
    // cells are still 0, 4 and 7, but cell 0 gets piece 12.
    const Case cases[] = {
        {"12-", {{4, 12}}},
        {"6-12-17-", {{0, 6}, {4, 12}, {7, 17}}},
        // The right pieces in another order land in the wrong cells.
        {"12-6-17-", {{0, 12}, {4, 6}, {7, 17}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Rules::Patch_Pieces(c.set), c.shown) << c.set;
}

TEST(MissingPiecesRules, PatternsAndCandidates) {
    engine::Random::InitState(5);
    for (int count = 1; count <= 9; ++count) {
        for (int round = 0; round < 30; ++round) {
            const std::string answer = Rules::Generate_Pattern(count);
            const auto set = *Rules::Parse_Set(answer);
            ASSERT_EQ(set.size(), static_cast<size_t>(count));
            EXPECT_TRUE(std::is_sorted(set.begin(), set.end())) << answer;
            // In a sorted set equal indexes stand side by side, so this finds any piece listed
            // twice.
            EXPECT_EQ(std::adjacent_find(set.begin(), set.end()), set.end()) << answer;
            for (int i : set) EXPECT_GE(Rules::Patch_Cell(i), 0) << answer;
            std::vector<std::string> wrong;
            for (int p = 0; p < 2; ++p)
                wrong.push_back(Rules::Generate_Candidate(count, answer, wrong));
            for (const auto& w : wrong) {
                // With a count of 9 every inner piece is used, so a wrong patch can differ from
                // the answer only in its order.
                EXPECT_NE(w, answer) << "a wrong patch never equals the answer";
                EXPECT_EQ(Rules::Parse_Set(w)->size(), static_cast<size_t>(count));
            }
            EXPECT_NE(wrong[0], wrong[1]) << "the wrong patches differ";
        }
    }
}

TEST(MissingPiecesRules, AWrongDropCostsAStarButNeverTheLast) {
    const std::pair<int, int> cases[] = {{3, 2}, {2, 1}, {1, 1}};
    for (auto [before, after] : cases) EXPECT_EQ(Rules::Stars_After_Wrong(before), after);
}

}  // namespace
}  // namespace rubo
