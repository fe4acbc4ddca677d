/*
 * Plays the picture puzzle on its real bundle by dragging patches with queued pointer input. The
 * helpers find a right or wrong patch by comparing its set with the manager's chunksToBeElimnated,
 * drop it on the picture and count the holes left. The tests then read the stars, the static state
 * of Game_Over_Manager and the stored result. Every test opens the item first, and the helpers
 * need the play scene to be open.
 */
#include "minigames/framework/game_over_manager.h"
#include "minigames/missing_pieces/missing_pieces_game.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

class MissingPiecesSceneTest : public rubo_test::BundleSceneTest {
protected:
    Game_000310_Game_Manager* Game() {
        return GameObject::FindObjectOfType<Game_000310_Game_Manager>();
    }
    // The transform's position is used directly as a screen point, which is what the pointer queue
    // takes.
    static Vector2 ScreenPoint(GameObject* go) {
        const Vector3 p = go->transform()->position();
        return {p.x, p.y};
    }
    // A finger's drag from `from` to `to` (screen points), in steps.
    void Drag(Vector2 from, Vector2 to) {
        // The press gets a frame of its own before the finger moves. Ten even steps follow, the
        // last landing exactly on `to`, and two frames after the release let the drop be handled.
        Input::QueuePointerMove(from);
        Input::QueuePointerDown(from);
        driver.Frame();
        for (int i = 1; i <= 10; ++i) {
            Input::QueuePointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / 10));
            driver.Frame();
        }
        Input::QueuePointerUp(to);
        driver.Frames(2);
    }
    GameObject* Patch(bool right) {
        // The inner comparison tells whether this patch is the answer, the outer one whether that
        // is the kind asked for. The first match is returned, or null when there is none.
        for (Game_000310_PuzzlSet* set : Game()->generatedPuzzleSets)
            if ((set->missingChunksIndexes == Game()->chunksToBeElimnated) == right)
                return set->gameObject();
        return nullptr;
    }
    void DropOnPicture(bool right) {
        GameObject* patch = Patch(right);
        ASSERT_TRUE(patch);
        Drag(ScreenPoint(patch), ScreenPoint(GameObject::Find("Canvas/Board/Picture")));
    }
    int Holes() {
        int n = 0;
        Transform* picture = GameObject::Find("Canvas/Board/Picture")->transform();
        // Only children named with the "Hole_" prefix count, so other objects under the picture do
        // not disturb the number.
        for (int i = 0; i < static_cast<int>(picture->childCount()); ++i)
            if (picture->GetChild(i)->gameObject()->name().rfind("Hole_", 0) == 0) ++n;
        return n;
    }
};

TEST_F(MissingPiecesSceneTest, TwoWrongDropsThenTheRightOneGiveOneStar) {
    auto bundle = StartItem("game_000310");
    ASSERT_TRUE(bundle);
    ASSERT_TRUE(OpenGamePlay(true, 0, "000310_2_MainGame"));
    driver.Frames(2);
    ASSERT_EQ(Holes(), 1) << "level 0 removes one piece";
    EXPECT_EQ(Game()->generatedPuzzleSets.size(), 3u);
    EXPECT_TRUE(GameObject::Find("Canvas/Board/HintHand")) << "the hint hand at level 0";

    // A drop far from the picture costs nothing and the patch goes back.
    GameObject* wrong = Patch(false);
    const Vector2 home = wrong->GetComponent<RectTransform>()->anchoredPosition;
    Drag(ScreenPoint(wrong), ScreenPoint(wrong) + Vector2{0, 30});
    EXPECT_EQ(Game()->starsOwned, 3);
    EXPECT_EQ(wrong->GetComponent<RectTransform>()->anchoredPosition.x, home.x);

    DropOnPicture(false);
    DropOnPicture(false);
    // Two wrong drops take the stars from 3 to 1, and the level is still open for the right patch.
    EXPECT_EQ(Game()->starsOwned, 1);
    EXPECT_FALSE(Game_Over_Manager::isOver);
    DropOnPicture(true);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    EXPECT_EQ(Holes(), 0) << "the picture is whole";
    EXPECT_FALSE(GameObject::Find("Canvas/Board/HintHand"));
    driver.Seconds(3);
    // The stored result is the number of stars left at the win, not a plain mark that the level
    // was won.
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000310_0"), 1);
    bundle->Unload(false);
}

TEST_F(MissingPiecesSceneTest, AfterAWinNextBuildsTheNextLevelWithItsHoles) {
    auto bundle = StartItem("game_000310");
    ASSERT_TRUE(bundle);
    ASSERT_TRUE(OpenGamePlay(true, 0, "000310_2_MainGame"));
    driver.Frames(2);
    DropOnPicture(true);
    driver.Seconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000310_0"), 3);
    ButtonAt("Canvas/LevelCompletePanel/Card/NextBtn")->Press();
    // levelIndex is static and can change before the new scene is ready, so another second passes
    // before the manager is looked up again.
    ASSERT_TRUE(driver.Until([] { return Game_Over_Manager::levelIndex == 1; }, 60));
    driver.Seconds(1);
    ASSERT_TRUE(Game());
    EXPECT_EQ(Holes(), 2) << "level 1 removes two pieces, with the last win's flags still set";
    bundle->Unload(false);
}

TEST_F(MissingPiecesSceneTest, TheRightPiecesInAnotherOrderAreAWrongPatch) {
    // A result for level 0 is stored before the item starts, as if that level had been played.
    PlayerPrefs::SetInt("game_data_level000310_0", 3);
    auto bundle = StartItem("game_000310");
    ASSERT_TRUE(bundle);
    ASSERT_TRUE(OpenGamePlay(true, 1, "000310_2_MainGame"));
    driver.Frames(2);
    const auto holes = *Missing_Pieces_Rules::Parse_Set(Game()->chunksToBeElimnated);
    ASSERT_EQ(holes.size(), 2u);
    GameObject* patch = Patch(false);
    ASSERT_TRUE(patch);
    // Turns a wrong patch into the right pieces in reverse, for example "12-6-" where the answer
    // is "6-12-". Sets are compared as text, so this one is no match and the drop costs a star.
    patch->GetComponent<Game_000310_PuzzlSet>()->missingChunksIndexes =
        Missing_Pieces_Rules::Set_String({holes[1], holes[0]});
    Drag(ScreenPoint(patch), ScreenPoint(GameObject::Find("Canvas/Board/Picture")));
    EXPECT_EQ(Game()->starsOwned, 2);
    EXPECT_FALSE(Game_Over_Manager::isOver);
    bundle->Unload(false);
}

TEST_F(MissingPiecesSceneTest, AtTheLastLevelAllNineInnerPiecesAreMissing) {
    // Gives all nine levels a result before the item opens, so the last one, index 8, is reached
    // without playing the others.
    for (int level = 0; level < 9; ++level)
        PlayerPrefs::SetInt("game_data_level000310_" + std::to_string(level), 3);
    auto bundle = StartItem("game_000310");
    ASSERT_TRUE(bundle);
    ASSERT_TRUE(OpenGamePlay(true, 8, "000310_2_MainGame"));
    driver.Frames(2);
    EXPECT_EQ(Holes(), 9);
    // The missing pieces are drawn at random, but nine out of nine leaves a single sorted set, so
    // the exact text can be expected without a seed.
    EXPECT_EQ(Game()->chunksToBeElimnated, "6-7-8-11-12-13-16-17-18-");
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo
