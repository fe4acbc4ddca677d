/*
 * Covers the word game in two layers: tray sizes and the quiz table as plain functions, then the
 * real scenes from the bundle. A scene test opens the item, enters a level, reads the missing
 * letters from the word completer and taps the tiles that show them. Each next picture arrives
 * with the play scene loaded again, so the completer has to be looked up anew after a load, while
 * the static levelPhase carries the place in the set across.
 */
#include "minigames/elements/words_completer_rules.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/guess_the_word/guess_the_word_game.h"
#include "minigames/guess_the_word/guess_the_word_rules.h"
#include "platform/engine/rendering/dump_registry.h"
#include "shell/ui/bg_decorator_manager.h"
#include "support/bundle_scene_test.h"
#include "support/scene_objects.h"

using namespace engine;

namespace rubo {
namespace {

TEST(GuessTheWordRules, TheTrayGrowsWithTheWord) {
    // The pairs stand on both sides of the steps: 5 and 6 letters, 8 and 9, 12 and 13, 20 and 21.
    const std::pair<size_t, int> cases[] = {{3, 8},   {5, 8},   {6, 12},  {8, 12},  {9, 16},
                                            {10, 16}, {12, 16}, {13, 24}, {20, 24}, {21, 32}};
    for (auto [letters, tray] : cases)
        EXPECT_EQ(Guess_The_Word_Rules::Tray_Size_For(letters), tray) << letters << " letters";
}

TEST(GuessTheWordRules, QuizTable) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<size_t> sets;  // pictures per level; empty: refused
    };
    // A row holds the level, the picture, the word and its empty places, counted from 0 and joined
    // by dashes. The word for cat has three letters in six bytes, so place 2 is its last and place
    // 3 is refused, although a count of bytes would let it through.
    const Case cases[] = {
        {"two levels", "# l|p|w|e\n1|cat|قطة|0\n1|duck|بطة|0-2\n2|lion|أسد|1\n", {2, 1}},
        {"a level skipped", "1|cat|قطة|0\n3|lion|أسد|1\n", {}},
        {"not from level 1", "2|cat|قطة|0\n", {}},
        {"back to an earlier level", "1|cat|قطة|0\n2|lion|أسد|1\n1|duck|بطة|0\n", {}},
        {"place beyond the word (letters, not bytes)", "1|cat|قطة|3\n", {}},
        {"last letter of a word of two-byte letters", "1|cat|قطة|2\n", {1}},
        {"place twice", "1|cat|قطة|1-1\n", {}},
        {"no place", "1|cat|قطة|\n", {}},
        {"a place that is no number", "1|cat|قطة|x\n", {}},
        {"picture name with a path", "1|../cat|قطة|0\n", {}},
        {"no word", "1|cat||0\n", {}},
        {"three fields", "1|cat|قطة\n", {}},
        {"empty table", "# nothing\n", {}},
    };
    for (const auto& c : cases) {
        auto sets = Guess_The_Word_Rules::Parse_Quiz_Sets(c.text);
        std::vector<size_t> got;
        // A refused table leaves got empty, which is how the refused cases are written.
        if (sets)
            for (const auto& s : *sets) got.push_back(s.quizes.size());
        EXPECT_EQ(got, c.sets) << c.name;
    }
}

class GuessTheWordSceneTest : public rubo_test::BundleSceneTest {
protected:
    // Goes through the pointer queue at the object's place on screen, unlike Tap, which calls the
    // button directly. The release is queued after a frame has run with the press, so that the two
    // are seen in separate frames.
    void TapObject(GameObject* go) {
        ASSERT_TRUE(go);
        auto p = DumpRegistry::ScreenPointOf(*go);
        ASSERT_TRUE(p) << go->name();
        Input::QueuePointerMove(*p);
        Input::QueuePointerDown(*p);
        driver.Frame();
        Input::QueuePointerUp(*p);
        driver.Frame();
    }
    void Tap(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Seconds(0.5f);
    }
    // Looked up at each call, because a scene load replaces the completer and a pointer kept from
    // before would dangle.
    static Words_Completer_Manager* Words() {
        return GameObject::FindObjectOfType<Words_Completer_Manager>();
    }
    void TapLetter(const std::string& letter) {
        Words_Completer_Manager* w = Words();
        ASSERT_TRUE(w);
        // Several tiles may show the same letter; taking the first that is still pressable lets a
        // word with a letter missing twice use two tiles. The return after the tap also keeps the
        // loop from reaching FAIL.
        for (auto& t : w->filledLetters)
            if (t->isPressable && t->myLetter->text == letter) return TapObject(t->gameObject());
        FAIL() << "no tile shows " << letter;
    }
    // The letters of the current word's empty places, in the order they are filled.
    static std::vector<std::string> Missing() {
        Words_Completer_Manager* w = Words();
        const auto letters = Words_Completer_Rules::Letters_Of(w->suggestedWord);
        // Works on a sorted copy, since places are filled from the lowest up whatever order the
        // list has: {2, 0} gives letter 0, then letter 2.
        std::vector<int> places(w->lettersIndexsToRemove.begin(), w->lettersIndexsToRemove.end());
        std::sort(places.begin(), places.end());
        std::vector<std::string> missing;
        for (int p : places) missing.push_back(letters[static_cast<size_t>(p)]);
        return missing;
    }
    void StartLevel(int n) {
        Tap("Canvas/PlayBtn");
        // This game has levels alone, so the play button must lead straight to them.
        EXPECT_FALSE(rubo_test::Obj("Canvas/ChoiceModePanel")->activeSelf()) << "no mode to choose";
        Tap("Canvas/LevelSelectPanel/Card/Levels/Level" + std::to_string(n));
        ASSERT_TRUE(driver.Until(
            [] { return SceneManager::GetActiveScene().name() == "000470_2_MainGame"; }, 60));
        driver.Seconds(1.5f);
    }
};

TEST_F(GuessTheWordSceneTest, ASetOfPicturesOnePerLoadWinsItsLevelWithThreeStars) {
    auto bundle = StartItem("game_000470");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(TextOf("Canvas/Title"), Item("game_000470").title);
    StartLevel(0);
    // The expected pictures and words come from the bundle's own table, so the test follows the
    // content when the quizzes change.
    const auto sets =
        Guess_The_Word_Rules::Parse_Quiz_Sets(*bundle->LoadText("Levels/quizzes.txt"));
    ASSERT_TRUE(sets);
    const auto& quizes = sets->front().quizes;
    ASSERT_GE(quizes.size(), 3u);
    for (size_t i = 0; i < quizes.size(); ++i) {
        SCOPED_TRACE(quizes[i].picture);
        // The phase is the index of the picture in its set; being static, it outlives the scene
        // load between two pictures.
        EXPECT_EQ(Guess_The_Word_Manager::levelPhase, static_cast<int32_t>(i));
        Words_Completer_Manager* w = Words();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->suggestedWord, quizes[i].myName);
        ASSERT_TRUE(w->suggestedImg->sprite);
        EXPECT_EQ(w->suggestedImg->sprite->texture()->name,
                  "Sprites/" + quizes[i].picture + ".png");
        // The length is counted in letters, not bytes: a word of three letters gets a tray of 8.
        EXPECT_EQ(static_cast<int>(w->filledLetters.size()),
                  Guess_The_Word_Rules::Tray_Size_For(
                      Words_Completer_Rules::Letters_Of(quizes[i].myName).size()));
        // Missing() returns its own list before the first tap, so the taps cannot change what is
        // being walked.
        for (const auto& letter : Missing()) TapLetter(letter);
        // The last picture has no next one to wait for; its success is checked by the end of the
        // game after the loop.
        if (i + 1 < quizes.size()) {
            EXPECT_TRUE(driver.Until(
                [] { return rubo_test::Obj("Canvas/Board/GuessTheWord/GoodJob")->activeSelf(); },
                30));
            EXPECT_FALSE(Game_Over_Manager::isOver);
            EXPECT_TRUE(driver.Until(
                [&] {
                    // There may be no completer while the scene is being replaced, so null counts
                    // as not yet.
                    auto* next = Words();
                    return next && next->suggestedWord == quizes[i + 1].myName;
                },
                300))
                << "the next picture comes with the play scene loaded again";
            driver.Seconds(1.5f);
        }
    }
    EXPECT_TRUE(Game_Over_Manager::isOver);
    // The phase is back at 0 after the win, so a level opened next starts at its first picture.
    EXPECT_EQ(Guess_The_Word_Manager::levelPhase, 0);
    driver.Seconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000470_0"), 3);
    EXPECT_TRUE(GameObject::Find("Canvas/LevelCompletePanel/Card/NextBtn")->activeInHierarchy());
    bundle->Unload(false);
}

TEST_F(GuessTheWordSceneTest, TheMenuOffersTheLevelsOnlyAndTheirBackButtonClosesThem) {
    auto bundle = StartItem("game_000470");
    ASSERT_TRUE(bundle);
    Tap("Canvas/PlayBtn");
    EXPECT_TRUE(rubo_test::Obj("Canvas/LevelSelectPanel")->activeInHierarchy());
    // The mode panel is checked after each frame, because a panel that flashed up for one frame
    // would escape a single check at the end. Back is pressed at frame 5, which leaves 35 frames
    // for the levels to close.
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 5) ButtonAt("Canvas/LevelSelectPanel/Card/BackBtn")->Press();
        driver.Frame();
        EXPECT_FALSE(rubo_test::Obj("Canvas/ChoiceModePanel")->activeSelf()) << frame;
    }
    EXPECT_FALSE(rubo_test::Obj("Canvas/LevelSelectPanel")->activeInHierarchy());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "000470_1_MainMenu");
    bundle->Unload(false);
}

TEST_F(GuessTheWordSceneTest, AWrongWordSoundsAndFlashesTheBackgroundAndALetterTakenBackMends) {
    auto bundle = StartItem("game_000470");
    ASSERT_TRUE(bundle);
    StartLevel(0);
    Words_Completer_Manager* w = Words();
    ASSERT_TRUE(w);
    const auto letters = Words_Completer_Rules::Letters_Of(w->suggestedWord);
    ASSERT_EQ(w->lettersIndexsToRemove.size(), 1u) << "the first level's words miss one letter";
    const int place = w->lettersIndexsToRemove[0];
    const std::string right = letters[static_cast<size_t>(place)];
    // The wrong letter is taken from the word itself: letter 1 when the gap is at 0, otherwise
    // letter 0. If the two letters were equal the tap would solve the word, so the test stops
    // there.
    const std::string wrong = letters[place == 0 ? 1 : 0];
    ASSERT_NE(right, wrong);

    TapLetter(wrong);
    // One more frame lets the game notice the wrong word and clear the flag.
    driver.Frame();
    EXPECT_FALSE(w->isWrongWord) << "the game takes the flag";
    auto* decorator = GameObject::FindObjectOfType<BG_Decorator_Manager>();
    ASSERT_TRUE(decorator);
    // The background needs time to reach the wrong colour, and the tolerance of 0.05 allows for a
    // blend that is not quite complete.
    driver.Seconds(0.5f);
    const Color seen = Camera::main()->backgroundColor;
    EXPECT_NEAR(seen.r, decorator->wrongCol.r, 0.05f);
    EXPECT_NEAR(seen.g, decorator->wrongCol.g, 0.05f);
    EXPECT_EQ(AudioRecord::Of("Sounds/wrong.ogg").size(), 1u);
    EXPECT_FALSE(rubo_test::Obj("Canvas/Board/GuessTheWord/GoodJob")->activeSelf());

    // The word's one gap is taken by the wrong letter; tapping that place gives the letter back
    // and frees it for the right one.
    TapObject(w->Place_At(place)->gameObject());
    TapLetter(right);
    EXPECT_TRUE(driver.Until(
        [] { return rubo_test::Obj("Canvas/Board/GuessTheWord/GoodJob")->activeSelf(); }, 30));
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo
