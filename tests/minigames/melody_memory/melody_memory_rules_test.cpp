/*
 * Runs the melody game's rules on a bare play state, with no scene. Taps go through Check_My_Tile,
 * which updates the state it is given: the place reached in the part, the part's length, and the
 * stars or the score. The tests themselves set reachedComposeIndex back to 0 between parts,
 * standing in for the replay that the scene performs. Levels, free play and the infinite run share
 * this one check and differ in the flags and state passed to it.
 */
#include "minigames/melody_memory/melody_memory_rules.h"

#include <gtest/gtest.h>

#include "platform/engine/random.h"

namespace rubo {
namespace {

using Note = Game_000230_Note;

TEST(MelodyMemoryRules, LevelTable) {
    struct Case {
        const char* name;
        const char* text;
        size_t levels;  // 0: refused
    };
    const Case cases[] = {
        {"the six melodies", "12|1\n1155|1\n1324|2\n6543|2\n7513|2\n1726|2\n", 6},
        {"comments and spaces", "# m|s\n 12 | 1 \r\n", 1},
        {"empty table", "# none\n", 0},
        {"a tile beyond the seventh", "1824|2\n", 0},
        {"tile zero", "1024|2\n", 0},
        {"not a digit", "12a4|2\n", 0},
        {"length not a multiple of the step", "132|2\n", 0},
        {"no step", "1324\n", 0},
        {"step zero", "1324|0\n", 0},
        {"empty melody", "|1\n", 0},
    };
    for (const auto& c : cases) {
        // A refused table comes back without a value and is compared as 0 levels.
        auto levels = Melody_Memory_Rules::Parse_Levels(c.text);
        EXPECT_EQ(levels ? levels->size() : 0u, c.levels) << c.name;
    }
}

// Builds the state at the start of a level: the first part is one step long, so "1324" with step 2
// begins with the part "13". The other fields keep their defaults, among them the three stars a
// level starts with.
Game_000230_Play_State Level(const std::string& melody, uint8_t step) {
    Game_000230_Play_State s;
    s.composition = melody;
    s.amountOfIncrementByComposition = step;
    s.targetComposeIndex = step;
    return s;
}

// Plays `taps` (tile numbers) and returns what each tap led to, with the part's length after.
std::vector<std::pair<Note, int>> Play(Game_000230_Play_State& s, bool isLevel,
                                       const std::vector<int>& taps) {
    std::vector<std::pair<Note, int>> out;
    for (int t : taps) {
        Note n = Melody_Memory_Rules::Check_My_Tile(s, isLevel, t);
        // The length is read after the check, so the tap that finishes a part is listed with the
        // next part's length: {Step_Done, 2} for the first tap of "12".
        out.emplace_back(n, s.targetComposeIndex);
        if (n == Note::Wrong || n == Note::Step_Done) s.reachedComposeIndex = 0;  // replayed
    }
    return out;
}

TEST(MelodyMemoryRules, LevelRounds) {
    struct Case {
        const char* name;
        const char* melody;
        uint8_t step;
        std::vector<int> taps;
        std::vector<std::pair<Note, int>> expected;
        int stars;
    };
    // For "1324" with step 2, taps 1 3 finish the first part; the length becomes 4 and the index
    // returns to 0, so 1 3 must be played again before 2 4 wins.
    const Case cases[] = {
        {"level 0 without a fault",
         "12",
         1,
         {1, 1, 2},
         {{Note::Step_Done, 2}, {Note::Right, 2}, {Note::Won, 2}},
         3},
        {"level 2 grows two notes at a time",
         "1324",
         2,
         {1, 3, 1, 3, 2, 4},
         {{Note::Right, 2},
          {Note::Step_Done, 4},
          {Note::Right, 4},
          {Note::Right, 4},
          {Note::Right, 4},
          {Note::Won, 4}},
         3},
        {"a wrong note plays the part again from its first note",
         "1324",
         2,
         {1, 4, 1, 3},
         {{Note::Right, 2}, {Note::Wrong, 2}, {Note::Right, 2}, {Note::Step_Done, 4}},
         2},
        {"never below one star",
         "12",
         1,
         {2, 2, 2, 2, 1, 1, 2},
         {{Note::Wrong, 1},
          {Note::Wrong, 1},
          {Note::Wrong, 1},
          {Note::Wrong, 1},
          {Note::Step_Done, 2},
          {Note::Right, 2},
          {Note::Won, 2}},
         1},
    };
    for (const auto& c : cases) {
        auto s = Level(c.melody, c.step);
        EXPECT_EQ(Play(s, true, c.taps), c.expected) << c.name;
        // A wrong note costs one star, down to a floor of one: four wrong taps leave 1.
        EXPECT_EQ(s.starsOwned, c.stars) << c.name;
    }
}

TEST(MelodyMemoryRules, FreePlayTakesEveryNote) {
    Game_000230_Play_State s;
    s.freeMode = true;
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ(Melody_Memory_Rules::Check_My_Tile(s, true, t), Note::Right);
    EXPECT_EQ(s.starsOwned, 3);
}

TEST(MelodyMemoryRules, InfiniteRunScoresEachStepAndEndsAtTheThirdWrongNote) {
    engine::Random::InitState(3);
    Game_000230_Play_State s;
    Melody_Memory_Rules::Generate_Composition(s);
    s.targetComposeIndex = 1;
    const int scores[] = {100, 300, 600};  // 100, then 200, then 300 more
    for (int step = 0; step < 3; ++step) {
        // Nothing in this loop generates notes, so the extra note found here on each later pass
        // was added by the check that returned Step_Done.
        ASSERT_EQ(s.composition.size(), static_cast<size_t>(step + 1));
        Note last = Note::Right;
        for (char c : s.composition) last = Melody_Memory_Rules::Check_My_Tile(s, false, c - '0');
        EXPECT_EQ(last, Note::Step_Done);
        EXPECT_EQ(s.score, scores[step]);
        s.reachedComposeIndex = 0;
    }
    for (char c : s.composition) EXPECT_TRUE(c >= '1' && c <= '7') << c;
    // The index was just set back to 0, so the first note is due; taking 2 when it is 1, and 1
    // otherwise, is wrong whatever the generator drew.
    const int wrong = s.composition[0] == '1' ? 2 : 1;
    EXPECT_EQ(Melody_Memory_Rules::Check_My_Tile(s, false, wrong), Note::Wrong);
    EXPECT_EQ(Melody_Memory_Rules::Check_My_Tile(s, false, wrong), Note::Wrong);
    EXPECT_EQ(Melody_Memory_Rules::Check_My_Tile(s, false, wrong), Note::Run_Over);
    // The floor of one star belongs to levels; the third wrong note of a run leaves none.
    EXPECT_EQ(s.starsOwned, 0);
    EXPECT_FALSE(s.canCompose);
}

}  // namespace
}  // namespace rubo
