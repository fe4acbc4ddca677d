/*
 * Tests the collectable words on the map: which of them appear for the progress made, how an owned
 * word differs from one still to be found, and what happens when a word is added. Each case sets
 * the child's record, opens the map and looks words up by their reference number. Adding a word
 * goes from its button to a card and on to the record, the save file and possibly an achievement.
 */
#include "rewards/dictionary.h"

#include <map>
#include <string>

#include "accounts/account.h"
#include "map/progress_manager.h"
#include "platform/engine/engine_all.h"
#include "rewards/reward_panels.h"
#include "scenes/map/map_scene.h"
#include "shell/constants.h"
#include "shell/serializer.h"
#include "support/child_fixture.h"

namespace rubo {
namespace {

using namespace engine;

class DictionaryTest : public rubo_test::ChildTest {
protected:
    // Opens the map with `levels` finished, in the record and on the device.
    void Open(const std::string& levels) {
        // The level is written to the record and to the device preferences, so that the two agree
        // when the map is built.
        child().levelReached = levels;
        PlayerPrefs::SetString(Constants::LEVEL_REACHED, levels);
        OpenScene("Map", scenes::BuildMapScene);
        driver.Frames(3);
        // The pointers from an earlier map are dropped before the new scene's buttons are
        // gathered. Tests check count before indexing, because operator[] would insert a null
        // entry for an absent word.
        words.clear();
        for (auto* w : GameObject::FindObjectsOfType<Dictionnary_Btn>())
            words[w->dictionnaryRef] = w;
    }
    std::map<int, Dictionnary_Btn*> words;
};

TEST_F(DictionaryTest, WordsWaitForTheirRegion) {
    Open("");
    EXPECT_EQ(Progress_Manager::dictionnaryProgressReached, 0);
    EXPECT_TRUE(words.count(0) && words.count(1));
    EXPECT_FALSE(words.count(2) || words.count(3)) << "region 1 is not completed";
    child().achievementsUnlocked = "0-";
    Open("000010-");
    // Progress 0 offers words 0 and 1, progress 1 also 2 and 3, while 4 still waits.
    EXPECT_EQ(Progress_Manager::dictionnaryProgressReached, 1);
    ASSERT_TRUE(words.count(2) && words.count(3));
    EXPECT_FALSE(words.count(4));
    EXPECT_TRUE(words[3]->isMapBtn);
    EXPECT_TRUE(words[3]->isSparkling());
    EXPECT_FALSE(words[3]->infoImgGO->activeSelf());
}

TEST_F(DictionaryTest, OwnershipIsByWholeEntries) {
    struct Case {
        const char* list;
        bool wordOneOwned;
    };
    // Word 1 must not be found inside other numbers: "10-" begins with its digit, and "0-11-" even
    // contains the text "1-".
    for (const Case& c : {Case{"10-", false}, Case{"1-", true}, Case{"0-11-", false}}) {
        SCOPED_TRACE(c.list);
        child().dictionnaryWordsUnlocked = c.list;
        child().achievementsUnlocked = "0-1-";
        Open("000010-");
        ASSERT_TRUE(words.count(1));
        Dictionnary_Btn* one = words[1];
        EXPECT_EQ(one->isMapBtn, !c.wordOneOwned);
        EXPECT_EQ(one->isSparkling(), !c.wordOneOwned);
        EXPECT_EQ(one->infoImgGO->activeSelf(), c.wordOneOwned);
        // An owned word no longer has its object on the map.
        EXPECT_EQ(static_cast<bool>(one->relatedObjectInMap), !c.wordOneOwned);
    }
}

TEST_F(DictionaryTest, AddingAWordRecordsItAndRunsAPassForThePairAchievements) {
    struct Case {
        const char* before;
        const char* achievements;
        bool pairAchievementShown;
    };
    // The cases differ only in word 4, so owning it beside the new word 3 is what brings up the
    // achievement.
    for (const Case& c : {Case{"1-2-", "0-4-", false}, Case{"1-2-4-", "0-4-", true}}) {
        SCOPED_TRACE(c.before);
        child().dictionnaryWordsUnlocked = c.before;
        child().achievementsUnlocked = c.achievements;
        Open("000010-");
        ASSERT_TRUE(words.count(3));
        words[3]->Click_Me();
        driver.Frame();
        auto* card = GameObject::FindObjectOfType<Dictionnary_Canvas>();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->addToDictionnaryBtn->activeSelf());
        EXPECT_FALSE(card->quitBtn->activeSelf());
        EXPECT_FALSE(words[3]->relatedObjectInMap) << "the map object goes once the word is found";
        // The explanation is spoken a second after the card opens, over lowered music.
        driver.Seconds(1.2f);
        ASSERT_TRUE(card->audioSource->isPlaying());
        EXPECT_EQ(card->audioSource->clip->name(), "word_3_info");
        EXPECT_FLOAT_EQ(GameObject::Find("Music")->GetComponent<AudioSource>()->volume,
                        Constants::MUSIC_VOLUME_DOWN);
        card->Add_To_Dictionnary_Btn();
        // The new word goes at the end without sorting: "1-2-4-" becomes "1-2-4-3-". Record and
        // button change at once, while the card's closing and the achievement are checked a second
        // later.
        EXPECT_EQ(child().dictionnaryWordsUnlocked, std::string(c.before) + "3-");
        EXPECT_FALSE(words[3]->isMapBtn);
        EXPECT_FALSE(words[3]->isSparkling());
        EXPECT_FLOAT_EQ(words[3]->transform()->localScale().x, 1.0f);
        driver.Seconds(1);
        EXPECT_EQ(GameObject::FindObjectOfType<Dictionnary_Canvas>(), nullptr);
        auto* shown = GameObject::FindObjectOfType<AchievementCanvas>();
        EXPECT_EQ(shown != nullptr, c.pairAchievementShown);
        if (shown) {
            EXPECT_EQ(shown->gameObject()->name(), "AchievementCanvas6");
        }
        // Unlike a choice of accessory, a found word is saved without a separate button.
        auto copy = Serializer::Load("0");
        ASSERT_TRUE(copy);
        EXPECT_EQ((*copy)["parent@mailcom"]["User0"]["dictionnaryWordsUnlocked"],
                  std::string(c.before) + "3-");
    }
}

}  // namespace
}  // namespace rubo
