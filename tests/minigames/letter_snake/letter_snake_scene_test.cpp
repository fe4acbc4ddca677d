/*
 * Plays the letter-snake game of the bundle "game_000380" through its own scenes and checks its
 * rules from the outside. A test opens the play scene with Play, which goes through the menu and
 * fills in the manager and the head, then steers with RunInto or Swipe and reads the HUD texts,
 * the manager's static counters and the stored results. Those counters and the paused flag are
 * static, so a test may set them directly to reach a late state quickly. Play has to come before
 * the helpers that use the head or the letters.
 */
#include "minigames/framework/game_over_manager.h"
#include "minigames/letter_snake/snake_board.h"
#include "minigames/letter_snake/snake_controls.h"
#include "minigames/letter_snake/snake_game_manager.h"
#include "platform/engine/physics/physics2d.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

using Manager = SnakeGame_Game_Manager;

class LetterSnakeSceneTest : public rubo_test::BundleSceneTest {
protected:
    // Presses the button through its own handler rather than with a pointer, then runs one frame
    // so the press can take effect. An ASSERT that fails here leaves this helper only, not the
    // test that called it.
    void Tap(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Frame();
    }
    // Walks the real menu instead of loading the play scene, so the choice of mode is made by the
    // game's own buttons. The level number is used in level mode only; the infinite mode ignores
    // it.
    void Play(bool levelMode, int level = 0) {
        bundle = StartItem("game_000380");
        ASSERT_TRUE(bundle);
        Tap("Canvas/PlayBtn");
        driver.Seconds(0.5f);
        if (levelMode) {
            Tap("Canvas/ChoiceModePanel/Card/LevelsBtn");
            driver.Seconds(0.5f);
            Tap("Canvas/LevelSelectPanel/Card/Levels/Level" + std::to_string(level));
        } else {
            Tap("Canvas/ChoiceModePanel/Card/InfiniteBtn");
        }
        ASSERT_TRUE(driver.Until(
            [] { return SceneManager::GetActiveScene().name() == "000380_2_MainGame"; }, 60));
        // The manager and the head are looked up after the scene has changed and had three frames
        // to start, since the pointers must belong to the play scene.
        driver.Frames(3);
        game = GameObject::FindObjectOfType<Manager>();
        head = GameObject::FindObjectOfType<SnakeGame_PlayerBehavior>();
        ASSERT_TRUE(game && head);
    }
    // The bundle is null when Play was not reached or could not open it, hence the check; it is
    // unloaded before the base class takes its own state down.
    void TearDown() override {
        if (bundle) bundle->Unload(false);
        BundleSceneTest::TearDown();
    }
    std::vector<SnakeGame_FoodBehavior*> Letters() {
        return GameObject::Find("SnakeBoard/Letters")
            ->GetComponentsInChildren<SnakeGame_FoodBehavior>();
    }
    // The reference is the letter's place in the word, counted from 0. A letter that is already
    // destroyed is skipped, and null comes back when no live one has that place.
    SnakeGame_FoodBehavior* LetterWith(int reference) {
        for (auto* f : Letters())
            if (f->reference == reference && !f->gameObject()->destroyed()) return f;
        return nullptr;
    }
    // Puts the head one step before the object, on its way, and lets it run into it.
    void RunInto(GameObject* target) {
        // The position is copied before the run because the wait below compares against it. With
        // the target at (5, 3) and the direction (1, 0), the head is put at (3, 3), segment 1 at
        // (2, 3) and segment 2 at (1, 3).
        const Vector3 p = target->transform()->position();
        const Vector2 d = head->steering.direction;
        head->transform()->SetPosition({p.x - 2 * d.x, p.y - 2 * d.y, 0});
        // The body follows in a straight line behind the head, not left where it was.
        for (size_t i = 1; i < head->_segment.size(); ++i)
            if (head->_segment[i]) {
                const float back = 2 + static_cast<float>(i);
                head->_segment[i]->transform()->SetPosition(
                    {p.x - back * d.x, p.y - back * d.y, 0});
            }
        // A hit shows in one of two ways: the target is destroyed, or it is moved elsewhere as a
        // wrong letter is. The Ref tells the first case without touching a dead object, so it is
        // tested before the position is read.
        Ref<GameObject> still(target);
        ASSERT_TRUE(
            driver.Until([&] { return !still || still->transform()->position() != p; }, 30));
    }
    // Down, move and up get a frame each, so the game sees them as three successive states of one
    // finger.
    void Swipe(Vector2 from, Vector2 to) {
        Input::QueuePointerDown(from);
        driver.Frame();
        Input::QueuePointerMove(to);
        driver.Frame();
        Input::QueuePointerUp(to);
        driver.Frame();
    }
    std::shared_ptr<AssetBundle> bundle;
    // Both are set by Play and point into the scene it opened; they are not owned here.
    Manager* game = nullptr;
    SnakeGame_PlayerBehavior* head = nullptr;
};

// Level 0 holds three words of two, three and four letters. The run makes two mistakes on purpose,
// one before any right letter and one in the middle of a word, and still ends with three stars at
// 10 health.
TEST_F(LetterSnakeSceneTest, TheWordsAreEatenInReadingOrderToAWinWithStarsByHealth) {
    Play(true, 0);
    EXPECT_EQ(TextOf("Canvas/Board/Hud/Word"), "قط");
    auto letters = Letters();
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(LetterWith(0)->Mytext->text, SnakeGame_Rules::Word_Letters("قط")[0]);
    for (auto* f : letters)
        for (auto& part : head->_segment) {
            // No letter may start closer to a segment than twice the head's scale, or the snake
            // could eat it before the player has steered.
            const Vector3 d = f->transform()->position() - part->transform()->position();
            EXPECT_GE(Vector2(d.x, d.y).magnitude(), 2 * game->board.HeadScale());
        }
    // The next letter floats and carries the marker.
    driver.Frames(2);
    EXPECT_TRUE(LetterWith(0)->myAnim->GetBool("isFloating"));
    EXPECT_FALSE(LetterWith(1)->myAnim->GetBool("isFloating"));
    EXPECT_TRUE(GameObject::Find("SnakeBoard/Marker")->activeSelf());

    // A wrong letter before any right one costs health, puts nothing back and moves away.
    GameObject* wrong = LetterWith(1)->gameObject();
    // The place and the segment count are noted before the hit, as both are compared after it. The
    // wrong letter survives the hit, so its pointer can still be read.
    const Vector3 before = wrong->transform()->position();
    const size_t parts = head->_segment.size();
    RunInto(wrong);
    EXPECT_EQ(Manager::health, 11);
    EXPECT_EQ(Letters().size(), 2u);
    EXPECT_NE(wrong->transform()->position(), before);
    EXPECT_EQ(head->_segment.size(), parts) << "no growth on a wrong letter";

    RunInto(LetterWith(0)->gameObject());
    EXPECT_EQ(Manager::count, 1);
    EXPECT_EQ(head->_segment.size(), parts + 1);
    // One of the word's two letters is eaten, so the picture is filled to 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(game->wordPic->fillAmount, 0.5f);

    RunInto(LetterWith(1)->gameObject());
    EXPECT_EQ(Manager::count, 2);
    // The next word comes some time after the last letter, so its letters are looked up only once
    // the HUD shows it.
    ASSERT_TRUE(driver.Until([&] { return TextOf("Canvas/Board/Hud/Word") == "كلب"; }, 90));
    EXPECT_EQ(Letters().size(), 3u);

    // Word two: one right letter, then a wrong one puts it back.
    RunInto(LetterWith(0)->gameObject());
    RunInto(LetterWith(2)->gameObject());
    // The mistake takes the count from 1 back to 0, and the letter already eaten returns, which
    // makes three on the board again.
    EXPECT_EQ(Manager::count, 0);
    EXPECT_EQ(Manager::health, 10);
    EXPECT_EQ(Letters().size(), 3u);
    // The first word of this loop is already showing, so its wait ends at once; it has to be eaten
    // from the start after the mistake.
    for (const char* word : {"كلب", "بقرة"}) {
        ASSERT_TRUE(driver.Until([&] { return TextOf("Canvas/Board/Hud/Word") == word; }, 90));
        // The length comes from Word_Letters, since the size of the string would count UTF-8
        // bytes: "قط" has two letters but four bytes.
        for (int r = 0; r < static_cast<int>(SnakeGame_Rules::Word_Letters(word).size()); ++r)
            RunInto(LetterWith(r)->gameObject());
    }
    // The level is not over at the moment of the last letter; the end follows later and is waited
    // for.
    EXPECT_FALSE(Game_Over_Manager::isOver);
    ASSERT_TRUE(driver.Until([] { return Game_Over_Manager::isOver; }, 150));
    driver.Seconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000380_0"), 3);
    EXPECT_TRUE(GameObject::Find("Canvas/LevelCompletePanel/Card/NextBtn")->activeInHierarchy());
}

TEST_F(LetterSnakeSceneTest, HealthRunningOutLosesWithoutAResult) {
    Play(true, 0);
    // A wrong letter costs one health, so a single hit is enough to bring 1 down to nothing.
    Manager::health = 1;
    RunInto(LetterWith(1)->gameObject());
    driver.Frames(2);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    EXPECT_FALSE(Manager::isWin);
    driver.Seconds(1);
    EXPECT_TRUE(GameObject::Find("Canvas/LevelCompletePanel/Card/LoseTxt")->activeInHierarchy());
    EXPECT_FALSE(PlayerPrefs::HasKey("game_data_level000380_0"));
    const Vector3 stopped = head->transform()->position();
    driver.Seconds(1);
    EXPECT_EQ(head->transform()->position(), stopped) << "the snake stops with the level";

    // A retry keeps the snake's step; leaving gives the physics step back.
    const float step = game->stepSeconds;
    Tap("Canvas/LevelCompletePanel/Card/RetryBtn");
    ASSERT_TRUE(driver.Until([] { return !Game_Over_Manager::isOver; }, 60));
    driver.Frames(3);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), step);
    // Leaving through the manager's own HomeBtn lets the scene end normally; the menu must then
    // run at the physics step of 0.02 again.
    GameObject::FindObjectOfType<Game_Over_Manager>()->HomeBtn();
    ASSERT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == "000380_1_MainMenu"; }, 60));
    driver.Frames(2);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(LetterSnakeSceneTest, SwipesTurnByQuarterTurnsAndTheHowToPlayPanelHoldsTheSnake) {
    SnakeGame_PlayerBehavior::isPaused = true;  // left over from an earlier visit
    Play(true, 0);
    driver.Seconds(0.3f);
    EXPECT_NE(head->HeadPosition().x, 0) << "a new play starts moving";
    const Vector2 mid{640, 360};
    // The snake starts to the right, so a swipe to the left would reverse it and is ignored.
    Swipe(mid, mid + Vector2{-300, 0});  // back on itself
    EXPECT_EQ(head->steering.direction.x, 1);
    // The longer part of the swipe decides: 200 up against 20 sideways turns the snake up.
    Swipe(mid, mid + Vector2{20, 200});
    EXPECT_EQ(head->steering.direction.y, 1);
    Swipe(mid, mid + Vector2{0, -200});  // back on itself again
    EXPECT_EQ(head->steering.direction.y, 1);
    // The arrow key steers as a swipe does, and left is a quarter turn from up, so it is accepted.
    // The key is released in a later frame so it does not stay held.
    Input::QueueKey(KeyCode::LeftArrow, true);
    driver.Frame();
    Input::QueueKey(KeyCode::LeftArrow, false);
    driver.Frame();
    EXPECT_EQ(head->steering.direction.x, -1);

    // Behind the pause panel a swipe neither turns nor moves the snake.
    GameObject::FindObjectOfType<Game_Over_Manager>()->PauseBtn();
    driver.Frame();
    const Vector2 paused = head->HeadPosition();
    Swipe(mid, mid + Vector2{0, 200});
    EXPECT_EQ(head->steering.direction.x, -1);
    EXPECT_EQ(head->HeadPosition().x, paused.x);
    // Time must run again before the help panel is tried, because the snake has to move once that
    // panel closes.
    Time::SetTimeScale(1);

    Tap("Canvas/Board/HelpBtn");
    EXPECT_TRUE(SnakeGame_PlayerBehavior::isPaused);
    const Vector3 held = head->transform()->position();
    driver.Seconds(1);
    EXPECT_EQ(head->transform()->position(), held);
    Tap("Canvas/SnakeHowToPlayPanel/Card/CloseBtn");
    driver.Seconds(0.5f);
    EXPECT_NE(head->transform()->position(), held);
}

TEST_F(LetterSnakeSceneTest, GrowthStopsAfterThirtySegmentsWhileLettersAreStillEaten) {
    Play(true, 0);
    // Growth is switched on by hand because Grow is called here without a letter being eaten.
    SnakeGame_FoodBehavior::canGrow = true;
    for (int i = 0; i < 29; ++i) head->Grow();
    EXPECT_EQ(head->numOfSegment, 29);
    RunInto(LetterWith(0)->gameObject());
    EXPECT_EQ(head->numOfSegment, 30);
    RunInto(LetterWith(1)->gameObject());
    EXPECT_EQ(Manager::count, 2);
    EXPECT_EQ(head->numOfSegment, 30);
    // The 30 added segments come on top of the 4 the snake starts with.
    EXPECT_EQ(head->_segment.size(), 34u);
}

TEST_F(LetterSnakeSceneTest, InfiniteModeRefillsTheClockReplacesObstaclesAndWrapsTheTable) {
    PlayerPrefs::SetString(Constants::LEVEL_REACHED, "000380-");
    Play(false);
    EXPECT_FALSE(GameObject::Find("Canvas/Board/Hud/Health"))
        << "no health bar in the infinite mode";
    EXPECT_EQ(TextOf("Canvas/Board/Hud/Letter"), "أ");
    auto obstacles = game->spawnedObstacles;
    ASSERT_GE(obstacles.size(), 1u);
    ASSERT_LE(obstacles.size(), 5u);
    driver.Seconds(2);
    EXPECT_LT(Manager::timer, 60);
    // The snake may have met a letter on its own by now: count from here.
    const int score = Manager::total_Score;
    // The expected letter is worked out before the run, since eating moves the counter on.
    const int next = SnakeGame_Rules::Next_Letter(Manager::arrayOfLetterCounter);
    obstacles = game->spawnedObstacles;
    RunInto(LetterWith(0)->gameObject());
    EXPECT_EQ(Manager::total_Score, score + 1);
    // Eating fills the clock back up to about 60; the margin of half a second covers the frames
    // that pass after it.
    EXPECT_GT(Manager::timer, 59.5f);
    EXPECT_EQ(TextOf("Canvas/Board/Hud/Letter"), SnakeGame_Rules::arrayOfLetter[next]);
    driver.Frame();
    for (auto& old : obstacles) EXPECT_FALSE(old) << "every obstacle is replaced";

    // The counter is set near the table's end. The next letter eaten brings "ج", and the one after
    // it brings "أ", the letter the mode began with.
    Manager::arrayOfLetterCounter = 26;
    RunInto(LetterWith(0)->gameObject());  // still "ب" on the board; the counter moves on
    EXPECT_EQ(TextOf("Canvas/Board/Hud/Letter"), "ج");
    RunInto(LetterWith(0)->gameObject());
    EXPECT_EQ(TextOf("Canvas/Board/Hud/Letter"), "أ");

    // An obstacle hit takes a little time and removes the obstacle.
    GameObject* rock = game->spawnedObstacles.front().get();
    const float timer = Manager::timer;
    RunInto(rock);
    EXPECT_LT(Manager::timer, timer);
    // After the hit the pointer serves only as an address to compare with and is not followed, as
    // the obstacle may be gone.
    EXPECT_EQ(std::count_if(game->spawnedObstacles.begin(), game->spawnedObstacles.end(),
                            [&](auto& r) { return r.get() == rock; }),
              0);

    Manager::timer = 0.5f;
    ASSERT_TRUE(driver.Until([] { return Game_Over_Manager::isOver; }, 120));
    const int final = Manager::total_Score;
    // Three letters were eaten on purpose since the score was noted; the snake may have met more
    // on its own, so this is a lower bound.
    EXPECT_GE(final, score + 3);
    driver.Seconds(3);
    EXPECT_EQ(TextOf("Canvas/ScorePanel/Card/ScoreValue"), std::to_string(final));
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore_000380"), final);
    EXPECT_EQ(Manager::total_Score, final) << "nothing is eaten after the clock ran out";
}

}  // namespace
}  // namespace rubo
