/*
 * Plays the sound game's real scenes from its bundle, from the menu to the end panels, by pressing
 * buttons and letting the driver run frames. SetUp marks the guided question as seen, so that
 * opening the item stops at the menu; StartLevel goes on from there to the play scene, Cards waits
 * for a question and Answer presses one of its cards. The checks read the manager's own fields
 * beside the stored stars and the texts on screen.
 */
#include "minigames/framework/game_over_manager.h"
#include "minigames/guess_the_sound/guess_the_sound_game.h"
#include "minigames/guess_the_sound/guess_the_sound_menu.h"
#include "platform/engine/audio/audio_source.h"
#include "support/bundle_scene_test.h"
#include "support/scene_objects.h"

using namespace engine;

namespace rubo {
namespace {

using Game = game_trainee_guessthesounds_GameManager;
using Card = game_trainee_guessthesounds_Cards;
const char* const kItem = "game_000460";
const char* const kPlay = "000460_2_MainGame";

class GuessTheSoundSceneTest : public rubo_test::BundleSceneTest {
protected:
    void SetUp() override {
        BundleSceneTest::SetUp();
        PlayerPrefs::SetInt("000460", 0);  // the guided question was seen
    }
    // A failed ASSERT leaves this helper but not the test that called it. The half second gives a
    // panel opened by the press time to come up before the next tap.
    void Tap(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Seconds(0.5f);
    }
    static Game* TheGame() { return GameObject::FindObjectOfType<Game>(); }
    // Waits for the cards of the next question; null when they never come.
    std::vector<Card*> Cards() {
        std::vector<Card*> cards;
        driver.Until(
            [&] {
                Game* g = TheGame();
                // After the end of the game no further question comes, so cards left on the board
                // do not count as a new one.
                if (!g || g->_lisOfcards.empty() || g->_endGame) return false;
                cards.clear();
                for (auto& c : g->_lisOfcards) cards.push_back(c->GetComponent<Card>());
                return true;
            },
            60 * 20);
        // The pointers hold for the question now showing; an answer may replace the cards, so call
        // this again for the next one.
        return cards;
    }
    Card* Pick(bool right) {
        Game* g = TheGame();
        // Cards() runs before the loop body, so question() is read after the wait and belongs to
        // the cards being compared. For a wrong pick the first card with another index is taken.
        for (Card* c : Cards())
            if ((c->_myIndex == g->question().answer) == right) return c;
        return nullptr;
    }
    void Answer(bool right) {
        Card* c = Pick(right);
        ASSERT_TRUE(c) << (right ? "no right card" : "no wrong card");
        c->gameObject()->GetComponent<Button>()->Press();
        driver.Frames(2);
    }
    void StartLevel(int n) {
        // Stores one star for the level before, as though it had been won: StartLevel(1) writes 1
        // under game_data_level000460_0.
        if (n > 0) PlayerPrefs::SetInt("game_data_level000460_" + std::to_string(n - 1), 1);
        auto bundle = StartItem(kItem);
        ASSERT_TRUE(bundle);
        Tap("Canvas/PlayBtn");
        Tap("Canvas/ChoiceModePanel/Card/LevelsBtn");
        Tap("Canvas/LevelSelectPanel/Card/Levels/Level" + std::to_string(n));
        ASSERT_TRUE(
            driver.Until([] { return SceneManager::GetActiveScene().name() == kPlay; }, 60));
        driver.Frames(2);
    }
    // Also false for a path that does not exist or an object under an inactive parent, so a false
    // result alone does not prove that the object is there and hidden.
    static bool Shown(const std::string& path) {
        GameObject* go = rubo_test::Obj(path);
        return go && go->activeInHierarchy();
    }
};

TEST_F(GuessTheSoundSceneTest, TheGuidedQuestionComesOnTheFirstVisitOnlyStoredUnderTheLevelId) {
    // Takes back the mark set in SetUp, which makes this a first visit.
    PlayerPrefs::DeleteKey("000460");
    auto bundle = StartItem(kItem);
    ASSERT_TRUE(bundle);
    ASSERT_TRUE(driver.Until([] { return SceneManager::GetActiveScene().name() == kPlay; }, 60));
    driver.Frames(2);
    // The default of 1 differs from the expected 0, so a key that was never written fails here.
    EXPECT_EQ(PlayerPrefs::GetInt("000460", 1), 0);
    EXPECT_TRUE(Shown("Canvas/Board/TutorialContainer"));
    EXPECT_TRUE(TheGame()->_lisOfcards.empty()) << "the question waits for the page's button";
    Tap("Canvas/Board/TutorialContainer/Card/NextBtn");
    Cards();
    driver.Frames(2);
    Game* g = TheGame();
    GameObject* ring = nullptr;
    // One card carries a child named Ring; its parent must be the card of the answer.
    for (auto& c : g->_lisOfcards)
        if (Transform* r = c->transform()->Find("Ring")) ring = r->gameObject();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->transform()->parent()->GetComponent<Card>()->_myIndex, g->question().answer);
    Answer(true);
    EXPECT_FALSE(game_trainee_guessthesounds_MenuManager::isTutorial);
    EXPECT_FALSE(Shown("Canvas/Board/TutorialPanel"));
    EXPECT_EQ(TheGame()->_lvlCounter, 1) << "the guided question is the level's first";

    Tap("Canvas/PauseBtn");
    Tap("Canvas/PausePanel/Card/HomeBtn");
    ASSERT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == "000460_1_MainMenu"; }, 60));
    driver.Seconds(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "000460_1_MainMenu") << "second visit";

    // From the menu's button it plays again, then returns to the menu.
    Tap("Canvas/TutorialBtn");
    ASSERT_TRUE(driver.Until([] { return SceneManager::GetActiveScene().name() == kPlay; }, 60));
    driver.Frames(2);
    Tap("Canvas/Board/TutorialContainer/Card/NextBtn");
    // A wrong answer ends the replayed question too; what is checked is the way back to the menu.
    Answer(false);
    EXPECT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == "000460_1_MainMenu"; }, 60));
    bundle->Unload(false);
}

TEST_F(GuessTheSoundSceneTest, StarsByLivesAndTheThirdWrongAnswerLoses) {
    struct Case {
        int wrongs;
        int stars;  // 0: lost
    };
    // Lives start at 2 and stars are lives + 1, so two wrong answers leave 0 lives and one star; a
    // third finds no life to take and loses.
    const Case cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrongs);
        // Without this the stars of the case before would still be stored, and the lost case could
        // not find the key missing.
        PlayerPrefs::DeleteKey("game_data_level000460_0");
        StartLevel(0);
        Game* g = TheGame();
        ASSERT_TRUE(g);
        for (int q = 0; q <= g->numberOfSoundsInTheLvl && !Game_Over_Manager::isOver; ++q) {
            Cards();
            EXPECT_EQ(g->question().answer, q) << "level 1 asks entries 0, 1, 2";
            EXPECT_EQ(g->_listOfIndexes.size(), 2u) << "one distractor";
            // The wrong answers come first: with wrongs = 2, questions 0 and 1 are missed and
            // question 2 is answered right.
            Answer(q >= c.wrongs);
            driver.Seconds(0.1f);
        }
        EXPECT_TRUE(Game_Over_Manager::isOver);
        driver.Seconds(3);
        EXPECT_EQ(Shown("Canvas/LevelCompletePanel/Card/LoseTxt"), c.stars == 0);
        // A lost level stores nothing, so the read falls back to the default of -1.
        EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000460_0", -1), c.stars ? c.stars : -1);
        // StartLevel keeps its bundle handle to itself, so the bundle is released here through the
        // static call before the next case opens the item again.
        AssetBundle::UnloadAllAssetBundles(false);
    }
}

TEST_F(GuessTheSoundSceneTest, ASecondCardPressedBeforeTheNextCardsIsIgnored) {
    StartLevel(0);
    std::vector<Card*> cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    // A Ref tests false once its object is destroyed, which a raw pointer cannot tell; the later
    // presses depend on that.
    const std::vector<Ref<Card>> still(cards.begin(), cards.end());
    // Both cards are pressed with no frame in between, so the second press arrives before any new
    // cards. One of them is wrong, hence a health of 1 or 2 below.
    for (Card* c : cards) c->gameObject()->GetComponent<Button>()->Press();
    driver.Frames(3);
    Game* g = TheGame();
    EXPECT_EQ(g->_lvlCounter, 1);
    EXPECT_GE(g->_health, 1) << "at most one life lost";
    // The first answer may have replaced the cards: only those still there are pressed.
    for (const Ref<Card>& c : still)
        if (c) c->gameObject()->GetComponent<Button>()->Press();
    driver.Frames(3);
    EXPECT_EQ(g->_lvlCounter, 1);
}

TEST_F(GuessTheSoundSceneTest, TheClockRunsOnlyWhileCardsShowAndItsEndLosesTheLevel) {
    StartLevel(1);
    Game* g = TheGame();
    EXPECT_EQ(g->question().answer, 6) << "level 2 starts at entry 6";
    driver.Seconds(1);
    EXPECT_FLOAT_EQ(g->_timer, g->time) << "the sounds play on a stopped clock";
    Cards();
    // One second more than a full clock, counted from the moment the cards are up.
    driver.Seconds(g->time + 1);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    driver.Seconds(1);
    EXPECT_TRUE(Shown("Canvas/LevelCompletePanel/Card/LoseTxt"));
}

TEST_F(GuessTheSoundSceneTest, TheReplayButtonPlaysTheAnswersSoundOnceInTwoSeconds) {
    StartLevel(0);
    Cards();
    Game* g = TheGame();
    const std::string clip = g->listOfAudioClips[static_cast<size_t>(g->question().answer)]->name();
    // The sound may have been played with the question already, so the replays are counted from
    // here.
    const size_t before = AudioRecord::Of(clip).size();
    Tap("Canvas/Board/ReplayBtn");
    // Tap lasts half a second, so this press comes 0.5 s after the first; the third comes 3 s
    // after it, past the two seconds.
    Tap("Canvas/Board/ReplayBtn");  // within two seconds: nothing more
    EXPECT_EQ(AudioRecord::Of(clip).size(), before + 1);
    driver.Seconds(2);
    Tap("Canvas/Board/ReplayBtn");
    EXPECT_EQ(AudioRecord::Of(clip).size(), before + 2);
}

TEST_F(GuessTheSoundSceneTest,
       TheInfiniteRunScoresTheClockAndAddsADistractorFromTheFourthQuestion) {
    // Puts the node's id in the reached list, since the infinite mode opens once the node is
    // finished.
    PlayerPrefs::SetString(Constants::LEVEL_REACHED, "000460-");
    auto bundle = StartItem(kItem);
    ASSERT_TRUE(bundle);
    Tap("Canvas/PlayBtn");
    Tap("Canvas/ChoiceModePanel/Card/InfiniteBtn");
    ASSERT_TRUE(driver.Until([] { return SceneManager::GetActiveScene().name() == kPlay; }, 60));
    driver.Frames(2);
    Game* g = TheGame();
    std::vector<size_t> cards;
    for (int q = 0; q < 5; ++q) {
        cards.push_back(Cards().size());
        // The extra 0.02 covers the frame that passes before the press is handled: with a clock of
        // 40, 20.02 less 1/60 is still just over half.
        if (q == 0) g->_timer = g->time / 2 + 0.02f;  // half of the clock left when handled
        Answer(true);
        if (q == 0) {
            EXPECT_EQ(TextOf("Canvas/Board/Score"), "50");
        }
        EXPECT_FLOAT_EQ(g->_timer, g->time) << "a right answer refills the clock";
    }
    // The counts include the answer's card, so 2 means one distractor and 3 means two.
    EXPECT_EQ(cards, (std::vector<size_t>{2, 2, 2, 3, 3}));
    // A wrong answer costs a life; the clock's end ends the run with the points.
    Answer(false);
    Cards();
    driver.Seconds(g->time + 1);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    driver.Seconds(3);
    EXPECT_EQ(TextOf("Canvas/ScorePanel/Card/ScoreValue"),
              std::to_string(static_cast<int>(g->_totalScore)));
    // Five right answers give at most 50 + 4 x 100 = 450; the margin of 50 allows for the time
    // each answer takes.
    EXPECT_GT(g->_totalScore, 400) << "50, then about 100 for each quick answer";
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo
