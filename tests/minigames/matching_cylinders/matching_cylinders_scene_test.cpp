// The matching cylinders on their real bundle: a stopped cylinder turns its chosen half to the
// front, a second press lets it spin again, a pair is checked once however the buttons are
// pressed meanwhile, the first level is won with stars by the wrong attempts, and the infinite
// mode scores 110 then 120 and ends at the fourth wrong attempt.
#include <cmath>

#include "minigames/framework/game_over_manager.h"
#include "minigames/matching_cylinders/game_000130_game_manager.h"
#include "platform/engine/audio/audio_backend.h"
#include "platform/engine/time.h"
#include "support/bundle_scene_test.h"
#include "support/scene_objects.h"

using namespace engine;

namespace rubo {
namespace {

class MatchingCylindersSceneTest : public rubo_test::BundleSceneTest {
protected:
    void SetUp() override {
        BundleSceneTest::SetUp();
        Random::InitState(3);
    }
    std::shared_ptr<AssetBundle> Play(int level) {
        auto bundle = StartItem("game_000130");
        if (!bundle) return nullptr;
        Game_Over_Manager::isLevel = level >= 0;
        Game_Over_Manager::levelIndex = std::max(0, level);
        EXPECT_TRUE(SceneManager::LoadScene(bundle->GetAllScenePaths().at(1)));
        driver.Seconds(0.5f);
        game = GameObject::FindObjectOfType<Game_000130_GameManager>();
        EXPECT_TRUE(game);
        return bundle;
    }
    void Press(const char* button) {
        Button* b = ButtonAt(std::string("Canvas/Board/") + button);
        ASSERT_TRUE(b) << button;
        b->Press();
        driver.Frame();
    }
    // Stops the upper cylinder, then the lower one once its nearest half does (or does not)
    // complete the upper one's, and waits for the check to end.
    void Pair(bool matching) {
        Press("UpperStopBtn");
        ASSERT_TRUE(driver.Until(
            [&] {
                return (game->closestUpperSlot->myIndex == game->closesLowerSlot->myIndex) ==
                       matching;
            },
            60 * 40));
        EXPECT_EQ(rubo_test::Obj("Canvas/Board/MatchGlow")->activeSelf(), matching);
        Press("LowerStopBtn");
        EXPECT_TRUE(game->Is_Checking());
        ASSERT_TRUE(driver.Until([&] { return !game->Is_Checking(); }, 60 * 5));
        driver.Frame();
    }
    Game_000130_GameManager* game = nullptr;
};

TEST_F(MatchingCylindersSceneTest, AStoppedCylinderTurnsItsHalfToTheFrontAndASecondPressFreesIt) {
    auto bundle = Play(0);
    ASSERT_TRUE(bundle);
    EXPECT_FLOAT_EQ(game->rotSpeed, 20);
    EXPECT_EQ(game->difficultyLength, 2);
    Press("UpperStopBtn");
    EXPECT_FALSE(game->canFixUpperRotation);
    ASSERT_TRUE(driver.Until([&] { return !game->autoRotateUpper; }, 60 * 10));
    const Vector3 front = game->closestUpperSlot->transform()->position();
    EXPECT_LT(std::fabs(front.x), 0.15f) << "the chosen half faces the viewer";
    EXPECT_LT(front.z, 0);
    driver.Seconds(1);
    EXPECT_NEAR(game->closestUpperSlot->transform()->position().x, front.x, 1e-4f);
    Press("UpperStopBtn");
    EXPECT_TRUE(game->canFixUpperRotation);
    driver.Seconds(0.5f);
    EXPECT_GT(std::fabs(game->closestUpperSlot->transform()->position().x - front.x), 0.05f);
    bundle->Unload(false);
}

TEST_F(MatchingCylindersSceneTest, AStopDuringTheCheckIsIgnoredSoAPairCountsOnce) {
    auto bundle = Play(0);
    ASSERT_TRUE(bundle);
    Press("UpperStopBtn");
    ASSERT_TRUE(driver.Until(
        [&] { return game->closestUpperSlot->myIndex != game->closesLowerSlot->myIndex; },
        60 * 40));
    Press("LowerStopBtn");
    Press("LowerStopBtn");
    Press("UpperStopBtn");
    Press("LowerStopBtn");
    ASSERT_TRUE(driver.Until([&] { return !game->Is_Checking(); }, 60 * 5));
    EXPECT_EQ(game->wrongAttempLength, 2);
    EXPECT_TRUE(game->canFixUpperRotation && game->canFixLowerRotation) << "both spin again";
    bundle->Unload(false);
}

TEST_F(MatchingCylindersSceneTest, TheFirstLevelIsWonByTwoPairsWithStarsByTheWrongAttempts) {
    struct Case {
        int wrong;
        int stars;
    };
    for (const Case c : {Case{0, 3}, Case{1, 2}, Case{3, 1}, Case{4, 1}}) {
        SCOPED_TRACE(c.wrong);
        PlayerPrefs::DeleteAll();
        auto bundle = Play(0);
        ASSERT_TRUE(bundle);
        for (int i = 0; i < c.wrong; ++i) Pair(false);
        EXPECT_FALSE(Game_Over_Manager::isOver) << "a level goes on after wrong attempts";
        Pair(true);
        EXPECT_EQ(game->rightChoicesCount, 1);
        EXPECT_FALSE(Game_Over_Manager::isOver);
        Pair(true);
        EXPECT_TRUE(Game_Over_Manager::isOver);
        driver.Seconds(2);
        EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000130_0"), c.stars);
        bundle->Unload(false);
    }
}

TEST_F(MatchingCylindersSceneTest, TheInfiniteModeScoresSpeedsUpAndEndsAtTheFourthWrongAttempt) {
    auto bundle = Play(-1);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(game->difficultyLength, 3);
    EXPECT_TRUE(rubo_test::Obj("Canvas/Board/ScoreBoard")->activeSelf());
    Pair(true);
    EXPECT_EQ(game->score, 110);
    Pair(true);
    EXPECT_EQ(game->score, 230);
    EXPECT_NEAR(Time::timeScale(), 1.1f, 1e-4f);
    EXPECT_EQ(game->difficultyLength, 5);
    for (int i = 0; i < 3; ++i) Pair(false);
    EXPECT_FALSE(Game_Over_Manager::isOver);
    Pair(false);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    driver.Seconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore_000130"), 230);
    bundle->Unload(false);
}

// The pair's sound follows the effects switch like every other sound of the game.
TEST_F(MatchingCylindersSceneTest, ThePairsSoundFollowsTheEffectsSwitch) {
    for (bool effectsOn : {true, false}) {
        SCOPED_TRACE(effectsOn);
        Game_Over_Manager::sfxOn = effectsOn;
        auto bundle = Play(0);
        ASSERT_TRUE(bundle);
        Press("UpperStopBtn");
        ASSERT_TRUE(driver.Until(
            [&] { return game->closestUpperSlot->myIndex == game->closesLowerSlot->myIndex; },
            60 * 40));
        Press("LowerStopBtn");
        // The frame that shows the whole element starts its sound, or nothing.
        size_t before = 0;
        ASSERT_TRUE(driver.Until([&] {
            if (game->resultedImg->gameObject()->activeSelf()) return true;
            before = AudioBackend::Current().voiceCount();
            return false;
        }));
        EXPECT_EQ(AudioBackend::Current().voiceCount(), before + (effectsOn ? 1 : 0));
        bundle->Unload(false);
    }
    Game_Over_Manager::sfxOn = true;
}

}  // namespace
}  // namespace rubo
