// The AR content item of the catalog: named like every AR item, its bundle opens on the pen,
// whose animals all come out in a random order once the picture is in view.
#include <gtest/gtest.h>

#include <algorithm>

#include "ar/farm.h"
#include "platform/kits/ar/ar_tracker.h"
#include "shell/main_menu_manager.h"
#include "support/bundle_scene_test.h"

namespace {

class ArItemTest : public rubo_test::BundleSceneTest {};

TEST_F(ArItemTest, ThePenItemIsAnArItemAndShowsAllItsAnimalsInARandomOrder) {
    const auto& item = Item("mainarscene_000150");
    EXPECT_EQ(item.names().contentName, "mainarscene_000150");  // AR items have no prefix
    EXPECT_EQ(item.folder(), "Magazines/mainarscene_000150");
    auto bundle = StartItem("mainarscene_000150");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(TextOf("Canvas/Title/Text"), item.title);
    EXPECT_EQ(TextOf("Canvas/PlaceHint/Text"), *bundle->LoadText("Texts/place.txt"));
    auto* pen =
        engine::GameObject::Find("PenTarget/Pen")->GetComponent<rubo::ar::ShowingRandomAnimals>();
    ASSERT_EQ(pen->animalsCountToBeShowen, 3);
    std::vector<int> order = pen->shownOrder;
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (auto& animal : pen->animalsChilds) EXPECT_TRUE(animal->activeSelf());
    ASSERT_TRUE(kits::ar::ArTracker::SetStatus("pen", kits::ar::Status::TRACKED));
    driver.Seconds(1);
    // They walk, and the fence keeps them in the pen.
    for (auto& animal : pen->animalsChilds) {
        auto p = animal->transform()->localPosition();
        EXPECT_LT(std::max(std::fabs(p.x), std::fabs(p.z)), 1.8f) << animal->name();
    }
    // Back goes where the content was started from.
    rubo::MainMenuManager::mainMenuPortritScenePath = rubo::Constants::SCENE_MAP_SCENE;
    ButtonAt("Canvas/BackBtn")->Press();
    EXPECT_TRUE(driver.Until(
        [] {
            return engine::SceneManager::GetActiveScene().name() ==
                   rubo::Constants::SCENE_MAP_SCENE;
        },
        60));
}

}  // namespace
