// The face challenge: its rules as tables, and its real bundle played stage by stage.
#include "minigames/elements/connect_dots.h"
#include "minigames/elements/words_completer.h"
#include "minigames/elements/words_completer_rules.h"
#include "minigames/face_challenge/face_challenge_rules.h"
#include "minigames/face_challenge/game_000440_game_manager.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/quiz_activities/slide_answer_activity.h"
#include "platform/engine/input.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

namespace Rules = Face_Challenge_Rules;

// Shares are judged against the whole time passed as the second argument. The lower band owns each
// edge: with 100 in all, 50.5 left still earns three stars but exactly 50 earns two, and exactly
// 25 earns one. A sliver such as 0.5 still gives a star.
TEST(FaceChallengeRules, StarsByTheTimeLeftOfOneHundred) {
    const std::pair<float, int> cases[] = {{100, 3}, {60, 3}, {50.5f, 3}, {50, 2},
                                           {30, 2},  {25, 1}, {20, 1},    {0.5f, 1}};
    for (auto [left, stars] : cases) EXPECT_EQ(Rules::Stars_For(left, 100), stars) << left;
}

// The argument is the fraction of time left, not seconds. As with the stars, the edge belongs to
// the later colour: 0.5 already gives index 1 and 0.25 gives index 2.
TEST(FaceChallengeRules, ClockColourAtOneHalfAndOneQuarter) {
    const std::pair<float, int> cases[] = {{1, 0},     {0.51f, 0}, {0.5f, 1},
                                           {0.26f, 1}, {0.25f, 2}, {0, 2}};
    for (auto [f, colour] : cases) EXPECT_EQ(Rules::Clock_Colour_Index(f), colour) << f;
}

TEST(FaceChallengeRules, AColourChangeEndsWithinItsTolerance) {
    const Color target{0.5f, 0.5f, 0.5f, 1};
    // A channel off by 0.002 counts as arrived, one off by 0.01 does not.
    EXPECT_TRUE(Rules::Colour_Reached({0.502f, 0.499f, 0.5f, 1}, target));
    EXPECT_FALSE(Rules::Colour_Reached({0.51f, 0.5f, 0.5f, 1}, target));
    // The frame-by-frame approach of the game reaches it in a bounded number of frames.
    Color c{1, 0.9f, 0.2f, 1};
    int frames = 0;
    // A Lerp by a fixed share never lands exactly on its target, hence the tolerance. Here t is
    // 5/60, so each frame keeps 11/12 of the gap: red starts 0.5 away and is within 0.002 after
    // about 64 frames. The cap of 10000 turns an endless approach into a failed test instead of a
    // hang.
    while (!Rules::Colour_Reached(c, target) && frames < 10000) {
        const float t = 1.0f / 60 * 5;
        c = {Mathf::Lerp(c.r, target.r, t), Mathf::Lerp(c.g, target.g, t),
             Mathf::Lerp(c.b, target.b, t), 1};
        ++frames;
    }
    EXPECT_LT(frames, 200);
}

TEST(FaceChallengeRules, PackTable) {
    // The last three fields of a row are the drawing's layers: three dots, one dot, and "-" for a
    // layer with none.
    const std::string dots = " | 0,3 2,0 0,-3 | 0,0 | -";
    struct Case {
        const char* what;
        std::string line;
        bool ok;
    };
    // Each bad row breaks one rule of a row that would otherwise parse. Places count from 0, so 3
    // is already past a word of three letters, and empty layers may stand only at the end.
    const Case cases[] = {
        {"a pack", "وجه | child | 0 | +a,b" + dots, true},
        {"two empty places", "عين | eyes | 0-2 | a,+b,c" + dots, true},
        {"an empty place past the word", "وجه | child | 3 | +a,b" + dots, false},
        {"no right eyebrows", "وجه | child | 0 | a,b" + dots, false},
        {"two right eyebrows", "وجه | child | 0 | +a,+b" + dots, false},
        {"a picture that is no entry name", "وجه | ../x | 0 | +a,b" + dots, false},
        {"a dot that is no point", "وجه | child | 0 | +a,b | 0,3 x,0 | - | -", false},
        {"an empty first layer", "وجه | child | 0 | +a,b | - | 0,0 | -", false},
        {"an empty layer before dots", "وجه | child | 0 | +a,b | 0,3 1,1 | - | 0,0", false},
        {"a field missing", "وجه | child | 0 | +a,b | 0,3 1,1 | -", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Rules::Parse_Packs(c.line).has_value(), c.ok) << c.what;
    auto packs = Rules::Parse_Packs("عين | eyes | 0-2 | a,+b" + dots);
    ASSERT_TRUE(packs);
    // The dash separates single places and is no range: "0-2" empties the first and third letters
    // and leaves the second filled.
    EXPECT_EQ((*packs)[0].emptyPlaces, (std::vector<int>{0, 2}));
    EXPECT_TRUE((*packs)[0].eyebrows[1].isRightAnswer);
    EXPECT_EQ((*packs)[0].dots[0].size(), 3u);
    EXPECT_EQ((*packs)[0].dots[1][0], (Vector2{0, 0}));
    EXPECT_TRUE((*packs)[0].dots[2].empty());
}

// Loads the real bundle and plays stages through the game's own objects. The answers come from the
// pack parsed here out of the same table, so the helpers stay right when the table's words or
// eyebrows change.
class FaceChallengeSceneTest : public rubo_test::BundleSceneTest {
protected:
    Game_000440_GameManager* game = nullptr;
    Face_Pack pack;

    void StartLevel(int level) {
        auto bundle = StartItem("game_000440");
        ASSERT_TRUE(bundle);
        for (const auto& [entry, text] : Item("game_000440").texts)
            if (entry == "Levels/levels.txt")
                pack = Rules::Parse_Packs(text)->at(static_cast<size_t>(level));
        // Set before the scene loads, so that the level is already chosen when its manager starts.
        // It must be the index used for the pack above, or the helpers would answer for another
        // level.
        Game_Over_Manager::isLevel = true;
        Game_Over_Manager::levelIndex = level;
        ASSERT_TRUE(SceneManager::LoadScene(bundle->GetAllScenePaths().at(1)));
        // Three frames cost about 0.05 of the clock, which is why the first test expects a value
        // between 99.9 and 100.
        driver.Frames(3);
        game = GameObject::FindObjectOfType<Game_000440_GameManager>();
        ASSERT_TRUE(game);
    }
    void Complete_Word() {
        const auto letters = Words_Completer_Rules::Letters_Of(pack.word);
        auto places = pack.emptyPlaces;
        std::sort(places.begin(), places.end());
        for (int p : places)
            for (auto& tile : game->wordsCompleteMan->filledLetters)
                if (tile && tile->isPressable && tile->myLetter &&
                    tile->myLetter->text == letters[static_cast<size_t>(p)]) {
                    // One tile is pressed per empty place, then the search stops. Without the
                    // break, a letter lying twice on the tray would be pressed twice for one
                    // place.
                    game->wordsCompleteMan->Fill_Word(tile.get());
                    break;
                }
        driver.Frames(2);
    }
    // Drops option k into the eyebrows' place as a drag would end there.
    void Drop_Eyebrows(size_t k) {
        auto* master = game->sliderGameMaster.get();
        GameObject* option = master->transform()->Find("Option" + std::to_string(k))->gameObject();
        auto* o = option->GetComponent<SlideAnswer_Game_Suggestion>();
        const Vector3 area = master->dropAreaTransform->localPosition();
        o->Move_To({area.x, area.y});
        // The snap handler is called by hand after the move, so no pointer events are needed.
        master->Snap_Drop_Area_Behaviour(*o);
        driver.Frames(2);
    }
    // The parser refuses a row without exactly one right pair, so the 0 at the end is no real
    // answer for a parsed pack.
    size_t Right_Eyebrows() const {
        for (size_t k = 0; k < pack.eyebrows.size(); ++k)
            if (pack.eyebrows[k].isRightAnswer) return k;
        return 0;
    }
    // Losing opens the same panel, so the win is told by its next button and not by the panel.
    bool Won() const {
        GameObject* won = GameObject::Find("Canvas/LevelCompletePanel/Card/NextBtn");
        return won && won->activeInHierarchy();
    }
};

TEST_F(FaceChallengeSceneTest, ThreeStagesOnOneClockAndAWrongEyebrowCostsNothing) {
    StartLevel(0);
    EXPECT_EQ(game->currentLevelIndex, 0);
    EXPECT_LT(game->remainingTime, 100) << "the clock started";
    EXPECT_GT(game->remainingTime, 99.9f);
    Complete_Word();
    driver.Seconds(1.2f);
    ASSERT_EQ(game->currentLevelIndex, 1) << "the word moves on after a second";

    const size_t wrong = Right_Eyebrows() == 0 ? 1 : 0;
    const float before = game->remainingTime;
    Drop_Eyebrows(wrong);
    EXPECT_EQ(game->currentLevelIndex, 1);
    EXPECT_FALSE(game->sliderGameMaster->isFilled) << "the wrong pair went back home";
    driver.Seconds(0.4f);
    const Color flash = game->Background();
    EXPECT_GT(flash.r, flash.g) << "the wrong colour";
    // The 0.4 seconds and the two frames run by the drop are all that may be missing. The
    // tolerance of 0.05 would show up a penalty of even a tenth of a second.
    EXPECT_NEAR(game->remainingTime, before - 0.4f - 2.0f / 60, 0.05f) << "no time taken away";
    driver.Seconds(2);
    EXPECT_TRUE(Rules::Colour_Reached(game->Background(), game->cameraColors[1]));

    Drop_Eyebrows(Right_Eyebrows());
    driver.Seconds(1.2f);
    ASSERT_EQ(game->currentLevelIndex, 2);
    auto* dots = game->connectDotsMan.get();
    ASSERT_TRUE(dots && dots->arrow);
    // About five seconds have been played by now, so close to 95 should remain.
    EXPECT_GT(game->remainingTime, 90) << "the clock ran through the stage changes";
}

TEST_F(FaceChallengeSceneTest, StarsByTheTimeLeftWhenTheDrawingIsDone) {
    const std::pair<float, int> cases[] = {{60, 3}, {30, 2}, {20, 1}};
    for (auto [left, stars] : cases) {
        SCOPED_TRACE(left);
        // The cases run from three stars down to one, so a better result left by an earlier pass
        // could hide a lower one.
        PlayerPrefs::DeleteAll();
        StartLevel(0);
        game->remainingTime = left;
        // Jumps to the drawing, stage 2, and marks it as done, so the time left alone decides the
        // stars. The few frames before the win is noticed do not matter, as no case lies on an
        // edge.
        game->currentLevelIndex = 2;
        game->connectDotsMan->isWin = true;
        driver.Seconds(2);
        EXPECT_TRUE(Won());
        EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000440_0", 0), stars);
        AssetBundle::UnloadAllAssetBundles(false);
    }
}

TEST_F(FaceChallengeSceneTest, TheClockLosesAtZeroButNeverAfterTheDrawingIsDone) {
    StartLevel(0);
    game->remainingTime = 1;
    driver.Seconds(1.2f);
    EXPECT_TRUE(game->IsLost());
    EXPECT_FALSE(Won());
    GameObject* lost = GameObject::Find("Canvas/LevelCompletePanel/Card/LoseTxt");
    EXPECT_TRUE(lost && lost->activeInHierarchy());

    AssetBundle::UnloadAllAssetBundles(false);
    StartLevel(0);
    // The three seconds played below are twice the time left, so a clock still running would reach
    // zero and lose.
    game->remainingTime = 1.5f;
    game->currentLevelIndex = 2;
    game->connectDotsMan->isWin = true;
    driver.Seconds(3);
    EXPECT_FALSE(game->IsLost()) << "the clock stopped with the drawing";
    EXPECT_TRUE(Won());
}

}  // namespace
}  // namespace rubo
