/*
 * Plays the painter through its real bundle, from the menu to the board, and judges the result by
 * the pixels of the board's picture and the state of its manager. A test opens the menu or a level
 * first, then taps buttons and queues pointer input. Input takes effect only as the driver steps
 * frames, so each queued move is followed by at least one frame before anything is read. World
 * positions are turned into screen points for the finger and into picture pixels for the checks,
 * so both sides of a test speak in world units.
 */
#include <gtest/gtest.h>

#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/game_results.h"
#include "minigames/painter/painter_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

class PainterSceneTest : public rubo_test::BundleSceneTest {
protected:
    void Menu() {
        bundle = StartItem("game_000580");
        ASSERT_TRUE(bundle);
    }
    // From the menu: play, the level's button, the board.
    void Play(int level) {
        Menu();
        Tap("Canvas/PlayBtn");
        // The level panel gets half a second to open before one of its buttons is tapped.
        driver.Seconds(0.5f);
        Tap("Canvas/LevelSelectPanel/Card/Levels/Level" + std::to_string(level));
        ASSERT_TRUE(driver.Until(
            [] { return SceneManager::GetActiveScene().name() == "000580_2_MainGame"; }, 60));
        // The new scene runs a few frames before its manager is looked up and its board used.
        driver.Frames(3);
        game = GameObject::FindObjectOfType<Painter_Manager>();
        ASSERT_TRUE(game);
    }
    void TearDown() override {
        // The bundle is null when the item never started. It is unloaded before the base class
        // takes its own part down.
        if (bundle) bundle->Unload(false);
        BundleSceneTest::TearDown();
    }
    static Vector2 Screen(Vector2 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // The world's origin falls on the centre of the picture. With 100 pixels per unit and a
    // picture 800 wide, for instance, x = 1 becomes pixel 500.
    Vector2 ToPixel(Vector2 world) const {
        return {world.x * game->boardPixelsPerUnit + game->boardPicture->width() / 2.0f,
                world.y * game->boardPixelsPerUnit + game->boardPicture->height() / 2.0f};
    }
    Color32 PixelAt(Vector2 world) const {
        const Vector2 p = ToPixel(world);
        // The cast drops the fraction, so the point must lie inside the picture for the pixel to
        // mean anything.
        return game->boardPicture->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // A finger stroke in the world from `a` to `b`, released at `b` after `hold` frames there.
    void Stroke(Vector2 a, Vector2 b, int hold = 0) {
        // The move is queued before the press so that the stroke begins at `a` and not where the
        // pointer was left.
        Input::QueuePointerMove(Screen(a));
        Input::QueuePointerDown(Screen(a));
        driver.Frame();
        // Eight equal steps with a frame each make the finger travel instead of jump. From (-2, 0)
        // to (2, 0) each step covers 0.5 units, and the last one lands on `b`.
        for (int i = 1; i <= 8; ++i) {
            Input::QueuePointerMove(Screen(Vector2::Lerp(a, b, i / 8.0f)));
            driver.Frame();
        }
        driver.Frames(hold);
        Input::QueuePointerUp(Screen(b));
        driver.Frame();
    }
    std::shared_ptr<AssetBundle> bundle;
    // Set by Play and not owned here. It belongs to the loaded scene, so a test that reloads the
    // board must look it up again.
    Painter_Manager* game = nullptr;
};

// A fresh install: the first opening of the menu opens every level with three stars and marks
// the painter finished for the map with its rating.
TEST_F(PainterSceneTest, TheMenuOfAFreshInstallOpensEveryLevelAndFinishesTheNode) {
    Menu();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PlayerPrefs::GetInt(Game_Results::StarsKey("000580", i)), 3);
    // The list of finished nodes holds the node's id followed by a dash. A second marking would
    // lengthen it, which is what the check after reopening the menu looks for.
    EXPECT_EQ(PlayerPrefs::GetString(Constants::LEVEL_REACHED, ""), "000580-");
    EXPECT_EQ(PlayerPrefs::GetInt("000580stars", 0), 3);
    Tap("Canvas/PlayBtn");
    driver.Seconds(0.5f);
    EXPECT_TRUE(GameObject::Find("Canvas/LevelSelectPanel/Card/Levels/Level3/Number"))
        << "level 3 is open at the first opening";
    // The item is closed and started again with the stored values kept, so this second opening is
    // no longer a fresh install.
    bundle->Unload(false);
    Menu();
    EXPECT_EQ(PlayerPrefs::GetString(Constants::LEVEL_REACHED, ""), "000580-") << "marked once";
}

// In the double mirror one finger stroke draws five trails, at the stroke and its mirrors about
// both world axes; released, they are painted into the board and go.
TEST_F(PainterSceneTest, ADoubleMirrorStrokeDrawsFiveTrailsThenJoinsTheBoard) {
    Play(3);
    EXPECT_TRUE(game->dashedLineVertical->activeSelf());
    EXPECT_TRUE(game->dashedLineHorizontal->activeSelf());
    const Vector2 a{1.5f, 1}, b{3, 2};
    Input::QueuePointerMove(Screen(a));
    Input::QueuePointerDown(Screen(a));
    driver.Frame();
    Input::QueuePointerMove(Screen(b));
    driver.Frames(2);
    const auto strokes = game->Current_Strokes();
    // The count is asserted, not just expected, because the loop below indexes the five expected
    // positions with it.
    ASSERT_EQ(strokes.size(), 5u);
    // The order matches the rule for level 3: the stroke twice, then x negated, y negated and
    // both. For b = (3, 2) the mirrors are (-3, 2), (3, -2) and (-3, -2).
    const Vector2 expected[] = {b, b, {-b.x, b.y}, {b.x, -b.y}, {-b.x, -b.y}};
    for (size_t i = 0; i < strokes.size(); ++i) {
        const Vector3 at = strokes[i]->transform()->position();
        // The small tolerance absorbs the trip from world to screen and back.
        EXPECT_NEAR(at.x, expected[i].x, 0.02f) << i;
        EXPECT_NEAR(at.y, expected[i].y, 0.02f) << i;
    }
    Input::QueuePointerUp(Screen(b));
    driver.Frames(2);
    EXPECT_EQ(game->pointsContainer->transform()->childCount(), 0);
    const Color32 paper = Color32::FromColor(game->paperColor);
    for (Vector2 w : {b, Vector2{-b.x, b.y}, Vector2{b.x, -b.y}, Vector2{-b.x, -b.y}})
        EXPECT_NE(PixelAt(w), paper) << w.x << " " << w.y;
    // The stroke runs from (1.5, 1) to (3, 2) and its mirrors stay as far from the axes, so the
    // centre must still be bare paper.
    EXPECT_EQ(PixelAt({0, 0}), paper);
}

// The vertical guide goes with the left-right mirror and the horizontal one with the up-down
// mirror, each adding one trail to the stroke.
TEST_F(PainterSceneTest, EachLevelMirrorsAsItsGuidesShow) {
    struct Case {
        int level;
        bool vertical, horizontal;
        size_t trails;
    };
    for (const Case& c :
         {Case{0, false, false, 1}, Case{1, true, false, 2}, Case{2, false, true, 2}}) {
        SCOPED_TRACE(c.level);
        Play(c.level);
        EXPECT_EQ(game->dashedLineVertical->activeSelf(), c.vertical);
        EXPECT_EQ(game->dashedLineHorizontal->activeSelf(), c.horizontal);
        Input::QueuePointerMove(Screen({1, 1}));
        Input::QueuePointerDown(Screen({1, 1}));
        driver.Frames(2);
        // Counted while the finger is still down, since the release paints the trails into the
        // board and removes them.
        EXPECT_EQ(game->Current_Strokes().size(), c.trails);
        Input::QueuePointerUp(Screen({1, 1}));
        driver.Frames(2);
        // The next pass starts the item again through the menu, so this one is unloaded first.
        bundle->Unload(false);
    }
}

// The eraser paints the paper over a stroke; a pen after the eraser takes a new random colour,
// a pen after a pen keeps it; the eraser is never the pen at start.
TEST_F(PainterSceneTest, PensColoursAndTheEraser) {
    Play(0);
    ASSERT_TRUE(game->currentPen);
    EXPECT_TRUE(game->currentPen->isPen);
    // Choosing a colour by hand gives the ink a known value to compare with.
    Tap("Canvas/Board/Palette/Color0");
    Tap("Canvas/Board/Pens/Pen2");
    Stroke({-2, 0}, {2, 0});
    const Color32 ink = PixelAt({0, 0});
    EXPECT_EQ(ink, Color32::FromColor(game->colorBtns[0]->Get_Color()));
    Tap("Canvas/Board/Pens/Pen0");
    EXPECT_EQ(game->currentColorBtn.get(), game->colorBtns[0].get()) << "pen to pen";

    Tap("Canvas/Board/Pens/Eraser");
    EXPECT_FALSE(game->isPenSelected);
    // Shorter than the inked stroke on the same line: x = 0 is erased, while x = -1.8 lies beyond
    // the eraser's reach and keeps its ink.
    Stroke({-1, 0}, {1, 0});
    EXPECT_EQ(PixelAt({0, 0}), Color32::FromColor(game->paperColor));
    EXPECT_EQ(PixelAt({-1.8f, 0}), ink) << "only under the eraser";

    bool changed = false;
    // The new colour is random and may be colour 0 again, so up to ten tries are allowed. Each
    // starts by going back to colour 0, so a different button at the end can only come from the
    // change of pens.
    for (int i = 0; i < 10 && !changed; ++i) {
        Tap("Canvas/Board/Palette/Color0");
        Tap("Canvas/Board/Pens/Eraser");
        Tap("Canvas/Board/Pens/Pen1");
        EXPECT_TRUE(game->isPenSelected);
        changed = game->currentColorBtn.get() != game->colorBtns[0].get();
    }
    EXPECT_TRUE(changed) << "a pen after the eraser draws a new colour";
}

TEST_F(PainterSceneTest, ANewBoardIsBehindItsConfirmation) {
    Play(0);
    Stroke({-2, 1}, {2, 1});
    const Color32 paper = Color32::FromColor(game->paperColor);
    // Makes sure there is ink to lose; otherwise the checks after No and Yes would prove nothing.
    ASSERT_NE(PixelAt({0, 1}), paper);
    Tap("Canvas/NewBoardBtn");
    driver.Seconds(0.5f);
    ASSERT_TRUE(GameObject::Find("Canvas/Confirmation/AreYouSurePanel"));
    Tap("Canvas/Confirmation/AreYouSurePanel/Card/NoBtn");
    driver.Seconds(0.5f);
    EXPECT_FALSE(GameObject::Find("Canvas/Confirmation/AreYouSurePanel"));
    EXPECT_NE(PixelAt({0, 1}), paper);
    Tap("Canvas/NewBoardBtn");
    driver.Seconds(0.5f);
    Tap("Canvas/Confirmation/AreYouSurePanel/Card/YesBtn");
    // The reference turns false once the old manager is destroyed. Waiting for that as well as for
    // a manager to be found keeps the old board from being taken for the new one.
    Ref<Painter_Manager> old(game);
    ASSERT_TRUE(driver.Until(
        [&] { return !old && GameObject::FindObjectOfType<Painter_Manager>() != nullptr; }, 60));
    driver.Frames(3);
    // The old pointer is dead after the reload, and PixelAt reads the picture through `game`.
    game = GameObject::FindObjectOfType<Painter_Manager>();
    ASSERT_TRUE(game);
    EXPECT_EQ(PixelAt({0, 1}), paper);
}

}  // namespace
}  // namespace rubo
