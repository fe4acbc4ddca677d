/*
 * Checks letter tracing at two levels. The rule tests call Draw_Letter_Game_Rules directly with
 * small tables and pictures: winning and stars, the colours of the dots, the start of the stroke
 * and the letter table. The scene tests open the bundle "game_000320", choose a letter in the
 * menu, drag a finger over the dots in screen coordinates and read the manager's counters and the
 * stored stars. A scene test has to call StartItem before StartLetter, and lifting the finger
 * matters, because it opens the second stage.
 */
#include <algorithm>

#include "minigames/framework/per_game_result_managers.h"
#include "minigames/letter_tracing/draw_letter_game.h"
#include "minigames/letter_tracing/letter_tracing_rules.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

using Rules = Draw_Letter_Game_Rules;

TEST(LetterTracingRules, TenDotsStarTable) {
    struct Case {
        int wrong;
        Rules::Outcome outcome;
        int stars;
    };
    // With ten dots, 0 to 2 errors give three stars, 3 to 5 give two and 6 to 9 give one, and both
    // ends of each band are tried. The last row has all ten dots touched and still loses, so the
    // errors are weighed before the win.
    const Case cases[] = {{0, Rules::Outcome::Won, 3},  {2, Rules::Outcome::Won, 3},
                          {3, Rules::Outcome::Won, 2},  {5, Rules::Outcome::Won, 2},
                          {6, Rules::Outcome::Won, 1},  {9, Rules::Outcome::Won, 1},
                          {10, Rules::Outcome::Lost, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::Evaluate(10, 10, c.wrong), c.outcome) << c.wrong;
        // Stars are asked for only after a win; a lost game has none to compare.
        if (c.outcome == Rules::Outcome::Won) {
            EXPECT_EQ(Rules::Stars_For(c.wrong, 10), c.stars);
        }
    }
    // As many errors as right dots lose at once, even with most dots still to touch.
    EXPECT_EQ(Rules::Evaluate(1, 10, 10), Rules::Outcome::Lost);
    // Nine errors against ten right dots is one short of losing, and nine dots touched is one
    // short of winning.
    EXPECT_EQ(Rules::Evaluate(9, 10, 9), Rules::Outcome::Playing);
}

TEST(LetterTracingRules, PictureColoursAreComparedExactly) {
    Texture2D picture(3, 2);
    picture.SetPixel32(0, 1, {0, 0, 0, 255});    // first stage
    picture.SetPixel32(0, 0, {0, 0, 0, 255});    // first stage, found first in its column
    picture.SetPixel32(1, 0, {0, 0, 255, 255});  // second stage
    picture.SetPixel32(1, 1, {255, 0, 0, 255});  // wrong spot
    picture.SetPixel32(2, 0, {1, 0, 0, 255});    // almost black: empty
    picture.SetPixel32(2, 1, {0, 0, 0, 254});    // black not quite opaque: empty
    auto dots = Rules::Scan_Letter_Picture(picture);
    ASSERT_TRUE(dots);
    // The picture is read column by column with y rising, so (0, 0) comes before (0, 1) although
    // it was painted second.
    EXPECT_EQ(dots->firstStage, (std::vector<Vector2>{{0, 0}, {0, 1}}));
    EXPECT_EQ(dots->secondStage, (std::vector<Vector2>{{1, 0}}));
    EXPECT_EQ(dots->wrongSpots, (std::vector<Vector2>{{1, 1}}));

    Texture2D crowded(16, 16, {0, 0, 0, 255});  // 256 right dots: more than the counters hold
    EXPECT_FALSE(Rules::Scan_Letter_Picture(crowded));
}

// The first stroke starts at its top-right dot and heads along the dots that follow it.
TEST(LetterTracingRules, TheFirstStrokeStartsTopRightAndHeadsAlongTheDots) {
    using V = engine::Vector2;
    struct Case {
        const char* what;
        std::vector<V> dots;
        V start, direction;
    };
    const Case cases[] = {
        {"a standing stroke (alef) is written downward",
         {{5, 2}, {5, 3}, {5, 4}, {5, 5}},
         {5, 5},
         {0, -1}},
        {"a lying stroke is written from the right",
         {{2, 4}, {3, 4}, {4, 4}, {5, 4}},
         {5, 4},
         {-1, 0}},
        {"one dot", {{7, 7}}, {7, 7}, {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The start is the top-right dot with y pointing up: the standing stroke begins at (5, 5)
        // and goes down, the lying one at (5, 4) and goes left. A single dot has no neighbour to
        // head for and falls back to downward.
        const auto start = Draw_Letter_Game_Rules::First_Stroke_Start(c.dots);
        ASSERT_TRUE(start);
        EXPECT_EQ(start->at.x, c.start.x);
        EXPECT_EQ(start->at.y, c.start.y);
        EXPECT_NEAR(start->direction.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(start->direction.y, c.direction.y, 1e-5f);
    }
    // Without dots there is no start, and the result is empty rather than a made-up place.
    EXPECT_FALSE(Draw_Letter_Game_Rules::First_Stroke_Start({}));

    Letter_Picture_Dots letter;
    letter.firstStage = {{5, 5}};
    letter.secondStage = {{9, 5}};
    // The nearest dot of either stage counts. (5, 6) is 1 away from (5, 5) and about 4.1 from (9,
    // 5); (9, 2) is 3 away from (9, 5) and 5 from (5, 5).
    EXPECT_FLOAT_EQ(Draw_Letter_Game_Rules::Distance_To_Path({5, 6}, letter), 1);
    EXPECT_FLOAT_EQ(Draw_Letter_Game_Rules::Distance_To_Path({9, 2}, letter), 3)
        << "the second stage's places count before its dots exist";
}

TEST(LetterTracingRules, LetterTable) {
    struct Case {
        const char* name;
        const char* text;
        size_t letters;  // 0: refused
    };
    // The good table also has a comment, a blank line, spaces round the fields and a Windows line
    // end, none of which may add or spoil a letter. The name must be fit for a file name because
    // it becomes part of the sound files' names.
    const Case cases[] = {
        {"two letters and a comment", "# n|l|w\nalif|ا|أرنب\n\nba | ب | بطة \r\n", 2},
        {"empty", "# nothing\n", 0},
        {"two fields", "alif|ا\n", 0},
        {"four fields", "alif|ا|أرنب|x\n", 0},
        {"a name that is no file name", "../x|ا|أرنب\n", 0},
        {"no word", "alif|ا|\n", 0},
    };
    for (const auto& c : cases) {
        auto letters = Rules::Parse_Letters(c.text);
        // A refused table and one with no letters both count as 0 here.
        EXPECT_EQ(letters ? letters->size() : 0u, c.letters) << c.name;
    }
}

class LetterTracingSceneTest : public rubo_test::BundleSceneTest {
protected:
    // Looks the manager up afresh on every call, since a scene change replaces it; the result is
    // null outside the tracing scene.
    Draw_Letter_Game_Game_Manager* Game() {
        return GameObject::FindObjectOfType<Draw_Letter_Game_Game_Manager>();
    }
    // Needs the level menu to be open. The two frames after the scene change give the manager time
    // to lay out its dots before a test looks for them.
    void StartLetter(int n) {
        Button* b = ButtonAt("Canvas/Levels/Level" + std::to_string(n));
        ASSERT_TRUE(b);
        b->Press();
        ASSERT_TRUE(driver.Until(
            [] {
                return SceneManager::GetActiveScene().name() == "Draw_Letter_Game_02_Main_Scene";
            },
            60));
        driver.Frames(2);
    }
    // The live dots of one kind.
    std::vector<Draw_Letter_Game_Game_Dot*> Dots(bool right, bool firstStage) {
        std::vector<Draw_Letter_Game_Game_Dot*> found;
        // Wrong spots belong to no stage, so firstStage is ignored when right is false.
        for (auto* d : GameObject::FindObjectsOfType<Draw_Letter_Game_Game_Dot>())
            if (d->isRightDot == right && (!right || d->isFirstLevel == firstStage))
                found.push_back(d);
        return found;
    }
    static Vector2 ScreenOf(Draw_Letter_Game_Game_Dot* d) {
        Vector3 s = Camera::main()->WorldToScreenPoint(d->transform()->position());
        return {s.x, s.y};
    }
    // Drags the finger over the dots, a few frames on each, and lifts it.
    void Trace(const std::vector<Draw_Letter_Game_Game_Dot*>& dots) {
        ASSERT_FALSE(dots.empty());
        // The press lands on the first dot, so the drag starts on the letter. The dots have to
        // outlive their own touch, since the last one is asked for its place again when the finger
        // lifts.
        Input::QueuePointerDown(ScreenOf(dots.front()));
        driver.Frames(3);
        for (auto* d : dots) {
            Input::QueuePointerMove(ScreenOf(d));
            driver.Frames(3);
        }
        Input::QueuePointerUp(ScreenOf(dots.back()));
        driver.Frames(2);
    }
};

TEST_F(LetterTracingSceneTest, TracingBothStagesWinsThreeStarsAndShowsTheLetter) {
    auto bundle = StartItem("game_000320");
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(ButtonAt("Canvas/Levels/Level0")->interactable) << "level 0 is always open";
    EXPECT_FALSE(ButtonAt("Canvas/Levels/Level1")->interactable);
    StartLetter(0);
    Draw_Letter_Game_Game_Manager* game = Game();
    ASSERT_TRUE(game);
    // Only the first stage has dots at the start; the second stage is known as a list of places
    // until the finger is lifted with the first one complete.
    const auto first = Dots(true, true);
    EXPECT_EQ(first.size(), game->firstLevelPointsTotalCount);
    EXPECT_FALSE(game->secondLevelPointsPos.empty());
    EXPECT_TRUE(Dots(true, false).empty()) << "no second-stage dot before the lift";

    // A press on the sound switch above the letter touches nothing.
    Input::QueuePointerDown({360, 647});
    driver.Frames(3);
    EXPECT_TRUE(game->createdTouchsPointsList.empty());
    Input::QueuePointerUp({360, 647});
    driver.Frames(2);
    EXPECT_FALSE(Draw_Letter_Game_Over_Manager::sfxOn) << "the switch took the press";

    // Resting on one dot counts it once.
    Input::QueuePointerDown(ScreenOf(first.front()));
    driver.Frames(20);
    // Twenty frames of contact give one point, so a touch is counted per dot and not per frame.
    EXPECT_EQ(game->rightScoreCount, 1);
    Input::QueuePointerUp(ScreenOf(first.front()));
    driver.Frames(2);

    // The list still includes the dot touched above. The total must come out as the number of
    // dots, which shows that a second visit adds nothing.
    Trace(first);
    EXPECT_EQ(game->rightScoreCount, first.size());
    EXPECT_EQ(game->wrongScoreCount, 0);
    const auto second = Dots(true, false);
    EXPECT_EQ(second.size(), game->secondLevelPointsPos.size()) << "the lift opens stage 2";
    EXPECT_FLOAT_EQ(second.front()->transform()->localScale().x,
                    game->pointPrefab.root()->transform()->localScale().x * 1.5f)
        << "larger dots";

    Trace(second);
    EXPECT_FALSE(game->isStillPlaying);
    EXPECT_TRUE(log.Contains("You Win 3 Stars!"));
    EXPECT_TRUE(game->alphabets[0]->activeSelf()) << "the finished letter shows";
    // The stars and the panel come a little after the win, so they are read after a wait. The
    // default of -1 tells a missing result from a stored one.
    driver.Seconds(2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000320_0", -1), 3);
    EXPECT_TRUE(GameObject::Find("Canvas/GameOverPanel")->activeSelf());
    bundle->Unload(false);
}

TEST_F(LetterTracingSceneTest, AsManyWrongSpotsAsRightDotsLoseAtOnce) {
    auto bundle = StartItem("game_000320");
    ASSERT_TRUE(bundle);
    StartLetter(0);
    Draw_Letter_Game_Game_Manager* game = Game();
    const auto wrong = Dots(false, false);
    ASSERT_GE(wrong.size(), game->rightDotsCount) << "the picture has enough wrong spots";
    // The dots are reported straight to the manager, with no finger involved. With ten right dots
    // this loop makes nine errors and the game goes on; the tenth, just below, ends it.
    for (int i = 0; i + 1 < game->rightDotsCount; ++i) game->Dot_Touched(*wrong[i]);
    EXPECT_TRUE(game->isStillPlaying);
    game->Dot_Touched(*wrong[game->rightDotsCount - 1]);
    EXPECT_FALSE(game->isStillPlaying);
    driver.Seconds(1);
    EXPECT_TRUE(GameObject::Find("Canvas/GameOverPanel/Container/LoseTxt")->activeSelf());
    // A loss stores nothing, so the key must be missing altogether and not merely hold 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("game_data_level000320_0"));
    bundle->Unload(false);
}

// A child scribbling over the whole picture touches every dot but goes off the letter most of
// the way: it earns no star. The ring and the arrow show the start until the first right dot,
// and the finger leaves ink.
TEST_F(LetterTracingSceneTest, AScribbleOverThePictureEarnsNoStar) {
    auto bundle = StartItem("game_000320");
    ASSERT_TRUE(bundle);
    StartLetter(0);
    Draw_Letter_Game_Game_Manager* game = Game();
    EXPECT_TRUE(GameObject::Find("StartMarker"));
    EXPECT_TRUE(GameObject::Find("StartArrow"));
    const auto first = Dots(true, true);
    ASSERT_FALSE(first.empty());
    // Zigzags from edge to edge of the picture, row after row.
    Camera* cam = Camera::main();
    // Turns a place in the picture, in its own dot coordinates, into screen pixels by way of the
    // manager's transform, so the path fits however the picture is placed.
    auto screen = [&](float x, float y) {
        const Vector3 p = cam->WorldToScreenPoint(game->transform()->TransformPoint({x, y, 0}));
        return Vector2{p.x, p.y};
    };
    Input::QueuePointerDown(ScreenOf(first.front()));
    driver.Frames(2);
    ASSERT_TRUE(game->createdTouchPoint) << "the finger is on the board";
    // Every second row is drawn, from 31 down to 1. Rows 31, 27 and so on run from right to left
    // and the others from left to right, so each row starts on the side where the last one ended
    // and the finger makes no jump across the picture.
    for (int row = 31; row >= 0 && game->isStillPlaying; row -= 2)
        for (int x = 0; x <= 31; x += 1) {
            Input::QueuePointerMove(screen(row % 4 == 3 ? 31.0f - x : x, row));
            driver.Frame();
        }
    Input::QueuePointerUp(screen(0, 0));
    driver.Frames(2);
    EXPECT_FALSE(game->isStillPlaying);
    EXPECT_FALSE(GameObject::Find("StartMarker")) << "gone with the first right dot";
    EXPECT_GE(game->wrongScoreCount, game->rightDotsCount) << "lost";
    // Part of the errors must come from straying off the letter, not just from the wrong spots in
    // the picture.
    EXPECT_GT(game->offPathErrors, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("game_data_level000320_0"));
    driver.Seconds(1);
    EXPECT_TRUE(GameObject::Find("Canvas/GameOverPanel/Container/LoseTxt")->activeSelf());
    EXPECT_FALSE(GameObject::FindObjectsOfType<LineRenderer>().empty()) << "the ink stays";
    bundle->Unload(false);
}

TEST_F(LetterTracingSceneTest, NextAfterTheLastLetterStartsTheFirstAgain) {
    // One star on letter 26 is enough to open letter 27. It is stored before the menu is opened,
    // so the menu's buttons can take it into account.
    PlayerPrefs::SetInt("game_data_level000320_26", 1);
    auto bundle = StartItem("game_000320");
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(ButtonAt("Canvas/Levels/Level27")->interactable) << "opened by the letter below";
    StartLetter(27);
    ASSERT_EQ(Draw_Letter_Game_Game_Manager::levelIndex, 27);
    GameObject::FindObjectOfType<Draw_Letter_Game_Over_Manager>()->NextLevel();
    driver.Frames(3);
    // Index 27 is the last letter, so Next wraps to 0 and stays in the tracing scene instead of
    // going on to 28.
    EXPECT_EQ(Draw_Letter_Game_Game_Manager::levelIndex, 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Draw_Letter_Game_02_Main_Scene");
    bundle->Unload(false);
}

// Each letter's scene plays that letter's name and word, from the bundle.
TEST_F(LetterTracingSceneTest, EveryLetterSaysItsNameAndWord) {
    auto bundle = StartItem("game_000320");
    ASSERT_TRUE(bundle);
    const auto letters =
        Draw_Letter_Game_Rules::Parse_Letters(*bundle->LoadText("Levels/letters.txt"));
    ASSERT_TRUE(letters);
    for (size_t i = 0; i < letters->size(); ++i) {
        SCOPED_TRACE((*letters)[i].name);
        // The index is static and is set before the load, so the scene starts with this letter
        // without a trip through the menu.
        Draw_Letter_Game_Game_Manager::levelIndex = static_cast<uint8_t>(i);
        ASSERT_TRUE(SceneManager::LoadScene("Draw_Letter_Game_02_Main_Scene"));
        driver.Frames(2);
        auto* game = GameObject::FindObjectOfType<Draw_Letter_Game_Game_Manager>();
        ASSERT_TRUE(game);
        ASSERT_EQ(game->alphabetsClips.size(), letters->size());
        ASSERT_TRUE(game->alphabetsClips[i] && game->wordsClips[i]);
        // Clips are compared by name at the letter's own index, so both lists must keep the order
        // of the table.
        EXPECT_EQ(game->alphabetsClips[i]->name(), "Sounds/letter_" + (*letters)[i].name + ".ogg");
        EXPECT_EQ(game->wordsClips[i]->name(), "Sounds/word_" + (*letters)[i].name + ".ogg");
    }
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo
