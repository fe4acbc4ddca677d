/*
 * Tests the word completer in two parts: its rules as tables of cases, and a manager built in a
 * small scene and played by tapping. The rules split a word into letters, read the list of empty
 * places and choose the letters of the tray. In the scene, a tapped tile fills the lowest empty
 * place and a tapped place gives its tile back, while writtenWord shows the state with a star for
 * each gap. Completing the word raises either the win or the wrong-word flag. The word and its
 * settings must be in place before the manager's first frame.
 */
#include "minigames/elements/words_completer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "minigames/elements/words_completer_rules.h"
#include "minigames/elements/words_completer_view.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace rubo {
namespace {

using Rules = Words_Completer_Rules;

// Counts how often each letter occurs, so that repeated letters are compared by number and not
// just by presence.
std::map<std::string, int> Count(const std::vector<std::string>& letters) {
    std::map<std::string, int> n;
    for (const auto& l : letters) ++n[l];
    return n;
}

TEST(WordsCompleterRules, AWordIsItsCodePoints) {
    struct Case {
        const char* word;
        std::vector<std::string> letters;
    };
    const Case cases[] = {
        {"قطة", {"ق", "ط", "ة"}},
        {"", {}},
        {"a\xD8\xA8z", {"a", "ب", "z"}},
        {"\xD8", {"\xD8"}},  // a cut sequence is kept as it is
        {"\xD8"
         "a",
         {"\xD8", "a"}},  // and does not swallow the next letter
        {"🐱ب", {"🐱", "ب"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::Letters_Of(c.word), c.letters) << c.word;
        // Splitting loses no bytes: joining the letters gives back the same string, even when it
        // holds a cut sequence.
        EXPECT_EQ(Rules::Joined(Rules::Letters_Of(c.word)), c.word);
    }
    EXPECT_EQ(Rules::Arabic_Letters().size(), 26u);
}

// The text is a list of zero-based places joined by dashes. With 3 letters "3" is out of range,
// "1-1" repeats a place and "0-" lacks a number, so they are refused. Spaces are ignored and the
// written order is kept: " 2 - 0 " gives 2, then 0.
TEST(WordsCompleterRules, EmptyPlacesAreNumbersInTheWordDistinctAndAtLeastOne) {
    struct Case {
        const char* text;
        size_t letters;
        std::vector<int> places;  // empty: refused
    };
    const Case cases[] = {
        {"0-2", 3, {0, 2}}, {"1", 3, {1}},           {" 2 - 0 ", 3, {2, 0}}, {"", 3, {}},
        {"3", 3, {}},       {"1-1", 3, {}},          {"-1", 3, {}},          {"0-", 3, {}},
        {"a", 3, {}},       {"0-1-2", 3, {0, 1, 2}}, {"0", 0, {}},
    };
    for (const auto& c : cases) {
        auto places = Rules::Parse_Empty_Places(c.text, c.letters);
        // A refusal and an empty list look the same here, which is why an empty vector in the
        // table can stand for refused.
        EXPECT_EQ(places.value_or(std::vector<int>{}), c.places) << "\"" << c.text << "\"";
    }
}

// The tray size is a wish, not a limit: with nine empty places and a tray of 8 the result has 9
// tiles, because the word could not be completed otherwise.
TEST(WordsCompleterRules, TheTrayAlwaysHoldsTheLettersOfTheEmptyPlaces) {
    struct Case {
        const char* word;
        std::vector<int> empty;
        int tray;
        size_t tiles;
        bool onlyWordLetters;  // no filler: the word is as long as the tray or longer
    };
    const Case cases[] = {
        {"قطة", {0}, 8, 8, false},              // 3 letters and 5 fillers
        {"برتقالةزهر", {0, 5, 9}, 8, 8, true},  // 10 letters: 8 of them, the empty ones among them
        {"برتقالةزهر", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 8, 9, true},  // the tray grows to hold them
        {"أسد", {1}, 3, 3, true},
    };
    for (const auto& c : cases) {
        const auto word = Rules::Letters_Of(c.word);
        // The choice of letters is random, so each case is tried with twenty fixed seeds, and a
        // failure can be repeated from the seed in its message.
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            Random::InitState(seed);
            const auto tray = Rules::Tray_Letters(word, c.empty, c.tray);
            ASSERT_EQ(tray.size(), c.tiles) << c.word;
            auto have = Count(tray);
            std::vector<std::string> missing;
            for (int p : c.empty) missing.push_back(word[static_cast<size_t>(p)]);
            // Compared by count: a letter missing from two places needs two tiles.
            for (const auto& [letter, n] : Count(missing))
                EXPECT_GE(have[letter], n) << c.word << " seed " << seed;
            const auto inWord = Count(word);
            for (const auto& [letter, n] : have) {
                const auto it = inWord.find(letter);
                // A letter that is not in the word counts as 0, so any tile beyond the word's own
                // letters must come from the filler pool.
                const int fromWord = it == inWord.end() ? 0 : it->second;
                if (c.onlyWordLetters) {
                    EXPECT_LE(n, fromWord) << c.word;
                }
                if (n > fromWord) {
                    const auto& pool = Rules::Arabic_Letters();
                    EXPECT_NE(std::find(pool.begin(), pool.end(), letter), pool.end()) << letter;
                }
            }
            // When the word is shorter than the tray, its kept letters are in the tray too, not
            // only the missing ones.
            if (!c.onlyWordLetters) {
                for (const auto& [letter, n] : inWord) EXPECT_GE(have[letter], n) << letter;
            }
        }
    }
}

// Builds a completer in a fresh test scene and plays it through the same Press and Release calls
// for tiles and places.
class WordsCompleterTest : public rubo_test::EngineTest {
protected:
    Words_Completer_Manager* Make(const std::string& word, std::vector<int32_t> empty,
                                  int tray = 8) {
        Words_Completer_Manager* made = nullptr;
        rubo_test::LoadTestScene(driver, "words", [&](Scene&) {
            Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
            made = Build_Words_Completer(canvas);
            // Set inside the scene builder, before any frame runs, because the manager lays out
            // its places and tiles from these fields when it starts.
            made->suggestedWord = word;
            made->lettersIndexsToRemove = std::move(empty);
            made->lettersSuggCount = tray;
        });
        driver.Frames(2);
        return made;
    }
    // A tile of the tray that shows `letter` and may be tapped.
    Words_Completer_FilledLetter* TileOf(Words_Completer_Manager* m, const std::string& letter) {
        // Used tiles are not pressable and are passed over, so with two equal letters the second
        // is found once the first is placed. Null means that no free tile shows the letter.
        for (auto& t : m->filledLetters)
            if (t->isPressable && t->myLetter->text == letter) return t.get();
        return nullptr;
    }
    void Tap(Words_Completer_FilledLetter* t) {
        // On null only this helper returns; the test goes on after the failure is recorded.
        ASSERT_TRUE(t);
        t->Press();
        t->Release();
        driver.Frame();
    }
    void Tap(Words_Completer_UnfilledLetter* p) {
        ASSERT_TRUE(p);
        p->Press();
        p->Release();
        driver.Frame();
    }
};

TEST_F(WordsCompleterTest, ThePlacesReadRightToLeftAndShowTheLettersKept) {
    // Places 0 and 2 are emptied, so only the middle letter is shown at the start.
    auto* m = Make("قطة", {0, 2});
    ASSERT_EQ(m->missedUnfilledLetters.size(), 3u);
    EXPECT_EQ(m->writtenWord, "*ط*");
    EXPECT_EQ(m->filledLetters.size(), 8u);
    // The list holds the last place first, so its positions are not word positions; Place_At looks
    // a place up by its index in the word.
    EXPECT_EQ(m->missedUnfilledLetters.front()->gameObject()->name(), "Place2");
    EXPECT_GT(m->Place_At(0)->gameObject()->rectTransform()->anchoredPosition.x,
              m->Place_At(2)->gameObject()->rectTransform()->anchoredPosition.x);
    EXPECT_EQ(m->Place_At(1)->myLetterTxt->text, "ط");
    // A letter given by the puzzle cannot be taken back, unlike one placed from a tile.
    EXPECT_FALSE(m->Place_At(1)->canRemoveLetter);
    EXPECT_EQ(m->Place_At(0)->myLetterTxt->text, Words_Completer_UnfilledLetter::EMPTY_MARK);
    EXPECT_EQ(m->suggestedWordIndexesReached, (std::vector<int16_t>{0, 2}));
}

TEST_F(WordsCompleterTest, ALongWordAndItsLargeTrayShrinkToTheirBoxesKeepingReadingOrder) {
    // 21 letters, so index 20 is the last one, and a tray of 32 tiles; both are too large for
    // their boxes at full size.
    auto* m = Make("بطةقطةأسدسمكةحصانبقرة", {0, 20}, 32);
    ASSERT_EQ(m->filledLetters.size(), 32u);
    for (GameObject* box : {m->suggestedWordLocation.get(), m->lettersLocation.get()}) {
        const float scale = box->transform()->localScale().x;
        EXPECT_LT(scale, 1) << box->name();
        // The extremes start far outside the layout so that the first child replaces both.
        float top = -1e9f, bottom = 1e9f;
        for (int i = 0; i < box->transform()->childCount(); ++i) {
            RectTransform* rt = box->transform()->GetChild(i)->gameObject()->rectTransform();
            top = std::max(top, rt->anchoredPosition.y + rt->sizeDelta.y / 2);
            bottom = std::min(bottom, rt->anchoredPosition.y - rt->sizeDelta.y / 2);
        }
        // The children are measured in the box's own unscaled units, so their span is multiplied
        // by the scale before it is compared with the box height. Half a unit is allowed for
        // rounding.
        EXPECT_LE((top - bottom) * scale, box->rectTransform()->sizeDelta.y + 0.5f) << box->name();
    }
    // The first letter opens the top row on the right; the last ends the bottom row.
    const Vector2 first = m->Place_At(0)->gameObject()->rectTransform()->anchoredPosition;
    const Vector2 second = m->Place_At(1)->gameObject()->rectTransform()->anchoredPosition;
    const Vector2 last = m->Place_At(20)->gameObject()->rectTransform()->anchoredPosition;
    EXPECT_GT(first.x, second.x);
    EXPECT_GT(first.y, last.y);
}

TEST_F(WordsCompleterTest, PlacesAreFilledFromTheLowestAndEachGivesBackItsOwnTile) {
    // Every place is empty, so the order of the taps alone decides which letter lands where.
    auto* m = Make("بطة", {0, 1, 2});
    auto* b = TileOf(m, "ب");
    auto* t = TileOf(m, "ط");
    Tap(b);
    Tap(t);
    EXPECT_EQ(m->writtenWord, "بط*");
    // A used tile stays in the tray but is hidden and cannot be pressed, which lets the same tile
    // come back later.
    EXPECT_FALSE(b->isPressable);
    EXPECT_FALSE(b->myImg->enabled());

    Tap(m->Place_At(0));  // the first letter taken back: the lowest empty place is 0 again
    EXPECT_EQ(m->writtenWord, "*ط*");
    EXPECT_TRUE(b->isPressable) << "the place gives back the tile that filled it";
    EXPECT_TRUE(b->myImg->enabled());
    EXPECT_FALSE(t->isPressable);
    EXPECT_EQ(m->Place_At(0)->myLetterTxt->text, Words_Completer_UnfilledLetter::EMPTY_MARK);
    EXPECT_EQ(m->suggestedWordIndexesReached.front(), 0);

    // Place 0 is free again and lower than place 2, so the next letter goes there and not after
    // the last one filled.
    Tap(TileOf(m, "ة"));
    EXPECT_EQ(m->writtenWord, "ةط*");
    Tap(m->Place_At(1));  // a place filled by a tile gives it back
    EXPECT_EQ(m->writtenWord, "ة**");
    EXPECT_TRUE(t->isPressable);
    // This empties the last filled place, so the three taps that follow write the word from its
    // first letter.
    Tap(m->Place_At(0));
    Tap(TileOf(m, "ب"));
    Tap(TileOf(m, "ط"));
    Tap(TileOf(m, "ة"));
    EXPECT_EQ(m->writtenWord, "بطة");
    EXPECT_TRUE(m->isWin);
    EXPECT_FALSE(m->isWrongWord);
    EXPECT_TRUE(log.Contains("Good Job!"));
}

TEST_F(WordsCompleterTest, AWrongWordIsRaisedOnceAndCheckedAgainAfterAChange) {
    auto* m = Make("قطة", {0});
    // With a single empty place, any tile showing another letter completes the word wrongly in one
    // tap.
    auto wrong = std::find_if(m->filledLetters.begin(), m->filledLetters.end(),
                              [](auto& t) { return t->myLetter->text != "ق"; });
    ASSERT_NE(wrong, m->filledLetters.end());
    Tap(wrong->get());
    EXPECT_TRUE(m->isWrongWord);
    // Clearing the flag by hand makes a second raise visible: if the manager checked the full word
    // again on the next frame, the later expectation would fail.
    m->isWrongWord = false;  // the host acts on it
    auto* other = TileOf(m, "ق");
    Tap(other);  // nothing is empty: a tile does nothing
    EXPECT_TRUE(other->isPressable);
    EXPECT_FALSE(m->isWrongWord) << "raised once per completed word";
    EXPECT_FALSE(m->isWin);

    // Taking the letter back opens the place, and the next completed word is judged afresh.
    Tap(m->Place_At(0));
    Tap(TileOf(m, "ق"));
    EXPECT_TRUE(m->isWin);
    EXPECT_FALSE(m->isWrongWord);
}

TEST_F(WordsCompleterTest, TilesGrowInAndTheTimerBarChangesColourAsItRunsDown) {
    Words_Completer_Manager* m = nullptr;
    // Make is not used because the timer must be set before the first frame and the tiles are
    // looked at after a single one, while Make runs two.
    rubo_test::LoadTestScene(driver, "words", [&](Scene&) {
        m = Build_Words_Completer(ui::MakeCanvas("Canvas", {1920, 1080}));
        m->suggestedWord = "أسد";
        m->lettersIndexsToRemove = {1};
        m->totalTimer = 4;
    });
    driver.Frame();
    EXPECT_LT(m->filledLetters[0]->transform()->localScale().x, 1);
    EXPECT_TRUE(m->timerBar->activeSelf());
    // About 2.5 of the 4 seconds are left here, and the tiles have reached full size.
    driver.Seconds(1.5f);
    EXPECT_NEAR(m->filledLetters[0]->transform()->localScale().x, 1, 1e-4);
    EXPECT_EQ(m->timerFilledImg->color, m->timerStageColors[0]);
    // 2.7 seconds have passed, so about 1.3 are left and the bar shows its second colour.
    driver.Seconds(1.2f);
    EXPECT_EQ(m->timerFilledImg->color, m->timerStageColors[1]);
    driver.Seconds(1.5f);
    // 4.2 seconds have passed against a total of 4, and the remaining time stops at exactly zero
    // instead of going negative.
    EXPECT_EQ(Words_Completer_Manager::remainingTime, 0);
    EXPECT_EQ(m->timerFilledImg->color, m->timerStageColors[2]);
}

}  // namespace
}  // namespace rubo
