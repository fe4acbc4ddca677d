/*
 * Tests the flag game's rules as plain functions and small state objects. They cover drawing three
 * answers, the stars of a question, the choice of colour buttons, painting a flag part by part,
 * moving on to the next country and reading the country table. Functions that draw at random run
 * many rounds from a fixed seed and are checked for properties that must hold in each round, not
 * for exact values.
 */
#include "minigames/flags_game/flags_game_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/engine/random.h"

using namespace rubo::flags_game;

namespace {

TEST(FlagsRules, TheRightAnswerIsAlwaysOneOfThreeDistinctAnswersAtAnyPlace) {
    engine::Random::InitState(11);
    std::set<int> places;
    for (int round = 0; round < 300; ++round) {
        // The size runs from 3 to 10 and the right answer moves through the range: round 7 has
        // size 10 and answer 7, round 8 has size 3 and answer 2.
        const int size = 3 + round % 8, correct = round % size;
        auto a = Draw_Answers(size, correct);
        EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 3u);
        auto at = std::find(a.begin(), a.end(), correct);
        ASSERT_NE(at, a.end());
        places.insert(static_cast<int>(at - a.begin()));
        for (int i : a) EXPECT_TRUE(i >= 0 && i < size);
    }
    // Collected over the 300 rounds, so a draw that left the right answer in one fixed place would
    // fail here.
    EXPECT_EQ(places.size(), 3u) << "the right answer moves between the three places";
}

// Counts the different wrong slots, not the presses: 0, 0 costs one star and 1, 0, 1, 0 costs two.
// Slot 2 is the right one in each row, and after it has been pressed further presses are ignored.
TEST(FlagsRules, StarsOfAQuestionByThePressesBeforeTheRightOne) {
    struct Case {
        std::vector<int> wrongPresses;  // slots pressed wrongly, in order
        int stars;
    };
    const Case cases[] = {{{}, 3}, {{0}, 2}, {{0, 0}, 2}, {{0, 1}, 1}, {{1, 0, 1, 0}, 1}};
    for (const Case& c : cases) {
        Question q;
        for (int slot : c.wrongPresses) q.Press(slot, false);
        EXPECT_EQ(q.Press(2, true), Question::Outcome::Right);
        EXPECT_EQ(q.starsCount(), c.stars);
        EXPECT_EQ(q.Press(0, false), Question::Outcome::Ignored) << "answered";
    }
}

// A combination has one palette index per flag part, so "010" needs two buttons of colour 0 and
// one of colour 1. The fourth is a filler, which is why the counts are checked as minimums.
TEST(FlagsRules, ColourButtonsHoldTheFlagsColoursToppedUpToFour) {
    engine::Random::InitState(5);
    struct Case {
        std::string combination;
        std::multiset<int> mustHold;
    };
    const Case cases[] = {
        {"01", {0, 1}}, {"210", {0, 1, 2}}, {"010", {0, 0, 1}}, {"0123", {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            auto buttons = Color_Button_Indices(c.combination, 7);
            ASSERT_EQ(buttons.size(), 4u) << c.combination;
            std::multiset<int> got(buttons.begin(), buttons.end());
            for (int need : std::set<int>(c.mustHold.begin(), c.mustHold.end()))
                EXPECT_GE(got.count(need), c.mustHold.count(need)) << c.combination;
            for (int b : buttons) EXPECT_TRUE(b >= 0 && b < 7);
        }
    }
}

// Painting uses up the colour in hand but keeps it remembered, so picking it again is refused
// until another has been picked. Paint returns true only with the stroke that completes the flag:
// a right single part, such as the first, still gives false.
TEST(FlagsRules, PickingThePickedColourDoesNothingEvenAfterItWasUsed) {
    Flag_Colouring flag("210");
    EXPECT_TRUE(flag.Pick_Color(2));
    EXPECT_FALSE(flag.Pick_Color(2));
    EXPECT_FALSE(flag.Paint(0));
    EXPECT_FALSE(flag.Has_Picked_Color());
    EXPECT_FALSE(flag.Pick_Color(2)) << "still the picked colour";
    EXPECT_FALSE(flag.Paint(1)) << "no colour picked: nothing painted";
    EXPECT_EQ(flag.selectedCombination(), "2xx");
    EXPECT_TRUE(flag.Pick_Color(0));
    EXPECT_FALSE(flag.Paint(1));  // a wrong colour can be painted over
    EXPECT_TRUE(flag.Pick_Color(1));
    EXPECT_FALSE(flag.Paint(1));
    EXPECT_TRUE(flag.Pick_Color(0));
    EXPECT_TRUE(flag.Paint(2));
    EXPECT_EQ(flag.selectedCombination(), "210");
}

// Country 8 of 10 leads on to country 9, which is the last index, so the game ends after it.
TEST(FlagsRules, AfterTheLastPhaseComesTheNextCountryOrTheEnd) {
    EXPECT_EQ(After_Last_Phase(0, 10).levelIndex, 1);
    EXPECT_FALSE(After_Last_Phase(0, 10).finished);
    EXPECT_FALSE(After_Last_Phase(8, 10).finished);
    EXPECT_TRUE(After_Last_Phase(9, 10).finished);
}

// The value is the index of the furthest open country. Three results out of four open index 3, and
// a fourth result leaves it there.
TEST(FlagsRules, ReachedCountriesCountThoseAfterACountryWithAResult) {
    EXPECT_EQ(Reached_Countries({false, false, false}), 0);
    EXPECT_EQ(Reached_Countries({true, false, false}), 1);
    EXPECT_EQ(Reached_Countries({true, true, true, false}), 3);
    EXPECT_EQ(Reached_Countries({true, true, true, true}), 3) << "the last country opens nothing";
}

TEST(FlagsRules, CountryTablesThatCannotServeAreRefused) {
    const std::string palette = "palette|#D32F2F|#FFFFFF|#1565C0|#2E7D32\n";
    const std::string three =
        "فرنسا|باريس|france|v|210|Sprites/a.png|1|2\n"
        "إيطاليا|روما|italy|v|310|Sprites/b.png|3|4\n"
        "إندونيسيا|جاكرتا|indonesia|h|01|Sprites/c.png|5|6\n";
    auto ok = Parse_Countries("# countries\n" + palette + three);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->countries.size(), 3u);
    EXPECT_EQ(ok->countries[2].combination, "01");
    EXPECT_FALSE(ok->countries[2].vertical);
    EXPECT_EQ(ok->countries[1].mapPosition.x, 3);
    const std::string bad[] = {
        palette + "فرنسا|باريس|france|v|210|Sprites/a.png|1|2\n",  // fewer than 3
        palette + three + "x|y|z|v|9|Sprites/a.png|0|0\n",         // one part, outside the palette
        palette + three + "x|y|z|d|01|Sprites/a.png|0|0\n",        // no stripe direction
        palette + three + "x|y|z|v|01|Sprites/a.png|zero|0\n",     // bad position
        three,                                                     // no palette
        "",
    };
    for (const auto& text : bad) EXPECT_FALSE(Parse_Countries(text)) << text;
}

}  // namespace
