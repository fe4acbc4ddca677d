/*
 * Drives the story reader on a small hand-built scene, without bundles, so that its timing can be
 * checked to fractions of a second. SetUp() registers a scene builder that creates the pages,
 * buttons and sounds and stores the new manager in the fixture; the tests then call the manager's
 * button methods and advance simulated time with the driver. A page waits two seconds before its
 * narration, words and zoom begin, so most waits here are that delay plus a position within the
 * narration.
 */
#include <gtest/gtest.h>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/ui/ui_all.h"
#include "shell/constants.h"
#include "stories/main_story_scene_manager.h"
#include "support/engine_fixture.h"
#include "support/scene_objects.h"

namespace {

using namespace engine;
using rubo::Main_Story_Page;
using rubo::Main_Story_Scene_Manager;

// A reader with a cover and two pages of three words each; words appear at 0.1, 0.5 and 0.9 s
// of a one-second narration (page 2 has none).
class StoryReaderTest : public rubo_test::EngineTest {
protected:
    // Both scenes the reader can leave for are registered as stubs first. The builder runs again
    // whenever "Story" is loaded, which replaces `manager`, so pointers to the earlier pages must
    // not be kept across a reload.
    void SetUp() override {
        EngineTest::SetUp();
        rubo_test::AddStubScenes(
            {rubo::Constants::SCENE_MAIN_MENU, rubo::Constants::SCENE_MAP_SCENE});
        rubo_test::LoadTestScene(driver, "Story", [this](Scene&) {
            Canvas* canvas = ui::MakeCanvas("Canvas");
            GameObject* go = GameObject::Create("StoryManager");
            go->AddComponent<AudioSource>()->playOnAwake = false;
            manager = go->AddComponent<Main_Story_Scene_Manager>();
            manager->levelMapGameName = "000120";
            for (int i = 0; i < 3; ++i) {
                GameObject* root = ui::MakeObject(canvas, "Page" + std::to_string(i));
                auto* page = root->AddComponent<Main_Story_Page>();
                // Page 0 is the cover, and the manager finds pages by their position in
                // framesScript, so the order of creation is the order of the story.
                page->isFirstPage = i == 0;
                page->myBackGround = ui::MakeImage(root, "Picture", Color::white())->gameObject();
                page->textContainer = ui::MakeObject(root, "TextContainer");
                page->myRtlTxt = ui::MakeText(page->textContainer.get(), "Txt", "واحد اثنان ثلاثة");
                page->myRtlTxtSyncMoments = "0.1\n0.5\n0.9\n";
                // Only page 1 gets a clip; page 2 keeps its timings but has no narration, for the
                // test of a silent page.
                if (i == 1) page->myNarrationClip = AudioClip::Tone("narration", 440, 1.0f);
                manager->framesScript.push_back(page);
            }
            manager->soundBtnImg = ui::MakeImage(canvas, "Sound", Color::white());
            // Two separate sprites, so that comparing pointers tells the on picture from the off
            // one.
            manager->musicOnSprite = Sprite::FromTexture(std::make_shared<Texture2D>(2, 2));
            manager->musicOffSprite = Sprite::FromTexture(std::make_shared<Texture2D>(2, 2));
            manager->musicPlayer = GameObject::Create("Music")->AddComponent<AudioSource>();
            manager->nextBtn = ui::MakeObject(canvas, "Next");
            manager->doneBtn = ui::MakeObject(canvas, "Done");
            manager->startBtn = ui::MakeObject(canvas, "Start");
        });
    }
    Main_Story_Page* page(int i) { return manager->framesScript[size_t(i)].get(); }
    std::string shown(int i) { return page(i)->myRtlTxt->text; }
    // Reads the x scale only, as the measure of the picture's zoom.
    float zoom(int i) { return page(i)->myBackGround->transform()->localScale().x; }

    Main_Story_Scene_Manager* manager = nullptr;
};

TEST_F(StoryReaderTest, APageLeftBeforeTwoSecondsNeverNarrates) {
    manager->NextBtn();
    driver.Seconds(1.9f);
    manager->NextBtn();
    driver.Seconds(1.9f);
    // Back on page 1 the wait starts from zero. Had the earlier 1.9 s counted, the narration would
    // begin 0.1 s into this visit and the check after 1.0 s would fail; it begins only within the
    // next 1.2 s, at 2.0 s.
    manager->PreviousBtn();
    driver.Seconds(1.0f);
    EXPECT_TRUE(AudioRecord::Of("narration").empty());
    EXPECT_EQ(shown(1), "");
    driver.Seconds(1.2f);
    EXPECT_EQ(AudioRecord::Of("narration").size(), 1u);
}

TEST_F(StoryReaderTest, WordsFollowTheTimingsAndThePictureZoomsOverTheNarration) {
    manager->NextBtn();
    EXPECT_FLOAT_EQ(zoom(1), 1.5f);
    EXPECT_FALSE(page(1)->textContainer->activeSelf());
    // At 0.3 s into the narration only the word timed at 0.1 has appeared, and the zoom from 1.5
    // to 1.0 over one second stands at 1.5 - 0.5 * 0.3 = 1.35.
    driver.Seconds(2.0f + 0.3f);
    EXPECT_TRUE(page(1)->textContainer->activeSelf());
    EXPECT_EQ(shown(1), " واحد ");
    EXPECT_NEAR(zoom(1), 1.35f, 0.02f);
    driver.Seconds(0.8f);
    // Each word is added with a space on both sides, hence the double spaces between words.
    EXPECT_EQ(shown(1), " واحد  اثنان  ثلاثة ");
    // This is 1.6 s after the start, past the end of the clip: the zoom must stop at exactly 1.0
    // and not run below it.
    driver.Seconds(0.5f);
    EXPECT_FLOAT_EQ(zoom(1), 1.0f);
}

TEST_F(StoryReaderTest, PauseFreezesTheWordTimerAndTheZoom) {
    manager->NextBtn();
    driver.Seconds(2.3f);
    manager->Pause_Resume_Btn();
    const float frozen = zoom(1);
    const std::string text = shown(1);
    driver.Seconds(2.0f);
    EXPECT_FLOAT_EQ(zoom(1), frozen);
    EXPECT_EQ(shown(1), text);
    EXPECT_EQ(page(1)->count, 1);
    manager->Pause_Resume_Btn();
    // The word timer goes on from 0.3 s to 0.6 s, past the second word at 0.5 but short of the
    // third at 0.9. Had the two paused seconds counted, all three words would be showing.
    driver.Seconds(0.3f);
    EXPECT_EQ(page(1)->count, 2);
    EXPECT_LT(zoom(1), frozen);
}

TEST_F(StoryReaderTest, APageWithoutNarrationStillShowsItsWords) {
    manager->MoveToIndex(2);
    // Without a clip the words still follow their timings: 3.5 s is the two-second wait plus 1.5
    // s, beyond the last word at 0.9, and the zoom has ended too.
    driver.Seconds(3.5f);
    EXPECT_EQ(page(2)->count, 3);
    EXPECT_FLOAT_EQ(zoom(2), 1.0f);
}

TEST_F(StoryReaderTest, TextSizeCyclesThroughItsThreeSizes) {
    manager->NextBtn();
    std::vector<float> sizes;
    for (int i = 0; i < 3; ++i) {
        manager->Change_Fonts();
        sizes.push_back(page(1)->textContainer->transform()->localScale().x);
    }
    // The page starts at 1.0, so the first press enlarges, the second jumps to the smallest size
    // and the third returns to the start.
    EXPECT_EQ(sizes, (std::vector<float>{1.3f, 0.7f, 1.0f}));
}

TEST_F(StoryReaderTest, MuteSilencesTheNarrationAndStopsTheMusicUntilPressedAgain) {
    manager->NextBtn();
    // Waits past the two-second delay, so the button is tried while the narration is under way.
    driver.Seconds(2.1f);
    for (bool on : {false, true}) {
        manager->Mute_Unmute();
        EXPECT_EQ(manager->narrationSource()->mute, !on);
        EXPECT_EQ(manager->musicPlayer->enabled(), on);
        EXPECT_EQ(manager->soundBtnImg->sprite,
                  on ? manager->musicOnSprite : manager->musicOffSprite);
    }
}

TEST_F(StoryReaderTest, TheMusicFollowsTheAppsMusicSwitchAndTheNarrationIsHeardEither) {
    for (bool musicOn : {false, true}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        PlayerPrefs::SetInt(rubo::Constants::SOUND_ENABLED, musicOn ? 1 : 0);
        SceneManager::LoadScene("Story");  // the story opens again under the switch
        // The load takes effect on this frame, which runs the builder; before it, `manager` still
        // points to the previous opening's object.
        driver.Frame();
        manager->NextBtn();
        driver.Seconds(2.1f);
        EXPECT_EQ(manager->musicPlayer->enabled(), musicOn);
        EXPECT_TRUE(manager->narrationSource()->isPlaying());
        EXPECT_FALSE(manager->narrationSource()->mute);
        // The story's own button and back: the music comes back only where the switch allows.
        manager->Mute_Unmute();
        // With the switch off, this second press must lift the mute without enabling the music.
        manager->Mute_Unmute();
        EXPECT_EQ(manager->musicPlayer->enabled(), musicOn);
    }
}

TEST_F(StoryReaderTest, ButtonsFollowThePage) {
    struct Case {
        short index;
        bool next, done, start;
    };
    for (Case c :
         {Case{0, false, false, true}, Case{1, true, false, false}, Case{2, false, true, false}}) {
        // Jumps straight to each index, so the buttons must depend on the page alone and not on
        // the way it was reached: start on the cover, next in the middle, done on the last.
        manager->MoveToIndex(c.index);
        EXPECT_EQ(manager->nextBtn->activeSelf(), c.next) << c.index;
        EXPECT_EQ(manager->doneBtn->activeSelf(), c.done) << c.index;
        EXPECT_EQ(manager->startBtn->activeSelf(), c.start) << c.index;
    }
}

TEST_F(StoryReaderTest, DoneAppendsTheLevelEvenWhenItIsThereAndLeaves) {
    PlayerPrefs::SetString(rubo::Constants::LEVEL_REACHED, "000120-");
    PlayerPrefs::SetInt(rubo::Constants::DLC_IS_OPEN_FROM_MAP, 1);
    manager->MoveToIndex(2);
    manager->DoneBtnBehaviour();
    // The level is appended without looking for an earlier entry, so reading a story again leaves
    // "000120-" twice.
    EXPECT_EQ(PlayerPrefs::GetString(rubo::Constants::LEVEL_REACHED), "000120-000120-");
    EXPECT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == rubo::Constants::SCENE_MAP_SCENE; },
        60));
}

TEST_F(StoryReaderTest, ExitFromTheCoverLeavesByWhereTheStoryCameFrom) {
    for (int fromMap : {0, 1}) {
        // Each round needs a fresh store and scene. The framework has already run SetUp(), so the
        // round tears down first, and the last SetUp() is left for the framework's own TearDown().
        TearDown();
        SetUp();
        // Written after SetUp(), which starts the test with a fresh settings store.
        PlayerPrefs::SetInt(rubo::Constants::DLC_IS_OPEN_FROM_MAP, fromMap);
        manager->MoveToIndex(2);
        // From a page, exit only returns to the cover; the second call, made on the cover, leaves
        // the story.
        manager->Exit_Btn();
        EXPECT_EQ(manager->indexOfTheStory(), 0);
        manager->Exit_Btn();
        const std::string target =
            fromMap ? rubo::Constants::SCENE_MAP_SCENE : rubo::Constants::SCENE_MAIN_MENU;
        EXPECT_TRUE(
            driver.Until([&] { return SceneManager::GetActiveScene().name() == target; }, 60))
            << fromMap;
    }
}

}  // namespace
