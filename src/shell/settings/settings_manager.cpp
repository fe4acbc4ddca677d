/*
 * Runs the parents' settings screen: Start loads each saved profile to build its button, and the
 * button handlers then open panels, load profiles or start the coroutines that leave the scene.
 * The account's loaded user is shared state, which the listing and the child panel switch and
 * afterwards set back to the working profile. Feedback ends in the flags of `pending`, which
 * Update consumes. `leaving_` keeps a second exit from starting while one is under way.
 */
#include "shell/settings/settings_manager.h"

#include "accounts/account.h"
#include "accounts/account_removal.h"
#include "accounts/sign_in_rules.h"
#include "accounts/sign_out.h"
#include "accounts/user_ip_info.h"
#include "map/progress_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "profile/user_profile_avatar.h"
#include "profile/user_profile_avatar_manager.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"
#include "shell/serializer.h"
#include "shell/settings/child_progress.h"
#include "shell/settings/feedback.h"
#include "shell/settings/settings_texts.h"

namespace rubo {

using namespace engine;

std::string Gender_Text(const std::string& gender) {
    if (gender == "male") return "ذكر";
    if (gender == "female") return "أنثى";
    return gender;
}

namespace {
// Labels are optional scene references, so an unset one is skipped.
void SetText(const Ref<Text>& t, const std::string& value) {
    if (t) t->text = value;
}
}  // namespace

void Settings_Manager::Awake() {
    Screen::SetOrientation(ScreenOrientation::Portrait);
}

void Settings_Manager::Start() {
    usersFound = 0;
    for (uint8_t s = 0; s < Constants::MAX_USER_LENGTH_PER_ACCOUNT; ++s) {
        if (!Serializer::Exists(Account::LocalFileName(s))) continue;
        if (!Account::Load_User(s)) continue;
        // Must follow a successful load: the button takes its name and avatar from the account's
        // current user, and the argument gives only the slot and colour.
        Add_Profile_Btn(s);
        ++usersFound;
    }
    // Listing loaded each profile in turn: the one being worked on is the current one again.
    if (usersFound > 0) Account::Load_User(Account::currentWorkingUserIndex);
    // The parent's data comes with the profiles' local copy.
    const AccountClass& account = Account::GetInstance();
    SetText(profileInfoName, account.parentName);
    SetText(profileInfoBirthDate, account.parentBirthDate);
    SetText(profileInfoAuthenticationType, AuthenticationTypeName(account.authenticationType));
    if (usersFound <= 1 && AddProfileBtn && profileCatalogTransformContainer) {
        GameObject* add = Instantiate(AddProfileBtn, profileCatalogTransformContainer.get());
        add->SetName("AddProfileBtn");
        if (auto* b = add->GetComponent<Button>())
            b->onClick.AddPersistentListener(this, &Settings_Manager::Add_User);
    }
    StartCoroutine(Watch_Country_Flag());
    SetText(versionText, Settings_Texts::VERSION_PREFIX + Application::version());
}

void Settings_Manager::Add_Profile_Btn(uint8_t profileIndex) {
    // Without the prefab or the container no button is made, though Start still counts the
    // profile.
    if (!avatarProfile || !profileCatalogTransformContainer) return;
    GameObject* btn = Instantiate(avatarProfile, profileCatalogTransformContainer.get());
    btn->SetName("Profile" + std::to_string(profileIndex));
    const User& u = Account::GetInstance().user;
    // Slots beyond the configured colours get white: with four colours, slot 4 is the first white
    // one.
    Color bg = profileIndex < avatarColors.size() ? avatarColors[profileIndex] : Color::white();
    if (auto* avatar = btn->GetComponent<User_Profile_Avatar>())
        avatar->Set_Avatar_Parameters(u.name, u.surName,
                                      std::to_string(u.upperBodyAccessoriesWeared), bg);
    // The slot number is bound to the click, so one handler serves all the profile buttons.
    if (auto* b = btn->GetComponent<Button>())
        b->onClick.AddPersistentListener(this, &Settings_Manager::Open_Child_Info, profileIndex);
    tempProfiles.push_back(btn);
}

Routine Settings_Manager::Watch_Country_Flag() {
    if (!userIpInfo) userIpInfo = GameObject::FindObjectOfType<User_IP_Info>();
    // Looked at each frame until the lookup has its answer: the flag, or none (offline, or a
    // country without a picture), which ends the watch as well.
    while (userIpInfo) {
        if (auto flag = userIpInfo->Get_Country_Flag()) {
            if (langFlagImg) langFlagImg->sprite = flag;
            co_return;
        }
        // Asked after the flag, so a lookup that has just finished with a picture still gets it
        // shown before the watch ends.
        if (!userIpInfo->lookupRunning()) co_return;
        co_await NextFrame();
    }
}

void Settings_Manager::Play(const std::string& state) {
    if (canvasAnim) canvasAnim->Play(state);
}

void Settings_Manager::Show_Profile_List(bool show) {
    if (profileCatalogTransformContainer)
        profileCatalogTransformContainer->gameObject()->SetActive(show);
}

void Settings_Manager::Show_Child_Progress(const User& child) {
    // Parsed on the first call and kept for the rest of the run. A table that fails to parse is
    // logged and still used as it stands; finished levels it lacks then add to no kind and are
    // shown by their id.
    static const Map_Node_Table map = [] {
        Map_Node_Table table;
        std::vector<std::string> errors;
        if (!Parse_Map_Nodes(Map_Nodes_Source(), table, errors))
            Debug::LogError("the map's node table does not read: " + errors.front());
        return table;
    }();
    const Child_Progress p = Summarize_Child_Progress(child, map);
    SetText(childInfoGames, std::to_string(p.games));
    SetText(childInfoStories, std::to_string(p.stories));
    SetText(childInfoVideos, std::to_string(p.videos));
    SetText(childInfoQuizzes, std::to_string(p.quizzes));
    SetText(childInfoStars, std::to_string(p.stars));
    SetText(childInfoWords, std::to_string(p.words));
    SetText(childInfoRewards, std::to_string(p.rewards));
    SetText(childInfoLastLevel, p.lastLevel.empty() ? "لا شيء بعد" : p.lastLevel);
}

// Shows one child by making it the account's current user, which it stays until Close_Child_Info
// loads the working profile again.
void Settings_Manager::Open_Child_Info(uint8_t profileIndex) {
    // Opening twice without a close in between would otherwise leave two cards in the container.
    if (currentProfileBtnInPanelContainer) Destroy(currentProfileBtnInPanelContainer);
    if (profileIndex < tempProfiles.size() && tempProfiles[profileIndex] && avatarBtnContainer) {
        GameObject* copy = Instantiate(tempProfiles[profileIndex].get(), avatarBtnContainer.get());
        copy->SetName("ChosenProfile");
        // Centred on its card: the list's layout placed the original along its row.
        if (RectTransform* rt = copy->rectTransform()) {
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
            rt->anchoredPosition = {0, 0};
        }
        // The copy only shows who is chosen.
        if (auto* b = copy->GetComponent<Button>()) b->interactable = false;
        currentProfileBtnInPanelContainer = copy;
    }
    // Has to come before `u` is read, since the name, birth date, gender and progress below are
    // all taken from the account's current user.
    Account::Load_User(profileIndex);
    // Kept after the panel closes; Change_User passes it on as the profile to switch to.
    selectedProfileIndex = profileIndex;
    const User& u = Account::GetInstance().user;
    SetText(childInfoName, u.name + " " + u.surName);
    SetText(childInfoBirthDate, u.birthDate);
    SetText(childInfoGender, Gender_Text(u.gender));
    Show_Child_Progress(u);
    // The page behind must not scroll while the panel covers it; Close_Child_Info turns scrolling
    // on again.
    if (parentContainerScroller) parentContainerScroller->vertical = false;
    Play(Constants::ANIM_CHILD_PANEL_EXPEND);
    Show_Profile_List(false);
    childPanelOpen_ = true;
}

void Settings_Manager::Close_Child_Info() {
    if (currentProfileBtnInPanelContainer) Destroy(currentProfileBtnInPanelContainer);
    // Cleared at once so that the next opening does not try to destroy the same card again.
    currentProfileBtnInPanelContainer = {};
    Play(Constants::ANIM_CHILD_PANEL_COLLAPSE);
    if (parentContainerScroller) parentContainerScroller->vertical = true;
    // Opening replaced the account's current user with the child on show. Without this reload,
    // later readers of the account would work on that child.
    Account::Load_User(Account::currentWorkingUserIndex);
    Show_Profile_List(true);
    childPanelOpen_ = false;
}

// The profile list gives way to the panel: it is hidden on opening and shown on closing, as with
// the contacts.
void Settings_Manager::Open_Close_FeedBack_Panel(bool canOpen) {
    if (feedBackPanel) feedBackPanel->SetActive(canOpen);
    Show_Profile_List(!canOpen);
}

void Settings_Manager::Open_Close_Contacts_Panel(bool canOpen) {
    if (contactPanel) contactPanel->SetActive(canOpen);
    Show_Profile_List(!canOpen);
}

// Unlike the feedback and contacts panels, this one leaves the profile list as it is.
void Settings_Manager::Open_Close_Credits_Panel(bool isCreditsOpen) {
    if (creditsPanel) creditsPanel->SetActive(isCreditsOpen);
}

// Refuses a blank message or a used-up allowance with a warning. Otherwise it puts up the loading
// panel and returns at once; Update takes that panel down when the result arrives.
void Settings_Manager::Send_FeedBack_Btn() {
    const std::string message = feedBackLetterTxt ? feedBackLetterTxt->text() : "";
    // An empty string also gives npos, so nothing typed and "  \n" are both refused.
    if (message.find_first_not_of(" \t\r\n") == std::string::npos) {
        if (alertPanel) alertPanel->Display_Warning_Panel(Settings_Texts::FEEDBACK_EMPTY);
        return;
    }
    // The count rises only on success, so failed attempts use up none of the allowance. With a
    // limit of 3, counts 0 to 2 would pass and 3 would be refused.
    if (feedbackSentCount >= Constants::MAX_FEEDBACKS_PER_DAY) {
        if (alertPanel) alertPanel->Display_Warning_Panel(Settings_Texts::FEEDBACK_LIMIT_REACHED);
        return;
    }
    if (alertPanel) alertPanel->Loading(true);
    FeedBack_Message m{feedBackNameTxt ? feedBackNameTxt->text() : "",
                       feedBackPhoneNumberTxt ? feedBackPhoneNumberTxt->text() : "", message};
    // The callback holds its own share of the flags instead of `this`, so a reply that comes after
    // the screen is gone still writes to live memory.
    auto p = pending;
    // The count doubles as the first number to probe: after two messages sent in this run, the
    // search starts at 2.
    Send_FeedBack(Account::GetInstance().accountID, m, feedbackSentCount,
                  [p](bool ok, uint32_t) { (ok ? p->isTaskSuccess : p->isTaskFailed) = true; });
}

void Settings_Manager::Update() {
    // exchange reads and clears in one atomic step, so a result is acted on in one frame and is
    // not reported again in the next.
    if (pending->isTaskFailed.exchange(false)) {
        if (alertPanel) {
            alertPanel->Loading(false);
            alertPanel->Display_Warning_Panel(Settings_Texts::FEEDBACK_FAILED);
        }
    }
    if (pending->isTaskSuccess.exchange(false)) {
        ++feedbackSentCount;
        if (alertPanel) {
            alertPanel->Loading(false);
            alertPanel->Display_Panel(Settings_Texts::FEEDBACK_SENT);
        }
        // Emptied on success only; after a failure the text is still there to be sent again.
        if (feedBackLetterTxt) feedBackLetterTxt->SetText("");
        Open_Close_FeedBack_Panel(false);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) Back_Key();
}

// Closes one layer per press, testing the confirmations before the panels that may lie under them.
// With the sign-out confirmation over an open child panel, the first press closes the
// confirmation, the second the child panel, and the third leaves the screen.
void Settings_Manager::Back_Key() {
    if (leaving_) return;
    if (confirmationOpen_) return Close_Diconnect_Btn();
    if (removalPanel && removalPanel->activeSelf()) return Open_Close_Removal_Panel(false);
    if (childPanelOpen_) return Close_Child_Info();
    if (feedBackPanel && feedBackPanel->activeSelf()) return Open_Close_FeedBack_Panel(false);
    if (contactPanel && contactPanel->activeSelf()) return Open_Close_Contacts_Panel(false);
    if (creditsPanel && creditsPanel->activeSelf()) return Open_Close_Credits_Panel(false);
    Back_To_Main_Menu();
}

void Settings_Manager::Open_Url(std::string url) {
    Application::OpenURL(url);
}

void Settings_Manager::Rate_Us_Btn() {
    Application::OpenURL(Constants::APP_URL);
}

// Only asks the question; the sign-out itself starts in Disconnect_After_Confirmation. The flag
// set here is how Back_Key knows that the question is showing.
void Settings_Manager::Disconnect_Btn() {
    Play(Constants::ANIM_SETTINGS_DISCONNECT_CONFIRMATION_EXPEND);
    if (parentContainerScroller) parentContainerScroller->vertical = false;
    confirmationOpen_ = true;
}

void Settings_Manager::Close_Diconnect_Btn() {
    Play(Constants::ANIM_SETTINGS_DISCONNECT_CONFIRMATION_COLLAPSE);
    if (parentContainerScroller) parentContainerScroller->vertical = true;
    confirmationOpen_ = false;
}

void Settings_Manager::Disconnect_After_Confirmation() {
    if (leaving_) return;
    // Set before the coroutine starts, so a second tap cannot begin another sign-out and the back
    // key is ignored from here on.
    leaving_ = true;
    // Sign-out, account removal and change of profile all raise this flag; going back to the main
    // menu does not.
    Progress_Manager::isFirstTimeLoadProfile = true;
    StartCoroutine(Sign_Out_This_Device(alertPanel));
}

void Settings_Manager::Open_Close_Removal_Panel(bool canOpen) {
    if (removalPanel) removalPanel->SetActive(canOpen);
    // Scrolling is the inverse of the panel's state, so the same call locks the page on opening
    // and frees it on closing.
    if (parentContainerScroller) parentContainerScroller->vertical = !canOpen;
}

void Settings_Manager::Remove_Account_After_Confirmation() {
    if (leaving_) return;
    leaving_ = true;
    Open_Close_Removal_Panel(false);
    Progress_Manager::isFirstTimeLoadProfile = true;
    // The callback lowers `leaving_`, which makes the exits and the back key respond again once it
    // is called.
    StartCoroutine(Remove_Family_Account(alertPanel, [this] { leaving_ = false; }));
}

void Settings_Manager::Change_User() {
    if (leaving_) return;
    leaving_ = true;
    if (alertPanel) alertPanel->Loading(true, false);
    Progress_Manager::isFirstTimeLoadProfile = true;
    // The choice is left in a static member because that outlasts the change of scene. It is 0
    // when no child panel was opened on this screen.
    Profile_Trigger::profileIndex = selectedProfileIndex;
    StartCoroutine(Change_User_Routine());
}

Routine Settings_Manager::Change_User_Routine() {
    co_await HeldActivationLoad(Constants::SCENE_AUTH);
}

void Settings_Manager::Add_User() {
    if (alertPanel) alertPanel->Display_Panel(Settings_Texts::NOTICE_TITLE, Settings_Texts::SOON);
}

void Settings_Manager::Country_Btn() {
    if (alertPanel) alertPanel->Display_Warning_Panel(Settings_Texts::SOON);
}

void Settings_Manager::Back_To_Main_Menu() {
    if (leaving_) return;
    leaving_ = true;
    // The screen was turned to portrait in Awake, so it is turned back before the main menu loads.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    if (alertPanel) alertPanel->Loading(true, false);
    StartCoroutine(Leave_To_Main_Menu());
}

Routine Settings_Manager::Leave_To_Main_Menu() {
    // Three frames let the rotation and the loading panel take effect before the load begins.
    for (int i = 0; i < 3; ++i) co_await WaitForEndOfFrame();
    co_await HeldActivationLoad(Constants::SCENE_MAIN_MENU);
}

}  // namespace rubo
