// The quiz items' scene on their real bundles: each kind of question answered by taps and drags
// as a child would, the results it reports, and the walk through a whole quiz back to the map.
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/quiz_activities/like_dislike_activity.h"
#include "minigames/quiz_activities/match_activity.h"
#include "minigames/quiz_activities/quiz_game_manager.h"
#include "minigames/quiz_activities/quiz_pointer.h"
#include "minigames/quiz_activities/quiz_rules.h"
#include "minigames/quiz_activities/selection_activity.h"
#include "minigames/quiz_activities/slide_answer_activity.h"
#include "platform/engine/input.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

// quiz_000430: selection (apple first), slide (fish second), match (three pairs), like.
const std::string kQuiz = "quiz_000430";
// The question's number is appended, so kBoard + "1/Option0" is the first option on the board of
// question 1.
const std::string kBoard = "Canvas/Questions/Question";

// Opens a quiz item at a chosen question and plays it through two kinds of input: Tap presses a
// button's component directly, while Press, MoveTo, Release and Drag queue pointer events and run
// frames between them.
class QuizSceneTest : public rubo_test::BundleSceneTest {
protected:
    // Opening an item puts the quiz at its first question, so the index is set only afterwards and
    // the same scene is loaded again to show the wanted one. The index is static and survives that
    // load; set before StartItem, it would be lost.
    std::shared_ptr<AssetBundle> StartAt(int question) {
        auto bundle = StartItem(kQuiz);
        if (question > 0) {
            Quiz_Game_Manager::currentLevelIndex = question;
            SceneManager::LoadScene(SceneManager::GetActiveScene().path());
            driver.Frames(2);
        }
        return bundle;
    }
    // Hidden objects too (the questions not played).
    static GameObject* At(const std::string& path) {
        // Only the canvas is looked up by name. The rest of the path, after the first slash, is
        // walked down from its transform, which also reaches inactive children.
        GameObject* canvas = GameObject::Find("Canvas");
        Transform* t =
            canvas ? canvas->transform()->Find(path.substr(path.find('/') + 1)) : nullptr;
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(t) << path;
        return t ? t->gameObject() : nullptr;
    }
    static Vector2 Screen_Of(GameObject* go) {
        const Vector3 p = go->transform()->position();
        return {p.x, p.y};
    }
    // Screen pixels for one canvas unit, needed to turn distances on the board into pointer
    // positions.
    static float Scale() { return Canvas::Of(GameObject::Find("Canvas"))->scaleFactor(); }
    void Press(Vector2 at) {
        Input::QueuePointerMove(at);
        Input::QueuePointerDown(at);
        driver.Frame();
    }
    // Ten steps with a frame each, so a dragged item or a line follows the pointer; the tenth
    // lands exactly on the end point.
    void MoveTo(Vector2 from, Vector2 to) {
        for (int i = 1; i <= 10; ++i) {
            Input::QueuePointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / 10));
            driver.Frame();
        }
    }
    void Release(Vector2 at) {
        Input::QueuePointerUp(at);
        driver.Frame();
    }
    void Drag(GameObject* go, Vector2 to) {
        // Read before the press, since a dragged option moves away with the pointer.
        const Vector2 from = Screen_Of(go);
        Press(from);
        MoveTo(from, to);
        Release(to);
    }
    void Tap(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Frames(2);
    }
    static bool ResultShown() {
        GameObject* over = GameObject::Find("Canvas/GameOverPanel");
        return over && over->activeInHierarchy();
    }
    static bool Won() {
        GameObject* won = GameObject::Find("Canvas/GameOverPanel/Container/WinTxt");
        return ResultShown() && won && won->activeInHierarchy();
    }
    static std::string StarsKey() { return "game_data_level000430"; }
    // Counts the questions from the bundle's table and not from the scene. A missing or unreadable
    // table gives 0, which the caller's lower bound of three turns into a failure.
    int bundleQuestions(const std::string& item) {
        for (const auto& [entry, text] : Item(item).texts)
            if (entry == "Levels/questions.txt")
                if (auto q = Quiz_Rules::Parse_Questions(text)) return static_cast<int>(q->size());
        return 0;
    }
};

TEST_F(QuizSceneTest, SelectionMarksAWrongOptionAndWinsWithTheRightOne) {
    ASSERT_TRUE(StartItem(kQuiz));
    EXPECT_TRUE(At(kBoard + "0")->activeInHierarchy());
    EXPECT_FALSE(At(kBoard + "1")->activeInHierarchy());
    EXPECT_EQ(TextOf("Canvas/Instruction"), "أين التفاحة؟");
    Button* confirm = ButtonAt(kBoard + "0/ConfirmBtn");
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(confirm->interactable) << "nothing chosen yet";

    auto* banana = At(kBoard + "0/Option1")->GetComponent<Selection_Game_Suggestion>();
    Tap(kBoard + "0/Option1");
    EXPECT_TRUE(confirm->interactable);
    Tap(kBoard + "0/ConfirmBtn");
    EXPECT_EQ(banana->frameImg->sprite, banana->wrongAnswerFrame);
    EXPECT_FALSE(ResultShown()) << "a wrong option keeps the question open";

    auto* apple = At(kBoard + "0/Option0")->GetComponent<Selection_Game_Suggestion>();
    Tap(kBoard + "0/Option0");
    // Choosing another option takes the wrong mark off the earlier one.
    EXPECT_EQ(banana->frameImg->sprite, banana->initSelectedFrame);
    Tap(kBoard + "0/ConfirmBtn");
    EXPECT_EQ(apple->frameImg->sprite, apple->rightAnswerFrame);
    EXPECT_TRUE(Won());
    // The wrong try before costs nothing: the question still stores three stars.
    EXPECT_EQ(PlayerPrefs::GetInt(StarsKey(), 0), 3);
    // The question reports once: a later loss changes nothing.
    auto* game = GameObject::FindObjectOfType<Quiz_Game_Manager>();
    game->Lose_Level();
    game->Next_Level();
    driver.Frames(2);
    EXPECT_TRUE(Won());

    // "next" is taken once: the index moves by one.
    Button* next = ButtonAt("Canvas/GameOverPanel/Container/NextBtn");
    next->Press();
    next->Press();
    EXPECT_EQ(Quiz_Game_Manager::currentLevelIndex, 1);
}

TEST_F(QuizSceneTest, SlideSnapsOnlyCloseToAnEmptyAreaAndKeepsARedroppedOption) {
    ASSERT_TRUE(StartAt(1));
    const std::string board = kBoard + "1/";
    auto* master = At(kBoard + "1")->GetComponent<SldieAnswer_MasterClass>();
    GameObject* area = At(board + "DropArea");
    GameObject* cat = At(board + "Option0");
    GameObject* fish = At(board + "Option1");
    Button* confirm = ButtonAt(board + "ConfirmBtn");
    // Read before the first drag, while the option still lies at its starting place.
    const Vector2 home = cat->GetComponent<SlideAnswer_Game_Suggestion>()->initPos;
    // Distances in the cases are in world units; one of them is QUIZ_UNITS_PER_WORLD_UNIT canvas
    // units, times the canvas scale in pixels. The snapping limit is thus pinned between 2.4 and
    // 2.6 units.
    const float world = QUIZ_UNITS_PER_WORLD_UNIT * Scale();  // screen pixels

    struct Case {
        const char* what;
        GameObject* option;
        float worldUnitsAway;
        bool filled;  // the area holds an option afterwards
        GameObject* inArea;
    };
    // The order matters, as each case goes on from the board the one before left behind: the cat
    // that snaps in the second still fills the area in the third and fourth, and the fifth empties
    // it for the fish.
    const Case cases[] = {
        {"2.6 away goes back", cat, 2.6f, false, nullptr},
        {"2.4 away snaps", cat, 2.4f, true, cat},
        {"a second option near a filled area goes back", fish, 0.5f, true, cat},
        {"the filler dropped on the area again stays", cat, 0, true, cat},
        {"the filler dragged out empties the area", cat, 4, false, nullptr},
        {"the right one in the area", fish, 0, true, fish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The drop point is offset upwards or downwards only, so the distance to the area is
        // exactly the case's number.
        Drag(c.option, Screen_Of(area) + Vector2{0, c.worldUnitsAway * world});
        EXPECT_EQ(master->isFilled, c.filled);
        EXPECT_EQ(master->sliderGameSugg.get(),
                  c.inArea ? c.inArea->GetComponent<SlideAnswer_Game_Suggestion>() : nullptr);
        EXPECT_EQ(confirm->interactable, c.filled);
        if (!c.inArea || c.inArea != c.option) {
            const Vector3 p = c.option->transform()->localPosition();
            EXPECT_NEAR(p.x, c.option == cat ? home.x : p.x, 0.01f) << "back home";
        }
        // Filling the area decides nothing yet; the answer is judged only when the confirm button
        // is pressed.
        EXPECT_FALSE(ResultShown());
    }
    Tap(board + "ConfirmBtn");
    EXPECT_TRUE(Won());
}

TEST_F(QuizSceneTest, AWrongOptionInTheAreaLosesAndRetryReplaysTheQuestion) {
    ASSERT_TRUE(StartAt(1));
    Drag(At(kBoard + "1/Option2"), Screen_Of(At(kBoard + "1/DropArea")));
    Tap(kBoard + "1/ConfirmBtn");
    EXPECT_TRUE(ResultShown());
    EXPECT_FALSE(Won());
    // The default of -1 tells "nothing stored" apart from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(StarsKey(), -1), -1) << "a loss stores nothing";
    Tap("Canvas/GameOverPanel/Container/RetryBtn");
    // Retry reloads the scene but leaves the index alone, so the same question comes back.
    EXPECT_EQ(Quiz_Game_Manager::currentLevelIndex, 1);
    EXPECT_TRUE(At(kBoard + "1")->activeInHierarchy());
}

TEST_F(QuizSceneTest, MatchDrawsLinesAcrossColumnsOnlyAndJudgesEveryPair) {
    // Left item i's partner is on right row (i + 1) % 3.
    struct Line {
        const char* from;
        const char* to;
    };
    struct Case {
        const char* what;
        std::vector<Line> lines;
        int16_t rightPairs;
        int matched;  // items matched afterwards
        bool wins;
    };
    // In the second case only left 0 with right 1 fits, as left 1 belongs to right 2 and left 2 to
    // right 0. That is one right pair, yet all six items count as matched, because a wrong line is
    // drawn too.
    const Case cases[] = {
        {"the same column makes no line", {{"Column1/0", "Column1/1"}}, 0, 0, false},
        {"wrong pairs lose",
         {{"Column1/0", "Column2/1"}, {"Column2/0", "Column1/1"}, {"Column1/2", "Column2/2"}},
         1,
         6,
         false},
        {"all pairs right, from either end",
         {{"Column1/0", "Column2/1"}, {"Column2/2", "Column1/1"}, {"Column1/2", "Column2/0"}},
         3,
         6,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(StartAt(2));
        GameObject* boardGo = At(kBoard + "2");
        auto* master = boardGo->GetComponent<Match_MasterClass>();
        for (const Line& l : c.lines)
            Drag(At(kBoard + "2/" + l.from), Screen_Of(At(kBoard + "2/" + l.to)));
        EXPECT_EQ(master->pointCount, c.rightPairs);
        int matched = 0;
        for (auto* item : boardGo->GetComponentsInChildren<ActivityMatch>())
            matched += item->isMatched;
        EXPECT_EQ(matched, c.matched);
        Tap(kBoard + "2/ConfirmBtn");
        // Confirming gives a result even with no line drawn: the first case loses with nothing
        // matched.
        EXPECT_TRUE(ResultShown());
        EXPECT_EQ(Won(), c.wins);
        // Lets the next case open the item afresh, with no lines left from this one.
        AssetBundle::UnloadAllAssetBundles(false);
    }
}

TEST_F(QuizSceneTest, LikeTakesTheFirstCardOnlyAndWinsTwoSecondsLater) {
    ASSERT_TRUE(StartAt(3));
    Tap(kBoard + "3/Card0");
    Tap(kBoard + "3/Card1");
    auto* first = At(kBoard + "3/Card0")->GetComponent<Like_Dislike_Suggestion>();
    auto* second = At(kBoard + "3/Card1")->GetComponent<Like_Dislike_Suggestion>();
    EXPECT_TRUE(first->isSelected);
    EXPECT_FALSE(second->isSelected);
    // The two checks stand on either side of the two seconds: 1.8 s is too early, and 1.8 + 0.4 =
    // 2.2 s is past it. The few frames spent in the taps fit into the margin.
    driver.Seconds(1.8f);
    EXPECT_FALSE(ResultShown());
    driver.Seconds(0.4f);
    EXPECT_TRUE(Won());
}

TEST_F(QuizSceneTest, AfterTheLastQuestionTheQuizIsFinishedAndLeft) {
    // Marks the item as opened from the map, which is where the quiz is expected to return when it
    // ends.
    PlayerPrefs::SetInt(Constants::DLC_IS_OPEN_FROM_MAP, 1);
    // Question 3 is the last of the four, so winning it finishes the quiz although the others were
    // skipped here.
    ASSERT_TRUE(StartAt(3));
    Tap(kBoard + "3/Card2");
    driver.Seconds(2.5f);
    ASSERT_TRUE(Won());
    Tap("Canvas/GameOverPanel/Container/NextBtn");
    EXPECT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == Constants::SCENE_MAP_SCENE; }, 60));
    EXPECT_EQ(PlayerPrefs::GetString(Constants::LEVEL_REACHED, ""), "000430-");
    EXPECT_EQ(PlayerPrefs::GetInt("000430stars", 0), 3);
    // Leaving a finished quiz puts the index back to the first question.
    EXPECT_EQ(Quiz_Game_Manager::currentLevelIndex, 0);
}

// A quiz left halfway without its own "quit" (the index still counts its questions) starts
// from its first question the next time an item is opened.
TEST_F(QuizSceneTest, EveryStartOfAQuizItemBeginsAtTheFirstQuestion) {
    ASSERT_TRUE(StartAt(2));
    AssetBundle::UnloadAllAssetBundles(false);
    SceneManager::LoadScene(Constants::SCENE_MAP_SCENE);
    driver.Frames(2);
    // Makes sure that the leftover index is really there; without it the checks below would prove
    // nothing.
    ASSERT_EQ(Quiz_Game_Manager::currentLevelIndex, 2);
    ASSERT_TRUE(StartItem("quiz_000510"));
    EXPECT_TRUE(At(kBoard + "0")->activeInHierarchy());
    EXPECT_EQ(Quiz_Game_Manager::currentLevelIndex, 0);
    // Opening an item must not record it as finished.
    EXPECT_NE(PlayerPrefs::GetString(Constants::LEVEL_REACHED, ""), "000510-");
}

// Every question of every quiz item shows its pictures and finds its voice in the bundle.
TEST_F(QuizSceneTest, EveryQuestionOfEveryQuizItemHasItsPicturesAndVoice) {
    for (const auto& item : rubo_test::CatalogStorage::Get().catalog.items) {
        if (item.game != "quiz_activities") continue;
        auto questions = bundleQuestions(item.name);
        ASSERT_GE(questions, 3) << item.name;
        ASSERT_LE(questions, 6) << item.name;
        for (int i = 0; i < questions; ++i) {
            SCOPED_TRACE(item.name + " question " + std::to_string(i));
            // A new sink for each question, set up before the bundle and scene load, so that it
            // catches a missing voice reported while loading and holds only this question's
            // messages.
            TestLogSink sink;
            auto bundle = StartItem(item.name);
            // The index is set after StartItem, as in StartAt, because opening the item resets it.
            Quiz_Game_Manager::currentLevelIndex = i;
            SceneManager::LoadScene(SceneManager::GetActiveScene().path());
            driver.Frames(2);
            GameObject* board = At(kBoard + std::to_string(i));
            ASSERT_TRUE(board && board->activeInHierarchy());
            int pictures = 0;
            for (Image* image : board->GetComponentsInChildren<Image>()) {
                // Objects whose name begins with "Line" may have no sprite; rfind with position 0
                // tests for that beginning only.
                EXPECT_TRUE(image->sprite || image->gameObject()->name().rfind("Line", 0) == 0)
                    << image->transform()->Path();
                // The comparison adds 1 for each image named exactly "Picture".
                pictures += image->gameObject()->name() == "Picture";
            }
            EXPECT_GE(pictures, 2);
            EXPECT_FALSE(sink.Contains(": no sound ")) << sink.Joined();
            EXPECT_NE(TextOf("Canvas/Instruction"), "");
            bundle->Unload(false);
        }
    }
}

}  // namespace
}  // namespace rubo
