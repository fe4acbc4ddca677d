// The parents' settings screen "6-Settings" (portrait, behind the parental gate): the
// parent's data, the child profiles and the child panel, feedback to the cloud, contacts,
// credits, the store page, sign-out, the removal of the family's account, change of profile
// and the way back to the main menu.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/ui_all.h"

namespace rubo {

class AlertPanel;
class User;
class User_IP_Info;

class Settings_Manager : public engine::Behaviour {
public:
    // Written by the feedback completion, handled once by the next Update.
    struct Pending {
        std::atomic<bool> isTaskFailed{false};
        std::atomic<bool> isTaskSuccess{false};
    };

    engine::Ref<AlertPanel> alertPanel;
    engine::Ref<engine::Animator> canvasAnim;
    engine::Ref<engine::Text> profileInfoName, profileInfoBirthDate, profileInfoAuthenticationType;
    engine::Ref<engine::Text> childInfoName, childInfoBirthDate, childInfoGender;
    // The child's progress in the child panel (child_progress.h).
    engine::Ref<engine::Text> childInfoGames, childInfoStories, childInfoVideos, childInfoQuizzes;
    engine::Ref<engine::Text> childInfoStars, childInfoWords, childInfoRewards, childInfoLastLevel;
    engine::Ref<engine::InputField> feedBackNameTxt, feedBackPhoneNumberTxt, feedBackLetterTxt;
    engine::Ref<engine::Text> versionText;
    std::vector<engine::Color> avatarColors;
    engine::Prefab avatarProfile;  // profile button: User_Profile_Avatar + Button
    engine::Prefab AddProfileBtn;  // template with a Button
    engine::Ref<engine::GameObject> feedBackPanel, contactPanel, creditsPanel;
    // The confirmation of the account's removal.
    engine::Ref<engine::GameObject> removalPanel;
    engine::Ref<engine::Image> langFlagImg;
    engine::Ref<engine::Transform> profileCatalogTransformContainer;
    engine::Ref<engine::Transform> avatarBtnContainer;
    engine::Ref<engine::ScrollRect> parentContainerScroller;
    engine::Ref<engine::GameObject> currentProfileBtnInPanelContainer;
    std::vector<engine::Ref<engine::GameObject>> tempProfiles;
    uint8_t selectedProfileIndex = 0;
    uint8_t usersFound = 0;
    std::shared_ptr<Pending> pending = std::make_shared<Pending>();
    // The scene's country lookup, whose flag goes into langFlagImg once it is known.
    engine::Ref<User_IP_Info> userIpInfo;

    // Messages sent in this run; restarts at 0 with every run of the app.
    static inline uint8_t feedbackSentCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Open_Child_Info(uint8_t profileIndex);
    void Close_Child_Info();
    void Open_Close_FeedBack_Panel(bool canOpen);
    void Send_FeedBack_Btn();
    void Open_Close_Contacts_Panel(bool canOpen);
    void Open_Url(std::string url);
    void Open_Close_Credits_Panel(bool isCreditsOpen);
    void Rate_Us_Btn();
    void Disconnect_Btn();
    void Close_Diconnect_Btn();
    void Disconnect_After_Confirmation();
    void Open_Close_Removal_Panel(bool canOpen);
    void Remove_Account_After_Confirmation();
    void Change_User();
    void Add_User();
    void Country_Btn();
    void Back_To_Main_Menu();

    // The device's back key: closes the open panel, else leaves like the back button.
    void Back_Key();

private:
    void Add_Profile_Btn(uint8_t profileIndex);
    void Show_Profile_List(bool show);
    void Show_Child_Progress(const User& child);
    void Play(const std::string& state);
    engine::Routine Watch_Country_Flag();
    engine::Routine Leave_To_Main_Menu();
    engine::Routine Change_User_Routine();
    bool childPanelOpen_ = false;
    bool confirmationOpen_ = false;
    bool leaving_ = false;
};

// The words shown for a child's gender ("male", "female"); other values as they are.
std::string Gender_Text(const std::string& gender);

}  // namespace rubo
