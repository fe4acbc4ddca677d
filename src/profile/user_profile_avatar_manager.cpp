/*
 * Turns the child records stored on the device into tappable cards and carries the tapped one into
 * the main menu. Listing and choosing share the single record in Account: each slot is loaded into
 * it, the card is filled from it, and the chosen slot is loaded again before the scene changes.
 * Without a stored account id, after a lost sign-in or with no readable record, the sign-in page
 * takes the place of the list. Requests raised elsewhere wait in two atomics until the trigger's
 * next frame.
 */
#include "profile/user_profile_avatar_manager.h"

#include "accounts/account.h"
#include "accounts/sign_in_lost.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/ui/selectable.h"
#include "profile/user_profile_avatar.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/serializer.h"

namespace rubo {

void User_Profile_Avatar_Manager::Start() {
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    Fetch_Local_Profiles();
}

// Can run again at any time, since it first removes the old cards and resets the count. It leaves
// either the sign-in page or the profile list showing, not both.
void User_Profile_Avatar_Manager::Fetch_Local_Profiles() {
    if (profileCatalogTransformContainer)
        for (int i = profileCatalogTransformContainer->childCount() - 1; i >= 0; --i)
            engine::Destroy(profileCatalogTransformContainer->GetChild(i)->gameObject());
    usersFound_ = 0;
    // A device whose sign-in ended shows the sign-in page; its local copies wait for it.
    if (!engine::PlayerPrefs::HasKey(Constants::ACCOUNT_ID) || Sign_In_Lost::Marked()) {
        if (AuthenticationPage) AuthenticationPage->SetActive(true);
        if (profilesPanel) profilesPanel->SetActive(false);
        return;
    }
    Account::GetInstance().accountID = engine::PlayerPrefs::GetString(Constants::ACCOUNT_ID);
    for (uint8_t s = 0; s < Constants::MAX_USER_LENGTH_PER_ACCOUNT; ++s) {
        if (!Serializer::Exists(Account::LocalFileName(s))) continue;
        if (!Account::Load_User(s)) continue;  // an unreadable copy makes no card
        // Must directly follow the successful load: the card reads the shared record, which the
        // next slot overwrites. The slot number goes along, not the card's position, so with slots
        // 0 and 2 filled the second card still opens slot 2.
        Fetch_Profile_Btn(s);
        ++usersFound_;
    }
    if (usersFound_ == 0) {
        // A registration left before its end stores the account id but no child: the list would
        // hold only the add button, which cannot add one yet, so the parent signs in again.
        engine::Debug::Log("No local child profile for the stored account; showing sign-in");
        if (AuthenticationPage) AuthenticationPage->SetActive(true);
        if (profilesPanel) profilesPanel->SetActive(false);
        return;
    }
    if (AuthenticationPage) AuthenticationPage->SetActive(false);
    // The add button joins the list only while exactly one profile was found, as zero has already
    // returned above.
    if (usersFound_ < 2 && AddProfileBtn && profileCatalogTransformContainer) {
        engine::GameObject* add =
            engine::Instantiate(AddProfileBtn, profileCatalogTransformContainer.get());
        add->SetName("AddProfileBtn");
        if (auto* b = add->GetComponent<engine::Button>())
            b->onClick.AddPersistentListener(this, &User_Profile_Avatar_Manager::AddUserBtn);
    }
    if (profilesPanel) profilesPanel->SetActive(true);
}

void User_Profile_Avatar_Manager::Fetch_Profile_Btn(uint8_t profileIndex) {
    if (!avatarProfile || !profileCatalogTransformContainer) return;
    engine::GameObject* card =
        engine::Instantiate(avatarProfile, profileCatalogTransformContainer.get());
    card->SetName("Profile" + std::to_string(profileIndex));
    const User& u = Account::GetInstance().user;
    // Slots beyond the colour list fall back to white: with two colours, slot 2 is white.
    engine::Color bg =
        profileIndex < avatarColors.size() ? avatarColors[profileIndex] : engine::Color::white();
    if (auto* avatar = card->GetComponent<User_Profile_Avatar>())
        avatar->Set_Avatar_Parameters(u.name, u.surName,
                                      std::to_string(u.upperBodyAccessoriesWeared), bg);
    if (auto* b = card->GetComponent<engine::Button>())
        b->onClick.AddPersistentListener(
            this, &User_Profile_Avatar_Manager::Load_Scene_With_Profile, profileIndex);
}

void User_Profile_Avatar_Manager::Load_Scene_With_Profile(uint8_t profileIndex) {
    if (alertPanel) alertPanel->Loading(true, false);
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    StartCoroutine(LoadSceneWithProfile(profileIndex));
}

engine::Routine User_Profile_Avatar_Manager::LoadSceneWithProfile(uint8_t profileIndex) {
    // Listing left the last readable slot in the shared record. With slots 0 and 1 listed, a tap
    // on 0 would otherwise enter the menu with the record of slot 1.
    Account::Load_User(profileIndex);
    Account::currentWorkingUserIndex = profileIndex;
    auto op = engine::SceneManager::LoadSceneAsync(Constants::SCENE_MAIN_MENU);
    while (!op->isDone()) co_await engine::NextFrame();
}

void User_Profile_Avatar_Manager::AddUserBtn() {
    if (alertPanel) alertPanel->Display_Panel("تنويه", "قريبا");
}

void Profile_Trigger::Update() {
    // The exchange takes the request and resets it to 8 in one step, so it runs once and a request
    // set meanwhile is kept for the next frame. Several requests before one frame collapse into
    // the last.
    uint8_t index = profileIndex.exchange(8);
    if (index != 8 && userProfileManager) userProfileManager->Load_Scene_With_Profile(index);
    if (canAddProfile.exchange(false) && userProfileManager) userProfileManager->AddUserBtn();
}

}  // namespace rubo
