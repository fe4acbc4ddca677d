/*
 * Drives the reward triggers in a running scene, from a child's progress to the panel on screen
 * and the record of what was given. Open builds the scene and lets its first pass play out, Panels
 * reads what is shown, and Dismiss closes it and leaves time for another pass. Progress has to be
 * set before Open, because the first pass judges it there. The tests compare both the panel names
 * and the child's strings, since showing and recording can differ.
 */
#include "rewards/triggers_synchronizer.h"

#include <string>
#include <vector>

#include "accounts/account.h"
#include "platform/engine/engine_all.h"
#include "rewards/accessory_canvas.h"
#include "rewards/reward_catalog.h"
#include "rewards/reward_panels.h"
#include "scenes/templates/reward_panels_template.h"
#include "shell/serializer.h"
#include "shell/ui_sounds.h"
#include "support/child_fixture.h"

namespace rubo {
namespace {

using namespace engine;

class TriggersSynchronizerTest : public rubo_test::ChildTest {
protected:
    void Open() {
        OpenScene("Rewards", [](Scene&) { scenes::BuildRewardTriggers(); });
        // The first pass, then the reveal of what it shows.
        driver.Seconds(1);
    }
    // The reward panels on screen, by name.
    static std::vector<std::string> Panels() {
        // Comparing the whole list with a single name also proves that no second panel is up.
        // Reward panels are listed before accessory panels, whatever their order on screen.
        std::vector<std::string> names;
        for (auto* p : GameObject::FindObjectsOfType<Reward_Panel>())
            names.push_back(p->gameObject()->name());
        for (auto* p : GameObject::FindObjectsOfType<Accessory_Canvas>())
            names.push_back(p->gameObject()->name());
        return names;
    }
    // Dismisses the one panel shown, as its button does, and lets the next pass run.
    void Dismiss() {
        // The two panel types close differently: Back_Btn leads to another pass, Close_Panel does
        // not. With no panel up, just the second passes.
        if (auto* p = GameObject::FindObjectOfType<Reward_Panel>())
            p->Back_Btn();
        else if (auto* a = GameObject::FindObjectOfType<Accessory_Canvas>())
            a->Close_Panel();
        driver.Seconds(1);
    }
    using Names = std::vector<std::string>;
};

TEST_F(TriggersSynchronizerTest, NewChildFinishingTheFirstLevelGetsAchievementZeroOnly) {
    child().levelReached = "000010-";
    Open();
    EXPECT_EQ(Panels(), Names{"AchievementCanvas0"});
    EXPECT_EQ(child().achievementsUnlocked, "0-");
    Dismiss();
    EXPECT_EQ(Panels(), Names{});
}

TEST_F(TriggersSynchronizerTest, OnePanelPerPassAchievementsThenAccessoriesThenKeys) {
    child().levelReached = "000010-000110-000180-";
    // Owning achievement 0 and the upper item of set 0 leaves one reward of each kind due, all
    // from level 000180: achievement 3, set 1 and key 0. That makes the order of the kinds
    // visible.
    child().achievementsUnlocked = "0-";
    child().upperBodyAccessoriesOwned +=
        "-" + std::to_string(rewards::Accessory_Sets()[0].upperAccessoryRef);
    Open();
    EXPECT_EQ(Panels(), Names{"AchievementCanvas3"});
    Dismiss();
    EXPECT_EQ(Panels(), Names{"Accessory_Canvas1"}) << "achievements are all owned";
    const auto& set = rewards::Accessory_Sets()[1];
    EXPECT_EQ(child().downBodyAccessoriesOwned, "0-2-5-" + std::to_string(set.lowerAccessoryRef));
    Dismiss();
    EXPECT_EQ(Panels(), Names{}) << "closing an accessory set runs no pass";
    // Closing the accessory panel asked for no pass, so the key would stay hidden until something
    // else requests one.
    TriggersSynchronizer::Trigger_Events();
    driver.Seconds(1);
    EXPECT_EQ(Panels(), Names{"KeysCanvas0"});
    // The panel of key 0 goes with entry 1 in the record, and once that is written the key does
    // not come back.
    EXPECT_EQ(child().keysUnlocked, "1-");
    Dismiss();
    EXPECT_EQ(Panels(), Names{});
    EXPECT_EQ(child().achievementsUnlocked, "0-3-");
}

TEST_F(TriggersSynchronizerTest, ARewardQueuedAgainIsShownTwiceAndRecordedOnce) {
    child().levelReached = "000010-";
    // The first pass finds 0 and 9 due and shows 0. Since 9 is not recorded yet, the next pass
    // queues it again; one copy is shown and recorded, and the other is left for the third pass,
    // which shows it without a new entry.
    child().starsCollected = 10;
    Open();
    EXPECT_EQ(Panels(), Names{"AchievementCanvas0"});
    Dismiss();
    EXPECT_EQ(Panels(), Names{"AchievementCanvas9"});
    EXPECT_EQ(child().achievementsUnlocked, "0-9-");
    Dismiss();
    EXPECT_EQ(Panels(), Names{"AchievementCanvas9"}) << "the left-over 9";
    EXPECT_EQ(child().achievementsUnlocked, "0-9-");
    Dismiss();
    EXPECT_EQ(Panels(), Names{});
}

TEST_F(TriggersSynchronizerTest, ARequestLeftByTheSceneBeforeShowsNoSecondPanel) {
    child().levelReached = "000010-";
    // This request is still pending when the scene makes its own first pass. The two together must
    // yield one panel and leave nothing queued behind it.
    TriggersSynchronizer::Trigger_Events();  // asked as the scene before was left
    Open();
    EXPECT_EQ(Panels(), Names{"AchievementCanvas0"});
    Dismiss();
    EXPECT_EQ(Panels(), Names{});
}

TEST_F(TriggersSynchronizerTest, NineStarsAreNotEnoughAndOwnedRewardsStayAway) {
    child().starsCollected = 9;
    child().levelReached = "000010-";
    child().achievementsUnlocked = "0-";
    Open();
    EXPECT_EQ(Panels(), Names{});
    // A second pass over unchanged progress must be as empty as the first: nine stars miss the
    // threshold of ten and achievement 0 is owned.
    TriggersSynchronizer::Trigger_Events();
    driver.Seconds(1);
    EXPECT_EQ(Panels(), Names{});
}

TEST_F(TriggersSynchronizerTest, TheRevealIsHeardAndItsDescriptionSpoken) {
    child().levelReached = "000010-";
    // Open creates no UISounds object, and without one there is no voice to listen to, so this
    // test builds its own scene.
    rubo_test::LoadTestScene(driver, "RewardsHeard", [](Scene&) {
        Create_UI_Sounds();
        scenes::BuildRewardTriggers();
    });
    // The voice is the last AudioSource on the object, so this lookup depends on the order in
    // which the sources were added.
    AudioSource* voice = GameObject::Find("UISounds")->GetComponents<AudioSource>().back();
    EXPECT_TRUE(driver.Until(
        [&] { return voice->isPlaying() && voice->clip && voice->clip->name() == "ach_0"; }, 120));
}

TEST_F(TriggersSynchronizerTest, AShownRewardIsSavedToTheLocalCopy) {
    child().levelReached = "000010-";
    Open();
    // Reads the stored copy back rather than asking child(), which would show the reward even if
    // nothing had been saved. The stored key is not spelled like the field of User.
    auto copy = Serializer::Load("0");
    ASSERT_TRUE(copy);
    EXPECT_EQ((*copy)["parent@mailcom"]["User0"]["achivementsUnlocked"], "0-");
}

}  // namespace
}  // namespace rubo
