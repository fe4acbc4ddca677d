/*
 * Plays the drawing choice in its real scenes, from the menu's level grid through the cards to the
 * result panel. The fixture starts the item from its bundle, and its helpers press buttons by
 * path, enter a level and find a right or wrong card. The tests then let game time pass, because
 * picks count only after the cards have been drawn, and read the outcome from the cards, the
 * static star count and PlayerPrefs.
 */
#include "minigames/drawing_choice/game_160_game_manager.h"
#include "minigames/drawing_choice/game_160_menu.h"
#include "minigames/drawing_choice/game_160_sugg.h"
#include "minigames/framework/per_game_result_managers.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/time.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

// Starts the item for each test and keeps its bundle until TearDown; the helpers expect the menu
// scene to be showing first.
class DrawingChoiceSceneTest : public rubo_test::BundleSceneTest {
protected:
    std::shared_ptr<AssetBundle> bundle;

    void SetUp() override {
        BundleSceneTest::SetUp();
        bundle = StartItem("game_000550");
        ASSERT_TRUE(bundle);
    }
    void TearDown() override {
        // The bundle is null when SetUp failed its assertion, and TearDown still runs then.
        if (bundle) bundle->Unload(false);
        // The time scale is global, so a value left by one test would change how the next one
        // runs.
        Time::SetTimeScale(1);
        BundleSceneTest::TearDown();
    }
    void Press(const std::string& path) {
        Button* b = ButtonAt(path);
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Frames(2);
    }
    Game_160_Game_Manager* Game() { return GameObject::FindObjectOfType<Game_160_Game_Manager>(); }
    // Goes from the menu to a playable level; the level must already be open in the grid, or the
    // play scene is not reached.
    void Play(int level) {
        Press("Canvas/StartBtn");
        Press("Canvas/Levels/Level" + std::to_string(level));
        ASSERT_TRUE(driver.Until(
            [] { return SceneManager::GetActiveScene().name() == Game_160_LevelBtn::PLAY_SCENE; },
            60));
        driver.Frames(2);
        // The panel is closed only if it is found, so levels that start without it work too.
        if (GameObject::Find("Canvas/HowToPlayPanel")) Press("Canvas/HowToPlayPanel/Card/CloseBtn");
    }
    Game_160_Sugg* Card(bool right, int skip = 0) {
        // skip goes down only on cards of the wanted kind, because the && stops at the first
        // mismatch. Card(false, 1) passes over one wrong card and returns the second; null means
        // too few matched.
        for (auto& card : Game()->suggestions)
            if (card->isRightAnswer == right && skip-- == 0) return card.get();
        return nullptr;
    }
};

TEST_F(DrawingChoiceSceneTest, TheMenuOpensTheGridWithOnlyTheFirstLevelOpen) {
    Press("Canvas/StartBtn");
    EXPECT_TRUE(GameObject::Find("Canvas/Levels"));
    EXPECT_FALSE(GameObject::Find("Canvas/StartBtn")) << "hidden with the grid";
    EXPECT_TRUE(ButtonAt("Canvas/Levels/Level0")->interactable);
    EXPECT_FALSE(ButtonAt("Canvas/Levels/Level1")->interactable);
    Press("Canvas/LevelsBackBtn");
    EXPECT_FALSE(GameObject::Find("Canvas/Levels"));
    EXPECT_TRUE(GameObject::Find("Canvas/StartBtn"));
}

TEST_F(DrawingChoiceSceneTest, TwoWrongPicksThenTheRightOneWinWithOneStar) {
    Play(0);
    Game_160_Game_Manager* game = Game();
    ASSERT_TRUE(game);
    // The wrong cards show other drawings, each once.
    const std::string own = "drawing_cat";
    std::set<std::string> shown;
    for (auto& card : game->suggestions) {
        const std::string name = card->artImg->gameObject()->name();
        EXPECT_EQ(name == own, card->isRightAnswer) << name;
        shown.insert(name);
    }
    // The set drops repeated names, so equal sizes mean that no two cards show the same drawing.
    EXPECT_EQ(shown.size(), game->suggestions.size());

    // Picks before the last card is drawn do nothing.
    Card(false)->Select_My_Draw();
    driver.Seconds(2);
    Card(false)->Select_My_Draw();
    Card(true)->Select_My_Draw();
    EXPECT_EQ(Game_160_Sugg::starsOwned, 3);
    EXPECT_FALSE(game->Is_Picked());
    // With the 2 seconds above this makes 5, enough for the last card to be finished and picking
    // to open.
    driver.Seconds(3);
    ASSERT_TRUE(game->canSelectDraw);
    for (auto& card : game->suggestions) EXPECT_EQ(card->artImg->fillAmount, 1) << "drawn";

    // Two different wrong cards take the stars from 3 to 1, and the right pick that follows keeps
    // that 1.
    Card(false, 0)->Select_My_Draw();
    Card(false, 1)->Select_My_Draw();
    EXPECT_EQ(Game_160_Sugg::starsOwned, 1);
    Card(true)->Select_My_Draw();
    driver.Seconds(0.5f);
    Card(false)->Select_My_Draw();  // while the right card colours itself in
    EXPECT_EQ(Game_160_Sugg::starsOwned, 1);
    driver.Seconds(3);
    // The win is stored under two keys, and both must hold the single star.
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000550_0", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("000550_0", -1), 1);
    EXPECT_TRUE(Card(true)->answerTxt->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Card(true)->artImgColored->color.a, 1) << "coloured in";
    EXPECT_EQ(GameObject::FindObjectOfType<Game_160_Game_Over_Manager>()->starsScaledCount, 1);
}

TEST_F(DrawingChoiceSceneTest, NextAfterTheLastLevelFinishesTheGame) {
    // Stars for levels 0 to 4 are stored before the grid is opened, so level 5 can be entered
    // without playing the others.
    for (int level = 0; level < 5; ++level) {
        PlayerPrefs::SetInt("000550_" + std::to_string(level), 2);
        PlayerPrefs::SetInt("game_data_level000550_" + std::to_string(level), 2);
    }
    Play(5);
    driver.Seconds(5);
    // Picked with no mistake, so the last level adds 3 stars to the 2 stored for each of the five
    // before it.
    Card(true)->Select_My_Draw();
    driver.Seconds(4);
    Press("Canvas/GameOverPanel/Container/NextBtn");
    EXPECT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == Constants::SCENE_MAIN_MENU; }, 60));
    EXPECT_EQ(PlayerPrefs::GetString(Constants::LEVEL_REACHED, ""), "000550-");
    EXPECT_EQ(PlayerPrefs::GetInt("000550stars", 0), 3) << "two stars a level before the last";
}

}  // namespace
}  // namespace rubo
