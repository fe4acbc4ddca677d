/*
 * Checks the engine repair at two depths: its rules and animator names as plain function calls,
 * then the play scene on the real bundle, driven by button presses. The scene tests share a
 * fixture that walks from the item's first scene through the menus into level 0 and finds the game
 * manager there, so StartPlay has to succeed before anything touches `game`. A tap presses the
 * button and runs one frame, so a check right after it sees the start of a fix, not its end; the
 * tests wait for isAnimationPlaying to drop before they expect the next tap to count.
 */
#include "minigames/engine_repair/engine_repair_rules.h"
#include "minigames/engine_repair/game_000170_game_manager.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

using Rules = Engine_Repair_Rules;

TEST(EngineRepairRules, EachToolFitsOnlyItsOwnPlaces) {
    // Places 0..6, and two numbers that are no place.
    const int places[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7};
    struct Case {
        int tool;
        // The mark at index i answers for places[i], so marks sit one to the right of the place
        // numbers: in ".XX......" the X marks at indexes 1 and 2 mean places 0 and 1. Each string
        // needs nine marks, one per entry of `places`, because the loop indexes it unchecked.
        const char* fits;  // one mark per entry of `places`
    };
    const Case cases[] = {
        {Rules::HAMMER, ".XX......"},
        {Rules::SCREWDRIVER, "...XXX..."},
        {Rules::WRENCH, "......XX."},
        {Rules::NO_TOOL, "........."},
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < std::size(places); ++i)
            EXPECT_EQ(Rules::Tool_Fits(c.tool, places[i]), c.fits[i] == 'X')
                << "tool " << c.tool << " place " << places[i];
}

TEST(EngineRepairRules, StatesAndBoolsByNumber) {
    // 7 and -1 lie just past either end of the places 0 to 6, so the lookup is checked outside its
    // range too.
    const std::pair<int, const char*> states[] = {{0, "Nail_Hitting_0"},
                                                  {1, "Nail_Hitting_1"},
                                                  {2, "Vis0_Entering"},
                                                  {3, "Vis1_Entering"},
                                                  {4, "Vis2_Entering"},
                                                  {5, "Crew0_Entering"},
                                                  {6, "Crew1_Entering"},
                                                  {7, ""},
                                                  {-1, ""}};
    for (auto [place, state] : states)
        EXPECT_EQ(Game_000170_GameManager::Get_Animation_Name(place), state) << place;
    EXPECT_EQ(Rules::Lit_Bool_Of_Tool(Rules::WRENCH), "isCrewsLightening");
    EXPECT_EQ(Rules::Lit_Bool_Of_Tool(Rules::HAMMER), "isNailsLightening");
    EXPECT_EQ(Rules::Lit_Bool_Of_Tool(Rules::SCREWDRIVER), "isVisLightening");
}

// Holds what the scene tests look into. `game` is found in the play scene and not owned, so it is
// good only while that scene is loaded; the winning test stops using it once Next has left for the
// map.
class EngineRepairSceneTest : public rubo_test::BundleSceneTest {
protected:
    // A missing button fails the test but returns from this function only; the caller carries on
    // with its next line unless it checks for fatal failures.
    void Tap(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Frame();
    }
    // Call it inside ASSERT_NO_FATAL_FAILURE: a failed assert in here merely returns, and the test
    // would go on with `game` still null.
    void StartPlay() {
        // Stored before the item starts, so the value is already there when its first scene opens.
        PlayerPrefs::SetInt(Constants::DLC_IS_OPEN_FROM_MAP, 1);
        bundle = StartItem("game_000170");
        ASSERT_TRUE(bundle);
        Tap("Canvas/PlayBtn");
        driver.Seconds(0.5f);
        Tap("Canvas/ChoiceModePanel/Card/LevelsBtn");
        driver.Seconds(0.5f);
        Tap("Canvas/LevelSelectPanel/Card/Levels/Level0");
        ASSERT_TRUE(driver.Until(
            [] { return SceneManager::GetActiveScene().name() == "000170_2_MainGame"; }, 60));
        driver.Frames(2);
        game = GameObject::FindObjectOfType<Game_000170_GameManager>();
        ASSERT_TRUE(game);
    }
    void TearDown() override {
        // The bundle is empty when a test failed before the item was opened, hence the check.
        if (bundle) bundle->Unload(false);
        BundleSceneTest::TearDown();
    }
    // An absent object counts as not shown, just like an inactive one, so a false result does not
    // tell the two apart.
    static bool Shown(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    std::shared_ptr<AssetBundle> bundle;
    Game_000170_GameManager* game = nullptr;
};

// Fixes all seven places tool by tool up to the win. The counter rises when a place is tapped, not
// when its animation ends: it already reads 1 while the first nail is still being hit.
TEST_F(EngineRepairSceneTest, ToolsFixTheirPlacesOneAtATimeAndTheSeventhWins) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    const std::string tools = "Canvas/Board/Tools/";
    const std::string engine = "Canvas/Board/Engine/";
    Animator* anim = game->engineAnimator.get();
    ASSERT_TRUE(anim);

    // The hammer lights the nails only; on a screw it does nothing.
    Tap(tools + "HammerBtn");
    EXPECT_TRUE(anim->GetBool("isNailsLightening"));
    EXPECT_FALSE(anim->GetBool("isVisLightening"));
    EXPECT_FALSE(anim->GetBool("isCrewsLightening"));
    Tap(engine + "Place2");
    EXPECT_FALSE(game->isAnimationPlaying);
    EXPECT_TRUE(Shown(engine + "Place2"));
    EXPECT_EQ(game->fixedStuffCounter, 0);

    // While a nail is hit, neither a tool choice nor a second place is taken.
    Tap(engine + "Place0");
    EXPECT_TRUE(game->isAnimationPlaying);
    EXPECT_TRUE(game->pieces[0]->isFixed);
    EXPECT_FALSE(Shown(engine + "Place0"));
    Tap(tools + "ScrewdriverBtn");
    // The hammer is still chosen, so Place1 would fit it; only the running fix can be the reason
    // the next tap is refused.
    EXPECT_EQ(game->clickedToolIndex, Rules::HAMMER);
    Tap(engine + "Place1");
    EXPECT_EQ(game->fixedStuffCounter, 1) << "a place tapped during a fix is ignored";
    EXPECT_TRUE(Shown(engine + "Place1"));
    EXPECT_TRUE(driver.Until([&] { return !game->isAnimationPlaying; }, 120));

    // The second nail takes the hammer's button away.
    EXPECT_TRUE(Shown(tools + "HammerBtn"));
    Tap(engine + "Place1");
    // Checked before the wait, so the button has to go with the tap on the last nail, while that
    // fix is still playing.
    EXPECT_FALSE(Shown(tools + "HammerBtn"));
    EXPECT_TRUE(driver.Until([&] { return !game->isAnimationPlaying; }, 120));

    // Two nails are done; three places and two more bring the counter to 7.
    const std::pair<const char*, std::vector<int>> rest[] = {{"ScrewdriverBtn", {2, 3, 4}},
                                                             {"WrenchBtn", {5, 6}}};
    for (const auto& [tool, places] : rest) {
        Tap(tools + tool);
        for (int p : places) {
            // Asked before each tap, so the game must still be open with six places fixed and may
            // end only on the seventh.
            EXPECT_FALSE(Game_Over_Manager::isOver) << "place " << p;
            Tap(engine + "Place" + std::to_string(p));
            EXPECT_TRUE(driver.Until([&] { return !game->isAnimationPlaying; }, 120));
        }
        EXPECT_FALSE(Shown(tools + tool));
    }
    EXPECT_EQ(game->fixedStuffCounter, 7);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    EXPECT_FALSE(Shown(engine + "Smoke"));
    Game_Over_Manager* m = GameObject::FindObjectOfType<Game_Over_Manager>();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isReachedLastLevel);
    driver.Seconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000170_0"), 3);
    EXPECT_EQ(m->starsScaledCount, 3);

    // Next leaves for the map with the game finished.
    Tap("Canvas/LevelCompletePanel/Card/NextBtn");
    EXPECT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == Constants::SCENE_MAP_SCENE; }, 120));
    // Looks for the entry anywhere in the stored string, so other entries around it do not matter.
    EXPECT_NE(PlayerPrefs::GetString(Constants::LEVEL_REACHED).find("000170-"), std::string::npos);
    EXPECT_EQ(PlayerPrefs::GetInt("000170stars"), 3);
}

TEST_F(EngineRepairSceneTest, AFixedPieceWearsItsOwnColourWhileItsToolIsLit) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    Tap("Canvas/Board/Tools/HammerBtn");
    Tap("Canvas/Board/Engine/Place0");
    // Outlasts the fix, so the colours are compared on a piece at rest.
    driver.Seconds(1.2f);
    for (int frame = 0; frame < 20; ++frame) {
        driver.Frame();
        // Must hold in each of the 20 frames: a changing glow could match the piece's own colour
        // in a single one.
        EXPECT_EQ(game->pieces[0]->myMesh->color, game->pieces[0]->initCol) << frame;
    }
    // One differing frame is enough here, as a glow may pass through the nail's own colour.
    // Without this half the test would also pass if nothing glowed at all.
    bool litSeen = false;
    for (int frame = 0; frame < 20; ++frame) {
        driver.Frame();
        litSeen = litSeen || !(game->pieces[1]->myMesh->color == game->pieces[1]->initCol);
    }
    EXPECT_TRUE(litSeen) << "the loose nail glows while the hammer is chosen";
}

}  // namespace
}  // namespace rubo
