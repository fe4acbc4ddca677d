/*
 * Runs one story item's built bundle through the shared bundle-scene fixture and checks its frame,
 * its page text and both ways of leaving it.
 */
#include "stories/sample/sample_story.h"

#include "support/bundle_scene_test.h"

namespace {

class SampleStoryTest : public rubo_test::BundleSceneTest {};

TEST_F(SampleStoryTest, ShowsItsFrameAndGoesBackByWhereItCameFrom) {
    ExpectFrameAndBack("story_000120");
}

TEST_F(SampleStoryTest, ShowsThePageFromTheBundle) {
    auto bundle = StartItem("story_000120");
    ASSERT_TRUE(bundle);
    auto page = bundle->LoadText("Texts/page1.txt");
    ASSERT_TRUE(page && !page->empty());
    EXPECT_EQ(TextOf("Canvas/PageTxt"), *page);
}

TEST_F(SampleStoryTest, TheDeviceBackKeyLeavesLikeTheBackButton) {
    // A value of 1 makes the map the expected destination; with 0 or no key the shared frame check
    // expects the main menu.
    engine::PlayerPrefs::SetInt(rubo::Constants::DLC_IS_OPEN_FROM_MAP, 1);
    ASSERT_TRUE(StartItem("story_000120"));
    // The key goes down, one frame runs, and then it is released.
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    driver.Frame();
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    EXPECT_TRUE(driver.Until(
        [] {
            return engine::SceneManager::GetActiveScene().name() ==
                   rubo::Constants::SCENE_MAP_SCENE;
        },
        60));
}

}  // namespace
