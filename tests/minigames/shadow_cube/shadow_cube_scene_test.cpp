/*
 * Plays the shadow cube in its real scenes, from the menu through the start screen to the row of
 * questions, where each test begins. The tests open a question and then tap or turn the cube by
 * handing it a press and a release position, with the clock run on until the movement is over. The
 * manager and the cube are held as plain pointers into the current scene, so they must be looked
 * up again once a scene has been loaded. Stars, shown faces and stored results are read from those
 * objects and from the preferences.
 */
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/shadow_cube/game_110_cube_rotator.h"
#include "minigames/shadow_cube/game_110_game_manager.h"
#include "minigames/shadow_cube/game_110_question.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/time.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

class ShadowCubeSceneTest : public rubo_test::BundleSceneTest {
protected:
    std::shared_ptr<AssetBundle> bundle;
    Game_110_Game_Manager* game = nullptr;
    Game_110_Cube_Rotator* cube = nullptr;

    void SetUp() override {
        BundleSceneTest::SetUp();
        bundle = StartItem("game_000540");
        ASSERT_TRUE(bundle);
        Press("Canvas/Levels/PlayBtn");
        ASSERT_TRUE(InScene("Game_110_02_Main_Scene"));
        Press("Canvas/StartBtn");
        ASSERT_TRUE(InScene("Game_110_03_Main_Scene"));
        driver.Frames(2);
        Find();
    }
    // This runs even when SetUp stopped at a failed assertion, so the bundle may be null. The time
    // scale is shared by the whole process; without the reset, a test that ended while paused
    // would leave the clock standing for the next one.
    void TearDown() override {
        if (bundle) bundle->Unload(false);
        Time::SetTimeScale(1);
        BundleSceneTest::TearDown();
    }
    void Find() {
        game = GameObject::FindObjectOfType<Game_110_Game_Manager>();
        cube = GameObject::FindObjectOfType<Game_110_Cube_Rotator>(true);
        ASSERT_TRUE(game && cube);
    }
    // Polls for the scene up to a limit instead of expecting it at once, and returns false if it
    // does not come.
    bool InScene(const std::string& name) {
        return driver.Until([&] { return SceneManager::GetActiveScene().name() == name; }, 60);
    }
    void Press(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Frames(2);
    }
    Game_110_Question* Question(int i) {
        auto* go = GameObject::Find("Canvas/Questions/Question" + std::to_string(i));
        return go ? go->GetComponent<Game_110_Question>() : nullptr;
    }
    // The two positions are 0.02 apart, well within the distance that still counts as a tap.
    void Tap() {
        cube->Press_At(0.5f);
        cube->Release_At(0.52f);
        driver.Frames(1);
    }
    // The release lies 1.0 below the press, which turns the cube right. The wait outlasts the
    // turn, as a tap made during it would be ignored.
    void TurnRight() {
        cube->Press_At(0.5f);
        cube->Release_At(-0.5f);
        driver.Seconds(1.2f);
    }
    // Opens question `i` and waits for the cube to be grown, the how-to panel closed.
    void Open(int i) {
        Press("Canvas/Questions/Question" + std::to_string(i));
        if (i == 0) {
            ASSERT_TRUE(GameObject::Find("Canvas/HowToPlayPanel")->activeSelf());
            Press("Canvas/HowToPlayPanel/Card/CloseBtn");
        }
        driver.Seconds(3);
    }
};

TEST_F(ShadowCubeSceneTest, AQuestionPlayedToAOneStarWin) {
    Game_110_Question* second = Question(1);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->Is_Locked()) << "question 1 waits for question 0";
    EXPECT_FALSE(ButtonAt("Canvas/Questions/Question1")->interactable);
    // Press and release at the same place would count as a tap on an open question.
    cube->Press_At(0);
    cube->Release_At(0);
    EXPECT_EQ(game->starsOwned, 3) << "no press counts before a question is open";

    Open(0);
    EXPECT_FALSE(second->gameObject()->activeSelf()) << "the other pictures are gone";
    EXPECT_EQ(cube->transform()->localScale(), game->cubeStartLocaleScale);
    // Each wrong face shows another silhouette; only the face turned to the child shows.
    const std::string right = "Shadow_" + std::string("cat");
    // Exactly one face, the one at correctAnswerIndex, may carry the right silhouette. Face 0 is
    // the one turned to the child at the start, so it alone is active.
    for (int f = 0; f < 4; ++f) {
        const auto& face = game->cubeSidesImgs[static_cast<size_t>(f)];
        EXPECT_EQ(face->gameObject()->name() == right, f == game->correctAnswerIndex) << f;
        EXPECT_EQ(face->gameObject()->activeSelf(), f == 0) << f;
    }

    // Three wrong taps (never below one star), then the right face.
    int wrong = 0;
    // The right face is turned away rather than tapped, because tapping it would win the question
    // too early. The stars go 3, 2, 1 and stay at 1; the limit of 8 passes only keeps a broken
    // cube from looping for ever.
    for (int turn = 0; turn < 8 && wrong < 3; ++turn) {
        if (game->faceIndexShowen != game->correctAnswerIndex) {
            Tap();
            ++wrong;
        } else {
            TurnRight();
        }
    }
    EXPECT_EQ(game->starsOwned, 1);
    while (game->faceIndexShowen != game->correctAnswerIndex) TurnRight();
    Tap();
    driver.Seconds(4);
    // The default of -1 makes a missing key fail here instead of passing for a stored number.
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000540_0", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("000540_0", -1), 1);
    EXPECT_TRUE(GameObject::Find("Canvas/GameOverPanel")->activeSelf());
    // A black silhouette has a red value of 0, so a value near 1 shows that the found face is now
    // drawn in its own colours.
    EXPECT_GE(game->cubeSidesImgs[static_cast<size_t>(game->correctAnswerIndex)]->color.r, 0.9f);

    // "next": the row again, question 0 with its star, question 1 open.
    Press("Canvas/GameOverPanel/Container/NextBtn");
    // The row has been loaded again, so the old pointers belong to the scene that was left.
    Find();
    driver.Frames(2);
    EXPECT_TRUE(ButtonAt("Canvas/Questions/Question1")->interactable);
    ASSERT_TRUE(Question(0));
    EXPECT_TRUE(Question(0)->stars[0]->activeSelf());
    EXPECT_FALSE(Question(0)->stars[1]->activeSelf());
}

TEST_F(ShadowCubeSceneTest, TurningLeftFromTheFirstFaceShowsTheLast) {
    Open(0);
    cube->Press_At(-0.5f);
    cube->Release_At(0.5f);  // a swipe to the right turns the cube left
    // The shown index changes at the release, from 0 round to 3, while the cube itself is still on
    // its way. canRotate is checked only after the wait, when the angle has reached -90.
    EXPECT_EQ(game->faceIndexShowen, 3);
    driver.Frames(3);
    const int16_t stars = game->starsOwned;
    Tap();
    EXPECT_EQ(game->starsOwned, stars) << "a tap while the cube turns does nothing";
    driver.Seconds(1.2f);
    EXPECT_NEAR(cube->Angle(), -90, 1e-3);
    EXPECT_TRUE(cube->canRotate);
    EXPECT_TRUE(game->cubeSidesImgs[3]->gameObject()->activeSelf());
    EXPECT_FALSE(game->cubeSidesImgs[0]->gameObject()->activeSelf());
}

TEST_F(ShadowCubeSceneTest, OpeningWhilePausedLeavesTheFrameAndShrinksTheOthersAtOnce) {
    GameObject::FindObjectOfType<Game_110_Game_Over_Manager>()->PauseBtn();
    Game_110_Question* second = Question(1);
    // The question is opened directly, not through Open, whose wait of three seconds is meant for
    // a running clock.
    Question(0)->Generate_Question();
    driver.Frames(1);
    EXPECT_EQ(second->transform()->localScale(), Vector3::zero());
    // This size is taken one frame after the opening and compared three frames later, so any
    // growth under the pause would show. The full size may be reached only after the resume.
    const Vector3 paused = cube->transform()->localScale();
    driver.Frames(3);
    EXPECT_EQ(cube->transform()->localScale(), paused) << "the clock stands still";
    GameObject::FindObjectOfType<Game_110_Game_Over_Manager>()->ResumeBtn();
    driver.Seconds(3);
    EXPECT_EQ(cube->transform()->localScale(), game->cubeStartLocaleScale);
}

}  // namespace
}  // namespace rubo
