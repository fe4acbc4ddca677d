// The device's back key on the level map closes what is open over it before it leaves: a word's
// card found on the map (the word is added, as its picture on the map is gone) or an episode.
#include <gtest/gtest.h>

#include "accounts/account.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/ui_all.h"
#include "rewards/dictionary.h"
#include "scenes/map/map_scene.h"
#include "shell/constants.h"
#include "support/child_fixture.h"

namespace rubo {
namespace {

using namespace engine;

class MapBackKeyTest : public rubo_test::ChildTest {
protected:
    void SetUp() override {
        ChildTest::SetUp();
        Account::GetInstance().user.levelReached = "000010-";
        PlayerPrefs::SetString(Constants::LEVEL_REACHED, "000010-");
        PlayerPrefs::SetInt(Constants::TUTORIAL_MAP_SCENE, 1);
        rubo_test::LoadTestScene(driver, Constants::SCENE_MAP_SCENE, scenes::BuildMapScene);
        driver.Frames(3);
    }
    void BackKey() {
        Input::QueueKey(KeyCode::Escape, true);
        driver.Frame();
        Input::QueueKey(KeyCode::Escape, false);
        driver.Frame();
    }
};

TEST_F(MapBackKeyTest, AWordsCardClosesFirstAndKeepsTheWord) {
    Dictionnary_Btn* word = nullptr;
    for (auto* b : GameObject::FindObjectsOfType<Dictionnary_Btn>())
        if (b->isMapBtn && b->gameObject()->activeInHierarchy()) word = b;
    ASSERT_NE(word, nullptr) << "a word to find on the first chunks";
    const int reference = word->dictionnaryRef;
    word->Click_Me();
    driver.Frames(2);
    ASSERT_NE(GameObject::FindObjectOfType<Dictionnary_Canvas>(), nullptr);
    BackKey();
    driver.Seconds(1);
    EXPECT_EQ(GameObject::FindObjectOfType<Dictionnary_Canvas>(), nullptr) << "the card closed";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), Constants::SCENE_MAP_SCENE)
        << "the back key closed the card, not the map";
    EXPECT_EQ(Account::GetInstance().user.dictionnaryWordsUnlocked,
              std::to_string(reference) + "-");
}

}  // namespace
}  // namespace rubo
