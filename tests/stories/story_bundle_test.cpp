/*
 * Checks story content as built from the repository's catalog, first as data and then as played
 * scenes. One test opens the bundles directly and compares text, sound and timings page by page;
 * the other two start a story through StartItem() and press its buttons by their hierarchy path.
 * The played tests share the static pause flag and the settings store with the reader, so a
 * setting that steers the way out is written before the story starts.
 */
#include <gtest/gtest.h>

#include "platform/engine/audio/audio_source.h"
#include "stories/main_story_scene_manager.h"
#include "stories/text/story_text.h"
#include "support/bundle_scene_test.h"

namespace {

using namespace engine;
using rubo::Main_Story_Page;
using rubo::Main_Story_Scene_Manager;

class StoryBundleTest : public rubo_test::BundleSceneTest {};

// These must be names of catalog items, because Item() dereferences the result of its lookup.
const char* const kStories[] = {"story_000150", "story_000180", "story_000240"};

// Every page of every story has its picture, narration and one timing per display unit, the
// times rising within the narration's length.
TEST_F(StoryBundleTest, EveryPageHasANarrationAndATimingPerDisplayUnit) {
    for (const char* name : kStories) {
        const auto& item = Item(name);
        EXPECT_GE(item.pages.size(), 4u) << name;
        EXPECT_LE(item.pages.size(), 8u) << name;
        auto path =
            rubo_test::CatalogStorage::Get().folder / item.folder() / item.names().contentName;
        auto bundle = AssetBundle::LoadFromFile(path.string());
        ASSERT_TRUE(bundle) << name;
        // Asset names count pages from 1, so page 1 reads Texts/page1.txt, Sounds/page1.ogg,
        // Timings/page1.txt and Sprites/page1.png.
        for (size_t i = 1; i <= item.pages.size(); ++i) {
            const std::string n = std::to_string(i);
            SCOPED_TRACE(std::string(name) + " page " + n);
            const std::string text = *bundle->LoadText("Texts/page" + n + ".txt");
            auto clip = AudioClip::Decode("page", *bundle->LoadAsset("Sounds/page" + n + ".ogg"));
            ASSERT_TRUE(clip);
            EXPECT_GT(clip->length(), 1.0f);
            std::vector<std::string> notes;
            auto times =
                rubo::Parse_Time_Moments(*bundle->LoadText("Timings/page" + n + ".txt"), &notes);
            EXPECT_TRUE(notes.empty());
            // Timings pair with text units by position, so a count that differs by one would shift
            // or drop words; the assertion ends the test before the times are compared.
            ASSERT_EQ(times.size(), rubo::Split_Story_Text(text).size());
            // Strictly greater: two units with the same time fail as well.
            for (size_t k = 1; k < times.size(); ++k) EXPECT_GT(times[k], times[k - 1]) << k;
            EXPECT_LT(times.back(), clip->length());
            EXPECT_TRUE(bundle->Contains("Sprites/page" + n + ".png"));
        }
        bundle->Unload(false);
    }
}

TEST_F(StoryBundleTest, AStoryReadToItsEndRecordsItsLevelAndGoesBackToTheMap) {
    PlayerPrefs::SetInt(rubo::Constants::DLC_IS_OPEN_FROM_MAP, 1);
    ASSERT_TRUE(StartItem("story_000180"));
    auto* manager = GameObject::FindObjectOfType<Main_Story_Scene_Manager>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(TextOf("Canvas/Pages/Page0/TitleBand/TitleTxt"), Item("story_000180").title);
    ButtonAt("Canvas/InputsBtnPanel/StartBtn")->Press();
    // framesScript[0] is the cover, so a story with 5 pages has 6 entries and its pages are 1 to
    // 5.
    const size_t pages = manager->framesScript.size() - 1;
    ASSERT_EQ(pages, Item("story_000180").pages.size());
    for (size_t i = 1; i <= pages; ++i) {
        Main_Story_Page* page = manager->framesScript[i].get();
        // A page is finished when its count of shown parts reaches the number of parts. The limit
        // of 1200 frames is 20 seconds at the driver's 1/60 s per frame.
        ASSERT_TRUE(
            driver.Until([&] { return page->count == short(page->txtParts.size()); }, 60 * 20))
            << "page " << i;
        // Exactly one playback per page: zero means the narration never began, two that it was
        // started again.
        EXPECT_EQ(AudioRecord::Of("Sounds/page" + std::to_string(i) + ".ogg").size(), 1u);
        if (i < pages) ButtonAt("Canvas/InputsBtnPanel/NextBtn")->Press();
    }
    ButtonAt("Canvas/InputsBtnPanel/DoneBtn")->Press();
    // The second press comes while the story is already leaving; the level must still be recorded
    // as "000180-", not "000180-000180-".
    ButtonAt("Canvas/InputsBtnPanel/DoneBtn")->Press();
    EXPECT_EQ(PlayerPrefs::GetString(rubo::Constants::LEVEL_REACHED), "000180-") << "once";
    // The mascot's praise, said, before the way back to the map.
    driver.Frames(2);
    EXPECT_TRUE(GameObject::Find("Canvas/PraisePanel"));
    // UISounds can hold several sources; the praise is expected on the last one.
    AudioSource* voice = GameObject::Find("UISounds")->GetComponents<AudioSource>().back();
    EXPECT_TRUE(voice->isPlaying() && voice->clip && voice->clip->name() == "well_done");
    EXPECT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == rubo::Constants::SCENE_MAP_SCENE; },
        60 * 4));
}

TEST_F(StoryBundleTest, ThePageJumpMenuOpensAPage) {
    ASSERT_TRUE(StartItem("story_000240"));
    auto* manager = GameObject::FindObjectOfType<Main_Story_Scene_Manager>();
    driver.Frames(3);
    ButtonAt("Canvas/InputsBtnPanel/StartBtn")->Press();
    ButtonAt("Canvas/InputsBtnPanel/OptionsMenu/OptionsBtn")->Press();
    driver.Frames(20);  // the options open
    Button* pagesBtn = ButtonAt("Canvas/InputsBtnPanel/OptionsMenu/Items/PagesBtn");
    ASSERT_TRUE(pagesBtn);
    pagesBtn->Press();
    driver.Frames(3);  // the thumbnails are made when the menu first opens
    EXPECT_TRUE(Main_Story_Scene_Manager::isPaused);
    EXPECT_FALSE(GameObject::Find("Canvas/InputsBtnPanel"));
    Button* thumbnail = ButtonAt("Canvas/PageJumpMenu/Thumbnails/Viewport/Content/3");
    ASSERT_TRUE(thumbnail);
    // Choosing a thumbnail has to undo all that opening the menu did: the pause, the open options
    // and the hidden button panel.
    thumbnail->Press();
    EXPECT_EQ(manager->indexOfTheStory(), 3);
    EXPECT_FALSE(manager->isOptionsOpen());
    EXPECT_FALSE(Main_Story_Scene_Manager::isPaused);
    EXPECT_TRUE(GameObject::Find("Canvas/InputsBtnPanel"));
}

}  // namespace
