/*
 * Drives the profile menu scene through its manager and checks both what the child sees and what
 * the child's record holds. A test first fills in the record and then calls Open, since the scene
 * shows the record it finds. It calls the button handlers directly and lets frames run before it
 * looks at the objects. Choices change the record in memory at once, but reach the store only
 * through the save button.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "accounts/account.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/ui_all.h"
#include "profile/accessory_manager.h"
#include "profile/menu/profile_ui_manager.h"
#include "profile/rubo.h"
#include "profile/user_profile_avatar.h"
#include "rewards/dictionary.h"
#include "rewards/reward_catalog.h"
#include "scenes/profile/profile_menu_scene.h"
#include "shell/constants.h"
#include "shell/serializer.h"
#include "shell/ui_handler_state.h"
#include "shell/ui_sounds.h"
#include "support/child_fixture.h"
#include "support/scene_objects.h"

namespace rubo {
namespace {

using namespace engine;
using rubo_test::Obj;

class ProfileMenuTest : public rubo_test::ChildTest {
protected:
    void SetUp() override {
        ChildTest::SetUp();
        // The gallery test expects this surname after the first name on the card. It is set after
        // the base SetUp, which prepares the child.
        child().surName = "بن علي";
    }
    // Builds the scene and runs two frames before looking up the two managers. The pointers are
    // not owned and belong to the scene just opened, so calling Open again replaces them; a test
    // must not keep older ones.
    void Open() {
        OpenScene("ProfileMenu", scenes::BuildProfileMenuScene);
        driver.Frames(2);
        manager = GameObject::FindObjectOfType<Profile_UI_Manager>();
        chooser = GameObject::FindObjectOfType<Accessory_Manager>(true);
    }
    // A missing object counts as not shown, and so does an active one under an inactive parent. A
    // false result therefore does not prove that the path exists.
    static bool Shown(const std::string& path) {
        GameObject* go = Obj(path);
        return go && go->activeInHierarchy();
    }
    // The worn cell is marked by size, 1.2 against 1.0, and reading x alone is enough to tell them
    // apart.
    static float Scale(const Accessory* cell) { return cell->transform()->localScale().x; }
    Profile_UI_Manager* manager = nullptr;
    Accessory_Manager* chooser = nullptr;
};

TEST_F(ProfileMenuTest, ANewChildsChooserUnlocksTheDefaultAccessoriesAndWearsTheFirst) {
    Open();
    manager->Customization_Btn();
    driver.Frame();
    // The indices of the cells that a new child owns in each row. Upper cell 4, for example, is
    // not listed, so it must be locked and not clickable.
    const std::vector<int> upperOwned = {0, 1, 2, 3, 6, 7}, downOwned = {0, 2, 5};
    auto owned = [](const std::vector<int>& list, int i) {
        return std::find(list.begin(), list.end(), i) != list.end();
    };
    // Pairs each row of cells with its list by pointer, so both rows go through the same checks
    // without being copied.
    for (auto [cells, list] : {std::pair{&chooser->upperBodySelectedAccessories, &upperOwned},
                               std::pair{&chooser->downBodySelectedAccessories, &downOwned}})
        for (size_t i = 0; i < cells->size(); ++i) {
            SCOPED_TRACE(i);
            Accessory* cell = (*cells)[i].get();
            EXPECT_EQ(cell->myBtn->interactable, owned(*list, static_cast<int>(i)));
            EXPECT_EQ(cell->isLockedImg->activeSelf(), !owned(*list, static_cast<int>(i)));
            // Index 0 is worn in both rows, so each row has its own marked cell.
            EXPECT_FLOAT_EQ(Scale(cell), i == 0 ? 1.2f : 1.0f) << "only the worn cell is marked";
        }
    EXPECT_TRUE(Shown("Canvas/Rubo"));
}

TEST_F(ProfileMenuTest, SelectingAnotherCellMovesTheMarkAndRedressesTheMascotOncePerChange) {
    Open();
    manager->Customization_Btn();
    driver.Frame();
    auto& upper = chooser->upperBodySelectedAccessories;
    auto* rubo = GameObject::FindObjectOfType<Rubo>();
    ASSERT_NE(rubo, nullptr);
    int redressed = 0;
    // Chooses a cell and counts a redress if the mascot is in its new-clothes animation one frame
    // later.
    auto select = [&](int index) {
        const std::string before = rubo->myAnim->GetCurrentAnimatorStateInfo(0).name;
        chooser->Select_Accessory(index);
        driver.Frame();
        if (rubo->myAnim->GetCurrentAnimatorStateInfo(0).name == Constants::ANIM_RUBO_NEW_CLOTHES)
            ++redressed;
        // Without this wait the next check could find the previous animation still playing and
        // count a change that never started one.
        driver.Seconds(1);  // back to idle
    };
    // The worn cell goes from 0 to 3 to 6, so cell 3 must gain the mark and lose it again, and two
    // changes are counted.
    select(3);
    select(6);
    EXPECT_FLOAT_EQ(Scale(upper[3].get()), 1.0f);
    EXPECT_FALSE(upper[3]->isSelectedImg->activeSelf());
    EXPECT_FLOAT_EQ(Scale(upper[6].get()), 1.2f);
    EXPECT_TRUE(upper[6]->isSelectedImg->activeSelf());
    EXPECT_FLOAT_EQ(Scale(upper[0].get()), 1.0f);
    EXPECT_EQ(redressed, 2);
    EXPECT_EQ(child().upperBodyAccessoriesWeared, 6);
    // The record holds the choice as a number, while the mascot's sprite is picked by the same
    // number as text.
    EXPECT_EQ(rubo->upperAccessory->label, "6");
    // The lower tab chooses the lower-body accessory.
    chooser->Select_Up_Or_Down_Accessories(1);
    // With the lower tab active, the same call writes the lower field and leaves the upper choice
    // at 6. Cell 5 is among those a new child owns.
    chooser->Select_Accessory(5);
    EXPECT_EQ(child().downBodyAccessoriesWeared, 5);
    EXPECT_EQ(child().upperBodyAccessoriesWeared, 6);
    // Saved only by the save button, which also refreshes the card's head.
    EXPECT_FALSE(Serializer::Exists("0"));
    manager->Save_Btn();
    EXPECT_EQ(manager->avatarCard()->headSpriteResolver->label, "6");
    auto copy = Serializer::Load("0");
    // Fatal, because the next line dereferences the loaded copy.
    ASSERT_TRUE(copy);
    EXPECT_EQ((*copy)["parent@mailcom"]["User0"]["upperBodyAccessoriesWeared"], 6);
}

TEST_F(ProfileMenuTest, GalleriesFollowTheRecordAndOneItemOpensLargeAtATime) {
    // Owned items are stored as numbers, each followed by a dash, so this means achievements 0 and
    // 3.
    child().achievementsUnlocked = "0-3-";
    child().keysUnlocked = "2-";
    Open();
    EXPECT_EQ(manager->avatarCard()->profileName->text, "سارة بن علي");
    manager->AchievmentBtn();
    driver.Frame();
    EXPECT_FALSE(Shown("Canvas/ParentPanel"));
    auto items = GameObject::FindObjectsOfType<AchievementProfileMenu>();
    ASSERT_EQ(items.size(), 12u);
    for (auto* item : items) {
        const bool owned = item->achivementReference == 0 || item->achivementReference == 3;
        EXPECT_EQ(item->achivementUnlocked->activeSelf(), owned) << item->achivementReference;
        EXPECT_EQ(item->achiementLocked->activeSelf(), !owned) << item->achivementReference;
        // An owned one says what the child did; a locked one what earns it.
        const auto& look = rewards::Achievements()[static_cast<size_t>(item->achivementReference)];
        EXPECT_EQ(item->myDescriptiontxt->text, owned ? look.description : look.goal)
            << item->achivementReference;
    }
    // The enlarged copy: centred on the card, larger than in the gallery, above its description.
    auto expectEnlarged = [](Transform* copy, const Behaviour* item, const char* cardPath,
                             const Text* description) {
        // World rectangles are compared because the copy, the gallery item and the card sit under
        // different parents, where local positions would not match.
        const Rect r = copy->gameObject()->rectTransform()->WorldRect();
        const Rect inGallery = item->gameObject()->rectTransform()->WorldRect();
        const Rect card = Obj(cardPath)->rectTransform()->WorldRect();
        EXPECT_NEAR(r.center().x, card.center().x, 1) << cardPath;
        EXPECT_GT(r.height, inGallery.height) << cardPath;
        // World y grows upwards, so the copy's bottom edge must be at or above the top of the
        // description.
        EXPECT_GE(r.y, description->rectTransform()->WorldRect().yMax()) << cardPath;
        EXPECT_LE(r.yMax(), card.yMax()) << cardPath;
    };
    Transform* large = manager->achievementsInformationContainerTransform.get();
    // The second round shows that closing emptied the container: a copy left behind would make the
    // count two.
    for (int round = 0; round < 2; ++round) {
        // This is the fourth item found, not necessarily achievement 3. The checks below take
        // their text and size from the same item, so the order of the search does not matter.
        items[3]->On_Click();
        driver.Frame();
        EXPECT_EQ(large->childCount(), 1);
        EXPECT_EQ(manager->achievementInformationTxt->text, items[3]->myDescriptiontxt->text);
        EXPECT_FLOAT_EQ(large->GetChild(0)->localScale().x, 0.8f);
        EXPECT_FALSE(large->GetChild(0)->gameObject()->GetComponent<Button>()->interactable);
        expectEnlarged(large->GetChild(0), items[3],
                       "Canvas/AchievementsPanel/InformationPanel/Card",
                       manager->achievementInformationTxt.get());
        manager->Close_Achievement_In_Panel();
        driver.Frame();
        EXPECT_EQ(large->childCount(), 0);
    }
    manager->Return_To_Main_Parent_Panel_Btn();
    manager->KeysBtn();
    driver.Frame();
    for (auto* key : GameObject::FindObjectsOfType<KeyCollectProfileMenu>()) {
        const bool owned = key->keyReference == 2;
        EXPECT_EQ(key->keyUnlocked->activeSelf(), owned) << key->keyReference;
        // Key references start at 1 and the list at 0, so key 2 takes its texts from entry 1.
        // Achievement references above index their list directly.
        const auto& look = rewards::Keys()[static_cast<size_t>(key->keyReference - 1)];
        EXPECT_EQ(key->myDescriptiontxt->text, owned ? look.description : look.goal);
    }
    auto* key = GameObject::FindObjectsOfType<KeyCollectProfileMenu>().front();
    manager->Open_Keys_In_Panel(key);
    driver.Frame();
    ASSERT_EQ(manager->keysInformationContainerTransform->childCount(), 1);
    expectEnlarged(manager->keysInformationContainerTransform->GetChild(0), key,
                   "Canvas/KeysPanel/InformationPanel/Card", manager->keysInformationTxt.get());
}

TEST_F(ProfileMenuTest, DictionaryListsOwnedWordsInOrderAndStopsAtABadEntry) {
    struct Case {
        const char* list;
        std::vector<int> words;
    };
    // Reading stops at the first bad entry and keeps what came before. "4-x-1-" gives only 4,
    // without the 1 that follows, and "3-99-0-" gives only 3, because 99 ends the list although it
    // is a number.
    for (const Case& c :
         {Case{"2-5-", {2, 5}}, Case{"", {}}, Case{"4-x-1-", {4}}, Case{"3-99-0-", {3}}}) {
        SCOPED_TRACE(c.list);
        child().dictionnaryWordsUnlocked = c.list;
        // Opened anew for each case, after the record is set, so that the list is built from this
        // case's words.
        Open();
        Transform* list = manager->dicionnaryContainerTransform.get();
        std::vector<int> shown;
        for (int i = 0; i < list->childCount(); ++i) {
            auto* btn = list->GetChild(i)->gameObject()->GetComponent<Dictionnary_Btn>();
            shown.push_back(btn->dictionnaryRef);
            EXPECT_FLOAT_EQ(btn->transform()->localScale().x, 0.7f);
            EXPECT_FALSE(btn->isMapBtn);
        }
        // Comparing whole vectors checks the order and the number of the buttons as well as their
        // words.
        EXPECT_EQ(shown, c.words);
        EXPECT_EQ(manager->dictionnaryEmptyTxt->gameObject()->activeSelf(), c.words.empty())
            << "an empty dictionary says so";
    }
}

TEST_F(ProfileMenuTest, AWordOpenedFromTheMenuShowsTheQuitButtonAndNoAddButton) {
    child().dictionnaryWordsUnlocked = "7-";
    Open();
    manager->DictionnaryBtn();
    driver.Frames(2);
    Transform* list = manager->dicionnaryContainerTransform.get();
    ASSERT_EQ(list->childCount(), 1) << "a word of a later region stays listed before any map";
    list->GetChild(0)->gameObject()->GetComponent<Dictionnary_Btn>()->Click_Me();
    driver.Frame();
    auto* card = GameObject::FindObjectOfType<Dictionnary_Canvas>();
    ASSERT_NE(card, nullptr);
    // The word is already in the child's dictionary, so the card offers only a way out.
    EXPECT_FALSE(card->addToDictionnaryBtn->activeSelf());
    EXPECT_TRUE(card->quitBtn->activeSelf());
    EXPECT_EQ(card->wordTxt->text, "صبار");
    card->Close_Panel();
    // Gives the card time to go away before the search below expects to find none.
    driver.Seconds(1);
    EXPECT_EQ(GameObject::FindObjectOfType<Dictionnary_Canvas>(), nullptr);
    // Looking at a word must neither remove it from the record nor add it twice.
    EXPECT_EQ(child().dictionnaryWordsUnlocked, "7-");
}

}  // namespace
}  // namespace rubo

namespace rubo {
namespace {

// The mascot talks while the scene's voice speaks a line, and stops when it ends.
TEST_F(ProfileMenuTest, TheMascotTalksWhileALineIsSpoken) {
    // Set before the scene opens, so that sound is on for everything the menu and the test say.
    UIHandlerState::isSoundOn = true;
    Open();
    manager->Customization_Btn();  // the chooser shows the mascot
    driver.Frame();
    Rubo* rubo = GameObject::FindObjectOfType<Rubo>();
    ASSERT_TRUE(rubo);
    driver.Seconds(2);  // whatever the menu said on opening has ended
    EXPECT_FALSE(rubo->isTalking());
    // 22050 samples on one channel at 22050 per second. The two frames and 1.2 seconds that follow
    // outlast the clip, so the mascot must be silent by then.
    UI_Sounds::Say(AudioClip::Create("line", 22050, 1, 22050));  // one second
    driver.Frames(2);
    EXPECT_TRUE(rubo->isTalking());
    driver.Seconds(1.2f);
    EXPECT_FALSE(rubo->isTalking());
}

}  // namespace
}  // namespace rubo
