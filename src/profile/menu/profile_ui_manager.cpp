/*
 * Runs the profile menu: it fills the avatar, dictionary, achievement and key galleries from the
 * signed-in account and moves between its panels. Start builds the galleries once; each
 * achievement or key item works out its own locked state and passes clicks to the manager it finds
 * in the scene. Navigation has three levels: the parent panel, one sub-panel remembered in
 * currentParentPanelActive_, and an information panel holding an enlarged copy of the clicked
 * item. Back_Key unwinds these levels one at a time, and leaving_ lets only one scene change
 * start.
 */
#include "profile/menu/profile_ui_manager.h"

#include <charconv>

#include "accounts/account.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/selectable.h"
#include "profile/user_profile_avatar.h"
#include "rewards/dictionary.h"
#include "rewards/reward_catalog.h"
#include "rewards/reward_rules.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"
#include "shell/sounds.h"
#include "shell/tools.h"
#include "shell/ui/ui_handler.h"
#include "shell/ui_sounds.h"

namespace rubo {

namespace {

// Panels are optional references; one that is not set is skipped.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Returns nullptr when the prefab or the parent is missing, so callers must check before using the
// copy.
engine::GameObject* CopyUnder(const engine::Prefab& p, engine::Transform* parent) {
    if (!p || !parent) return nullptr;
    engine::GameObject* copy = engine::Instantiate(p, parent);
    // Centred in the container whatever anchors the gallery's grid gave the item.
    if (auto* rt = copy->rectTransform()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {0, 0};
    }
    return copy;
}

void SayText(const engine::Ref<engine::Text>& text) {
    if (text) UI_Sounds::Say(SpeechFor(text->text));
}

}  // namespace

void AchievementProfileMenu::Start() {
    Change_Lock_Status();
    profileUIMan_ = engine::GameObject::FindObjectOfType<Profile_UI_Manager>();
}

// "New" here means not yet in the account's unlocked list, that is, locked. The reference counts
// from 0 and indexes the catalogue directly; one outside it leaves the description text as it was.
void AchievementProfileMenu::Change_Lock_Status() {
    isNewAchievement_ = !rewards::Dash_List_Has(Account::GetInstance().user.achievementsUnlocked,
                                                achivementReference);
    Show(achivementUnlocked, !isNewAchievement_);
    Show(achiementLocked, isNewAchievement_);
    // A locked achievement says what earns it, not what the child did.
    const auto& looks = rewards::Achievements();
    if (myDescriptiontxt && achivementReference >= 0 &&
        achivementReference < static_cast<int>(looks.size())) {
        const auto& look = looks[static_cast<size_t>(achivementReference)];
        myDescriptiontxt->text = isNewAchievement_ ? look.goal : look.description;
    }
}

void AchievementProfileMenu::On_Click() {
    if (profileUIMan_) profileUIMan_->Open_Achievement_In_Panel(this);
}

void KeyCollectProfileMenu::Start() {
    isNewKey_ = !rewards::Dash_List_Has(Account::GetInstance().user.keysUnlocked, keyReference);
    Show(keyUnlocked, !isNewKey_);
    Show(keyLocked, isNewKey_);
    const auto& looks = rewards::Keys();
    // Key references count from 1, unlike achievement references: key 1 reads looks[0], and the
    // last valid key equals the catalogue's size.
    if (myDescriptiontxt && keyReference >= 1 && keyReference <= static_cast<int>(looks.size())) {
        const auto& look = looks[static_cast<size_t>(keyReference - 1)];
        myDescriptiontxt->text = isNewKey_ ? look.goal : look.description;
    }
    profileUIMan_ = engine::GameObject::FindObjectOfType<Profile_UI_Manager>();
}

void KeyCollectProfileMenu::On_Click() {
    if (profileUIMan_) profileUIMan_->Open_Keys_In_Panel(this);
}

void Profile_UI_Manager::Start() {
    Generate_Profile_Avatar();
    Generate_Ditcionnary_Btns();
    Generate_Achievements();
    Generat_Keys();
    if (myMusicSource) myMusicSource->SetEnabled(UIHandler::isSoundOn);
}

void Profile_UI_Manager::Generate_Profile_Avatar() {
    engine::GameObject* card = CopyUnder(profileAvatar, avatarBtnContainerTransform.get());
    if (!card) return;
    tempUserProfileScript_ = card->GetComponent<User_Profile_Avatar>();
    const User& child = Account::GetInstance().user;
    if (tempUserProfileScript_)
        tempUserProfileScript_->Set_Avatar_Parameters(
            child.name, child.surName, std::to_string(child.upperBodyAccessoriesWeared),
            AVATAR_COLOR);
}

// Makes one button for each entry of the dash-separated list, in list order: "3-0-7" gives buttons
// 3, 0 and 7. An entry is an index into dictionnaryBtns, and a repeated entry makes a repeated
// button.
void Profile_UI_Manager::Generate_Ditcionnary_Btns() {
    if (!dicionnaryContainerTransform) return;
    // Emptiness is said, not left a blank panel; it goes once a word is listed.
    if (dictionnaryEmptyTxt) dictionnaryEmptyTxt->gameObject()->SetActive(true);
    for (const std::string& entry :
         Tools::Split(Account::GetInstance().user.dictionnaryWordsUnlocked, '-')) {
        int index = -1;
        // from_chars reports errors without throwing but accepts a numeric prefix: "12a" yields 12
        // with `end` at the "a". Comparing `end` with the end of the entry refuses such input.
        const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), index);
        // A bad entry ends the whole listing, not just its own turn; buttons already made stay.
        // The index must pass its range checks before it is used to look up the prefab.
        if (ec != std::errc() || end != entry.data() + entry.size() || index < 0 ||
            index >= static_cast<int>(dictionnaryBtns.size()) || !dictionnaryBtns[index]) {
            engine::Debug::LogError("dictionary list stops at a bad entry: \"" + entry + "\"");
            return;
        }
        engine::GameObject* copy = engine::Instantiate(dictionnaryBtns[static_cast<size_t>(index)],
                                                       dicionnaryContainerTransform.get());
        if (auto* btn = copy->GetComponent<Dictionnary_Btn>()) btn->isMapBtn = false;
        // Hidden only after an entry has passed the checks, so a list whose first entry is bad
        // still shows the empty text.
        if (dictionnaryEmptyTxt) dictionnaryEmptyTxt->gameObject()->SetActive(false);
        if (auto* rt = copy->rectTransform()) rt->sizeDelta = {600, 600};
        if (!copy->GetComponent<engine::LayoutElement>())
            copy->AddComponent<engine::LayoutElement>();
        copy->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
    }
}

// Items are made whether or not the child has earned them; the account is not consulted here, as
// AchievementProfileMenu picks the locked or unlocked look in its own Start.
void Profile_UI_Manager::Generate_Achievements() {
    for (const engine::Prefab& p : achievements)
        if (p && achievementsContainerTransform)
            engine::Instantiate(p, achievementsContainerTransform.get());
}

void Profile_UI_Manager::Generat_Keys() {
    for (const engine::Prefab& p : keysCollected)
        if (p && keysContainerTransform) engine::Instantiate(p, keysContainerTransform.get());
}

// The panel is stored first because the switch below reads it to know what to show.
void Profile_UI_Manager::Open_Sub_Panel(const engine::Ref<engine::GameObject>& panel) {
    currentParentPanelActive_ = panel;
    Enable_Disable_Current_Panel(false);
}

// Shows either the parent panel or the remembered sub-panel, never both. The sub-panel stays
// remembered after a return, and the next Open_Sub_Panel replaces it.
void Profile_UI_Manager::Enable_Disable_Current_Panel(bool isParentPanelActive) {
    Show(parentPanel, isParentPanelActive);
    Show(currentParentPanelActive_, !isParentPanelActive);
}

void Profile_UI_Manager::AchievmentBtn() {
    Open_Sub_Panel(achievementsParentPanel);
}

void Profile_UI_Manager::DictionnaryBtn() {
    Open_Sub_Panel(dictionnaryParentPanel);
    // The text's active flag, set while the list was built, doubles as the record that no word was
    // listed, so it is read aloud only then.
    if (dictionnaryEmptyTxt && dictionnaryEmptyTxt->gameObject()->activeSelf())
        SayText(dictionnaryEmptyTxt);
}

void Profile_UI_Manager::KeysBtn() {
    Open_Sub_Panel(keysParentPanel);
}

void Profile_UI_Manager::Customization_Btn() {
    Open_Sub_Panel(customizationParentPanel);
    Show(rubo, true);
}

// Hides `rubo` whichever sub-panel was open, although only the customization panel shows it.
void Profile_UI_Manager::Return_To_Main_Parent_Panel_Btn() {
    Enable_Disable_Current_Panel(true);
    Show(rubo, false);
}

// Copies the item's live game object rather than its prefab, and returns nullptr without an item
// or container.
engine::GameObject* Profile_UI_Manager::Enlarged_Copy(const engine::Behaviour* item,
                                                      engine::Transform* container, float scale) {
    if (!item || !container) return nullptr;
    engine::GameObject* copy = engine::Instantiate(item->gameObject(), container);
    // Centred in the container whatever anchors the gallery's grid gave the item.
    if (auto* rt = copy->rectTransform()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {0, 0};
    }
    copy->transform()->SetLocalScale({scale, scale, scale});
    // The copy is for viewing only; its button must not react to taps as the gallery item's does.
    if (auto* b = copy->GetComponent<engine::Button>()) b->interactable = false;
    return copy;
}

// Closing first removes the copy left by an earlier item, so copies do not pile up in the
// container. The description is taken from the item's own text, which already holds the goal or
// the achievement's description according to its locked state, and is set before it is spoken.
void Profile_UI_Manager::Open_Achievement_In_Panel(AchievementProfileMenu* item) {
    Close_Achievement_In_Panel();
    Show(achievementInformationPanel, true);
    currentAchProfile_ = Enlarged_Copy(item, achievementsInformationContainerTransform.get(), 0.8f);
    if (achievementInformationTxt && item && item->myDescriptiontxt)
        achievementInformationTxt->text = item->myDescriptiontxt->text;
    SayText(achievementInformationTxt);
}

void Profile_UI_Manager::Close_Achievement_In_Panel() {
    Show(achievementInformationPanel, false);
    if (currentAchProfile_) engine::Destroy(currentAchProfile_.get());
    // Clearing the reference keeps a later close from destroying the same copy again; closing with
    // nothing open is harmless.
    currentAchProfile_ = {};
}

// Follows the same steps as Open_Achievement_In_Panel, with the copy at full scale.
void Profile_UI_Manager::Open_Keys_In_Panel(KeyCollectProfileMenu* item) {
    Close_Keys_In_Panel();
    Show(keysInformationPanel, true);
    currentKeyProfile_ = Enlarged_Copy(item, keysInformationContainerTransform.get(), 1.0f);
    if (keysInformationTxt && item && item->myDescriptiontxt)
        keysInformationTxt->text = item->myDescriptiontxt->text;
    SayText(keysInformationTxt);
}

void Profile_UI_Manager::Close_Keys_In_Panel() {
    Show(keysInformationPanel, false);
    if (currentKeyProfile_) engine::Destroy(currentKeyProfile_.get());
    currentKeyProfile_ = {};
}

// Tests the innermost level first. The parent panel is also hidden while an information panel is
// open, so testing it earlier would skip closing that panel. From an open achievement, three
// presses close the information, return to the parent panel and leave for the main menu.
void Profile_UI_Manager::Back_Key() {
    if (achievementInformationPanel && achievementInformationPanel->activeSelf())
        Close_Achievement_In_Panel();
    else if (keysInformationPanel && keysInformationPanel->activeSelf())
        Close_Keys_In_Panel();
    else if (parentPanel && !parentPanel->activeSelf())
        Return_To_Main_Parent_Panel_Btn();
    else
        Main_Menu_Btn();
}

void Profile_UI_Manager::Save_Btn() {
    // The avatar card was filled once in Start, so a change of accessory since then has to be
    // pushed to it here.
    if (tempUserProfileScript_)
        tempUserProfileScript_->Set_Accessory_Img(
            std::to_string(Account::GetInstance().user.upperBodyAccessoriesWeared));
    Account::Save_User();
}

void Profile_UI_Manager::Main_Menu_Btn() {
    if (leaving_) return;
    // Shared with Map_Btn, so the first press of either button wins and a second cannot start
    // another load while the first is under way.
    leaving_ = true;
    StartCoroutine(LoadScene(Constants::SCENE_MAIN_MENU));
}

void Profile_UI_Manager::Map_Btn() {
    if (leaving_) return;
    leaving_ = true;
    StartCoroutine(LoadScene(Constants::SCENE_MAP_SCENE));
}

// The name is taken by value because a coroutine can outlive its caller's arguments; its own copy
// lives in the coroutine frame until it is handed on.
engine::Routine Profile_UI_Manager::LoadScene(std::string sceneName) {
    if (alertPanel) alertPanel->Loading(true, false);
    co_await HeldActivationLoad(std::move(sceneName));
}

}  // namespace rubo
