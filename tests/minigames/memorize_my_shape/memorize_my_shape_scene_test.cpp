#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/game_results.h"
#include "minigames/memorize_my_shape/memorize_my_shape_game_manager.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

using Manager = Memorize_My_Shape_Game_Manager;
using Element = Memorize_My_Shape_Element;

class MemorizeMyShapeSceneTest : public rubo_test::BundleSceneTest {
protected:
    // From a fresh store: the menu, its play button, the how-to-play panel closed.
    void Play() {
        bundle = StartItem("game_000570");
        ASSERT_TRUE(bundle);
        Tap("Canvas/PlayBtn");
        ASSERT_TRUE(driver.Until(
            [] { return SceneManager::GetActiveScene().name() == "000570_2_MainGame"; }, 60));
        driver.Frames(3);
        game = GameObject::FindObjectOfType<Manager>();
        ASSERT_TRUE(game);
        EXPECT_FALSE(Game_Over_Manager::isLevel);
        ASSERT_TRUE(GameObject::Find("Canvas/HowToPlayPanel")->activeInHierarchy());
        Tap("Canvas/HowToPlayPanel/Card/CloseBtn");
        driver.Seconds(0.5f);
    }
    void TearDown() override {
        if (bundle) bundle->Unload(false);
        BundleSceneTest::TearDown();
    }
    std::vector<Element*> Turn() {
        return game->elementsSpawnLocation->GetComponentsInChildren<Element>();
    }
    static Shape_Id IdOf(const Element* e) { return {e->groupIndex, e->myIndex}; }
    // Taps a shape of the turn never picked before and waits for the next turn.
    void PickANewShape() {
        for (Element* e : Turn())
            if (!game->Is_Shape_Saved(IdOf(e))) {
                Tap("Canvas/Board/Grid/" + e->gameObject()->name());
                driver.Seconds(Manager::WAVE_IN_SECONDS + Manager::WAVE_OUT_SECONDS + 0.1f);
                return;
            }
        ADD_FAILURE() << "no new shape in the turn";
    }
    std::shared_ptr<AssetBundle> bundle;
    Manager* game = nullptr;
};

TEST_F(MemorizeMyShapeSceneTest, OpeningTheMenuMarksTheGameFinishedOnce) {
    bundle = StartItem("game_000570");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(PlayerPrefs::GetString(Constants::LEVEL_REACHED, ""), "000570-");
    EXPECT_EQ(PlayerPrefs::GetInt("000570stars", 0), 3);
    bundle->Unload(false);
    bundle = StartItem("game_000570");
    EXPECT_EQ(PlayerPrefs::GetString(Constants::LEVEL_REACHED, ""), "000570-");
}

// The first turn holds four new shapes; the second three new ones and the one picked; picking
// that one again ends the run: every pick is shown, the repeated shape wrong twice, and 5 s later
// the score of the one right pick.
TEST_F(MemorizeMyShapeSceneTest, ARepeatedPickEndsTheRunWithTwoWrongMarks) {
    Play();
    auto first = Turn();
    ASSERT_EQ(first.size(), 4u);
    for (size_t i = 0; i < first.size(); ++i)
        for (size_t j = i + 1; j < first.size(); ++j) EXPECT_NE(IdOf(first[i]), IdOf(first[j]));
    const Shape_Id picked = IdOf(first[2]);
    Tap("Canvas/Board/Grid/" + first[2]->gameObject()->name());
    Tap("Canvas/Board/Grid/" + first[1]->gameObject()->name());  // ignored: the wave is coming
    EXPECT_EQ(game->selectedElements.size(), 1u);
    driver.Seconds(Manager::WAVE_IN_SECONDS + Manager::WAVE_OUT_SECONDS + 0.1f);
    EXPECT_EQ(TextOf("Canvas/Hud/Score"), "100");

    auto second = Turn();
    ASSERT_EQ(second.size(), 4u);
    Element* again = nullptr;
    int fresh = 0;
    for (Element* e : second) {
        if (IdOf(e) == picked)
            again = e;
        else if (!game->Is_Shape_Saved(IdOf(e)))
            ++fresh;
    }
    ASSERT_TRUE(again);
    EXPECT_EQ(fresh, 3);
    Tap("Canvas/Board/Grid/" + again->gameObject()->name());
    driver.Seconds(1.5f);
    EXPECT_FALSE(game->elementsSpawnLocation->activeInHierarchy());
    auto shown = game->finalElementsSpawnLocation->GetComponentsInChildren<Element>();
    ASSERT_EQ(shown.size(), 2u);
    for (Element* e : shown) {
        ASSERT_TRUE(e->wrongImg && e->rightImg);
        EXPECT_TRUE(e->wrongImg->activeSelf());
        EXPECT_FALSE(e->rightImg->activeSelf());
    }
    EXPECT_FALSE(Game_Over_Manager::isOver) << "the end display stands for 5 s";
    driver.Seconds(Manager::END_DISPLAY_SECONDS);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    EXPECT_TRUE(GameObject::Find("Canvas/ScorePanel")->activeInHierarchy());
    driver.Seconds(3);
    EXPECT_EQ(TextOf("Canvas/ScorePanel/Card/ScoreValue"), "100");
    EXPECT_EQ(Game_Results::BestScore("000570"), 100);
}

// With the bundle's 30 shapes, the 25th right pick ends the run at 2500 without another turn.
TEST_F(MemorizeMyShapeSceneTest, ThirtyShapesEndTheRunAt2500) {
    Play();
    ASSERT_EQ(game->totalSahpesCount, 30);
    for (int i = 0; i < 25 && !Game_Over_Manager::isOver; ++i) {
        SCOPED_TRACE(i);
        const size_t expected = i < 5 ? 4 : i < 10 ? 6 : 8;
        ASSERT_EQ(Turn().size(), expected);
        PickANewShape();
    }
    EXPECT_EQ(game->solvedPatterns, 25);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    EXPECT_TRUE(Turn().empty());
    driver.Seconds(3);
    EXPECT_EQ(TextOf("Canvas/ScorePanel/Card/ScoreValue"), "2500");
}

}  // namespace
}  // namespace rubo
