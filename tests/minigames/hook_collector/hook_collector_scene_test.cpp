// The hook collector on its real bundle: the first level won by three throws, a time out, a
// rock caught and grown back, the infinite mode's speed-up kept through a pause, taps that
// throw nothing.
#include <cmath>

#include "minigames/framework/game_over_manager.h"
#include "minigames/hook_collector/game_000110_game_manager.h"
#include "minigames/hook_collector/game_000110_player.h"
#include "platform/engine/time.h"
#include "support/bundle_scene_test.h"
#include "support/scene_objects.h"

using namespace engine;

namespace rubo {
namespace {

// Loads the play scene directly, without the menu, and steers it by moving the things on the field
// before a throw. Random places would otherwise let the hook meet something else on its way. Play
// must run first in a test, as it fills the two pointers that the other helpers and the tests use.
class HookCollectorSceneTest : public rubo_test::BundleSceneTest {
protected:
    void SetUp() override {
        BundleSceneTest::SetUp();
        // A fixed seed makes the drawn places and kinds the same on each run.
        Random::InitState(11);
    }
    // The play scene of the first item in level `level`, or in the infinite mode (-1).
    std::shared_ptr<AssetBundle> Play(int level) {
        auto bundle = StartItem("game_000110");
        if (!bundle) return nullptr;
        // The mode and the level index are set before the scene loads, so that it starts with
        // them. The infinite mode's -1 becomes index 0, since an index cannot be negative.
        Game_Over_Manager::isLevel = level >= 0;
        Game_Over_Manager::levelIndex = std::max(0, level);
        EXPECT_TRUE(SceneManager::LoadScene(bundle->GetAllScenePaths().at(1)));
        driver.Seconds(2);  // the things have grown and can be caught
        game = GameObject::FindObjectOfType<Game_000110_GameManager>();
        player = GameObject::FindObjectOfType<Game_000110_Player>();
        EXPECT_TRUE(game && player);
        return bundle;
    }
    GameObject* Thing(const std::string& name) { return rubo_test::Obj("HookField/Field/" + name); }
    // Puts `name` straight below the pivot with nothing in between, throws the hook at it and
    // waits until the hook is back.
    void ThrowAt(const std::string& name) {
        GameObject* target = Thing(name);
        ASSERT_TRUE(target) << name;
        Transform* field = GameObject::Find("HookField/Field")->transform();
        // Anything else within 2.5 of the vertical line through x = 0 is moved aside to x = 7 at
        // its own height, which leaves the hook's path clear.
        for (int i = 0; i < field->childCount(); ++i) {
            Transform* t = field->GetChild(i);
            if (t->gameObject() != target && std::fabs(t->position().x) < 2.5f)
                t->SetPosition({7, t->position().y, 0});
        }
        target->transform()->SetPosition({0, -1, 0});
        player->Hook({0, -1});
        EXPECT_TRUE(player->isHooking);
        // On a timeout this leaves the helper, not the test, so a hook that never returns also
        // shows up in the checks that follow.
        ASSERT_TRUE(driver.Until([&] { return !player->isHooking; }, 60 * 20));
        driver.Frame();
    }
    int Rocks() {
        int n = 0;
        Transform* field = GameObject::Find("HookField/Field")->transform();
        // The name must begin with Rock. A destroyed object can still be listed as a child, so it
        // is left out of the count.
        for (int i = 0; i < field->childCount(); ++i)
            if (field->GetChild(i)->gameObject()->name().rfind("Rock", 0) == 0 &&
                !field->GetChild(i)->gameObject()->destroyed())
                ++n;
        return n;
    }
    // A path that is not found counts as not shown, and so does an object under a hidden parent.
    static bool Shown(const char* path) {
        GameObject* go = rubo_test::Obj(path);
        return go && go->activeInHierarchy();
    }
    // Both belong to the loaded scene, not to the fixture, and are looked up anew by each Play.
    Game_000110_GameManager* game = nullptr;
    Game_000110_Player* player = nullptr;
};

TEST_F(HookCollectorSceneTest, TheFirstLevelIsWonByItsThreeItemsInOrder) {
    auto bundle = Play(0);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(game->CollectableSequence, "0-1-2");
    EXPECT_EQ(Rocks(), 0);
    EXPECT_TRUE(Shown("Canvas/Board/TutorialPanel"));
    EXPECT_FALSE(Shown("Canvas/Board/ScoreBoard"));

    // A later-wanted item comes back elsewhere; the wanted order stays.
    ThrowAt("Item_1");
    EXPECT_EQ(game->CollectableSequence, "0-1-2");
    ASSERT_TRUE(Thing("Item_1"));
    // ThrowAt put the item at exactly (0, -1); finding it there again would mean that it had not
    // been given a new place.
    EXPECT_FALSE(Thing("Item_1")->transform()->position().x == 0 &&
                 Thing("Item_1")->transform()->position().y == -1);
    driver.Seconds(2);
    for (const char* item : {"Item_0", "Item_1", "Item_2"}) {
        SCOPED_TRACE(item);
        ThrowAt(item);
        driver.Seconds(1.6f);  // the next one may still be growing
    }
    EXPECT_FALSE(Shown("Canvas/Board/TutorialPanel"));
    EXPECT_TRUE(Game_Over_Manager::isOver);
    driver.Seconds(3);
    // The key ends in the level's index, 0. Three stars need an average of at least 20 seconds
    // left for each wanted item, which these quick throws keep.
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000110_0"), 3);
    EXPECT_TRUE(Shown("Canvas/LevelCompletePanel/Card/WinTxt"));
    bundle->Unload(false);
}

TEST_F(HookCollectorSceneTest, ARightItemEarnsADynamiteThatBlowsUpWhatIsReeledIn) {
    auto bundle = Play(0);
    ASSERT_TRUE(bundle);
    Button* blast = ButtonAt("Canvas/Board/DynamiteBtn");
    ASSERT_TRUE(blast);
    EXPECT_FALSE(blast->interactable) << "none held yet";
    ThrowAt("Item_0");
    EXPECT_EQ(player->Dynamite_Held(), 1);
    EXPECT_TRUE(blast->interactable);
    driver.Frames(2);
    EXPECT_TRUE(Shown("Canvas/Board/WellDone/Text")) << "the praise pops up";
    driver.Seconds(1.6f);
    // Item 2 is caught on the way to item 1 and blown up: a new one grows elsewhere.
    Thing("Item_2")->transform()->SetPosition({0, -1, 0});
    Thing("Item_1")->transform()->SetPosition({7, -4, 0});
    player->Hook({0, -1});
    // The dynamite has to go off while something is being reeled in, so the wait ends at the pull
    // and not at the hook's return.
    ASSERT_TRUE(driver.Until([&] { return player->isPulling; }, 600));
    blast->Press();
    EXPECT_EQ(player->Dynamite_Held(), 0);
    EXPECT_FALSE(player->pulledCollectable);
    ASSERT_TRUE(driver.Until([&] { return !player->isHooking; }, 600));
    driver.Frame();
    // A blown-up item is not a collected one: 2 stays wanted. The list of spawned things holds 2
    // again, for items 1 and 2, so the new item has replaced the old one instead of adding to it.
    EXPECT_EQ(game->CollectableSequence, "1-2");
    ASSERT_TRUE(Thing("Item_2"));
    EXPECT_EQ(game->spawnedElements.size(), 2u);
    bundle->Unload(false);
}

TEST_F(HookCollectorSceneTest, TheLevelIsLostWhenTheWantedItemTakesFortySeconds) {
    auto bundle = Play(0);
    ASSERT_TRUE(bundle);
    // Play has already used 2 seconds, so this reaches 39 of the 40 and the next wait reaches 41.
    driver.Seconds(37);
    EXPECT_FALSE(Game_Over_Manager::isOver);
    driver.Seconds(2);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    driver.Seconds(1);
    EXPECT_TRUE(Shown("Canvas/LevelCompletePanel/Card/LoseTxt"));
    // A lost level stores no stars at all, not even a 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("game_data_level000110_0"));
    bundle->Unload(false);
}

TEST_F(HookCollectorSceneTest, ACaughtRockBreaksAndGrowsBackAfterOneToFourSeconds) {
    auto bundle = Play(1);
    ASSERT_TRUE(bundle);
    ASSERT_EQ(Rocks(), 1);
    ThrowAt("Rock_0");
    EXPECT_EQ(Rocks(), 0);
    // A rock leaves the wanted order as it was.
    EXPECT_EQ(game->CollectableSequence, "3-4-5");
    // 0.9 seconds is under the shortest wait of 1; with 3.3 more the total is 4.2, past the
    // longest wait of 4.
    driver.Seconds(0.9f);
    EXPECT_EQ(Rocks(), 0);
    driver.Seconds(3.3f);
    EXPECT_EQ(Rocks(), 1);
    bundle->Unload(false);
}

TEST_F(HookCollectorSceneTest, TapsOnThePivotOrDuringAThrowThrowNothing) {
    auto bundle = Play(0);
    ASSERT_TRUE(bundle);
    Transform* pivot = player->hookRotationCenterPosition.get();
    // A tap on the pivot gives no direction, so no throw may start.
    player->Hook(pivot->position().xy());
    EXPECT_FALSE(player->isHooking);
    player->Hook({3, pivot->position().y - 3});
    const float angle = pivot->localEulerAngles().z;
    EXPECT_NEAR(angle, 45, 0.01f);
    driver.Frames(3);
    // This tap on the other side would turn the hook to 315 if it were taken; during a throw the
    // angle must stay at 45.
    player->Hook({-3, pivot->position().y - 3});
    EXPECT_NEAR(pivot->localEulerAngles().z, angle, 0.01f) << "the throw goes on";
    bundle->Unload(false);
}

TEST_F(HookCollectorSceneTest, TheInfiniteModeSpeedsUpAtTheSecondItemAndKeepsItThroughAPause) {
    auto bundle = Play(-1);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(Shown("Canvas/Board/ScoreBoard"));
    EXPECT_TRUE(Shown("HookField/Zimo"));
    EXPECT_FALSE(Shown("HookField/Rubo"));
    for (int n = 1; n <= 2; ++n) {
        // The kinds are drawn at random, so the wanted one is read from the sequence in each
        // round. A caught item is replaced by a new entry, which keeps the length at 3.
        const auto wanted = Hook_Collector_Rules::Sequence_Entries(game->CollectableSequence);
        ASSERT_EQ(wanted.size(), 3u);
        ThrowAt("Item_" + std::to_string(wanted[0]));
        EXPECT_EQ(game->elementsCollectedTotalCount, n);
        EXPECT_EQ(Hook_Collector_Rules::Sequence_Entries(game->CollectableSequence).size(), 3u);
        driver.Seconds(1.6f);
    }
    // The second item is the first to raise the pace, from 1 to 1.1, and it also brings the first
    // rock, counted below once it has had time to appear.
    EXPECT_NEAR(Time::timeScale(), 1.1f, 1e-4f);
    driver.Seconds(0.5f);
    EXPECT_EQ(Rocks(), 1);
    Game_Over_Manager* m = GameObject::FindObjectOfType<Game_Over_Manager>();
    // Pausing and resuming must bring back the raised scale; a resume that simply set 1 would fail
    // the check below.
    m->PauseBtn();
    m->ResumeBtn();
    driver.Seconds(3.5f);
    EXPECT_NEAR(Time::timeScale(), 1.1f, 1e-4f) << "a resume keeps the raised pace";
    // The run ends at the wanted item's time out, with its points.
    const int score = game->score;
    EXPECT_GT(score, 200);
    ASSERT_TRUE(driver.Until([] { return Game_Over_Manager::isOver; }, 60 * 45));
    driver.Seconds(3);
    EXPECT_TRUE(Shown("Canvas/ScorePanel"));
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore_000110"), score);
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo
