/*
 * Plays the picture-choice quiz in its real scene: an item's bundle is started, the choice buttons
 * are pressed, and the labels, pictures, stars and voice clip are read back after the frame that
 * follows. The right button differs from round to round, so the tests ask the game for its current
 * answer index before they tap. Beside the played quiz, one test feeds the line parser alone, and
 * the last two check the catalog against the registered scene builders and the refusal of a scene
 * whose bundle is not open.
 */
#include "minigames/sample/sample_pick_game.h"
#include "platform/engine/audio/audio_source.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace {

class SampleGameTest : public rubo_test::BundleSceneTest {
protected:
    rubo::Sample_Pick_Game* Game() {
        return GameObject::FindObjectOfType<rubo::Sample_Pick_Game>();
    }
    // A missing button ends only this helper, not the test that called it, because a fatal
    // assertion returns from the function it stands in. The frame after the press lets the game
    // react before the caller reads its state.
    void Tap(int choice) {
        auto* b = ButtonAt("Canvas/Choice" + std::to_string(choice));
        ASSERT_TRUE(b);
        b->Press();
        driver.Frame();
    }
};

TEST_F(SampleGameTest, QuizShowsItsFrameAndGoBackByWhereTheyCameFrom) {
    ExpectFrameAndBack("quiz_000190");
}

TEST_F(SampleGameTest, ThreeRightPicksWinAndWrongPicksDoNotCount) {
    for (const char* name : {"quiz_000190"}) {
        SCOPED_TRACE(name);
        auto bundle = StartItem(name);
        ASSERT_TRUE(bundle);
        rubo::Sample_Pick_Game* game = Game();
        ASSERT_TRUE(game);
        ASSERT_EQ(game->rounds.size(), 3u);
        EXPECT_EQ(TextOf("Canvas/QuestionTxt"), game->rounds[0].question);
        for (int i = 0; i < 3; ++i) {
            auto* image =
                GameObject::Find("Canvas/Choice" + std::to_string(i))->GetComponent<Image>();
            ASSERT_TRUE(image->sprite) << "choice pictures come from the bundle";
        }
        // A round lists its right picture first, while the buttons show the pictures in an order
        // of their own. The button at answerIndex must therefore carry pictures[0].
        auto* answer = GameObject::Find("Canvas/Choice" + std::to_string(game->answerIndex))
                           ->GetComponent<Image>();
        EXPECT_EQ(answer->sprite->texture()->name, game->rounds[0].pictures[0]);

        // The next index, wrapped at three, is a wrong choice wherever the answer stands: answer 2
        // gives choice 0.
        Tap((game->answerIndex + 1) % 3);
        EXPECT_EQ(game->correctAnswers, 0);
        EXPECT_EQ(TextOf("Canvas/FeedbackTxt"), "حاول مرة أخرى");
        // The win is checked before each tap, so it may come with the last right pick and no
        // sooner. answerIndex is read anew on each pass since every round has its own answer.
        for (int n = 1; n <= rubo::Sample_Pick_Game::CORRECT_TO_WIN; ++n) {
            EXPECT_FALSE(game->isWin);
            Tap(game->answerIndex);
            EXPECT_EQ(game->correctAnswers, n);
        }
        EXPECT_TRUE(game->isWin);
        EXPECT_EQ(TextOf("Canvas/QuestionTxt"), "أحسنت!");
        EXPECT_EQ(TextOf("Canvas/ScoreTxt"), "3 من 3");
        for (auto& choice : game->choices) EXPECT_FALSE(choice->gameObject()->activeInHierarchy());
        // One wrong tap on the way: two of the three stars pop in turn.
        driver.Seconds(3);
        ASSERT_EQ(game->stars.size(), 3u);
        for (size_t star = 0; star < 3; ++star)
            EXPECT_EQ(game->stars[star]->activeSelf(), star < 2) << star;
        // The choice buttons are hidden after the win, so the pick goes straight to the game to
        // show that it refuses a late answer by itself.
        game->Choose(game->answerIndex);
        EXPECT_EQ(game->correctAnswers, 3) << "no answers count after the win";
        bundle->Unload(false);
    }
}

TEST_F(SampleGameTest, TheQuestionIsSpokenAndEachPickAnsweredByVoice) {
    auto bundle = StartItem("quiz_000190");
    ASSERT_TRUE(bundle);
    rubo::Sample_Pick_Game* game = Game();
    ASSERT_TRUE(game);
    AudioSource* voice = GameObject::Find("UISounds")->GetComponents<AudioSource>().back();
    // Silence reads as an empty string, which matches none of the clip names expected below.
    auto spoken = [&] {
        return voice->isPlaying() && voice->clip ? voice->clip->name() : std::string();
    };
    EXPECT_EQ(spoken(), "q_three");
    Tap((game->answerIndex + 1) % 3);
    EXPECT_EQ(spoken(), "try_again");
    Tap(game->answerIndex);
    // Praise first; the next round's question follows it.
    EXPECT_EQ(spoken(), "well_done");
    EXPECT_TRUE(driver.Until([&] { return spoken() == "q_one"; }, 300));
    bundle->Unload(false);
}

TEST(SamplePickRounds, MalformedLinesAreSkipped) {
    // Of the five lines only the first and the last have exactly four fields. The empty line, the
    // one with two fields and the one with five are dropped, so the last line becomes rounds[1].
    auto rounds = rubo::Parse_Pick_Rounds(
        "أين التفاحة؟|a.png|b.png|c.png\n\nonly|two\nq|a|b|c|d\nأين الموزة؟|b.png|c.png|a.png");
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[1].question, "أين الموزة؟");
    EXPECT_EQ(rounds[1].pictures[0], "b.png");
}

TEST_F(SampleGameTest, EveryScenePathOfTheCatalogHasABundleSceneBuilder) {
    for (const auto& item : rubo_test::CatalogStorage::Get().catalog.items) {
        if (!item.game.empty()) {
            // The game its manifest names builds the bundle's scenes, one builder a scene.
            EXPECT_GE(SceneManager::GameSceneCount(item.game), item.scenes.size())
                << item.name << ": game " << item.game;
            continue;
        }
        // An item that names no game is checked path by path: each path needs a definition of its
        // own, marked as coming from a bundle.
        for (const auto& path : item.scenes) {
            const SceneDefinition* def = SceneManager::FindDefinition(path);
            ASSERT_TRUE(def) << item.name << ": " << path;
            EXPECT_TRUE(def->fromBundle) << path;
        }
    }
}

// No item is started here, so the load has to report failure by its return value.
TEST_F(SampleGameTest, BundleScenesNeedTheirBundleOpen) {
    EXPECT_FALSE(SceneManager::LoadScene("Sample_Number_Quiz"));
}

}  // namespace
