// The profile menu ("2-Profile-Menu"): the child's avatar card and four sub-panels, the
// achievements and keys galleries (each item locked or unlocked by the child record, opened
// large with its description when tapped), the owned dictionary words and the accessory
// chooser with the mascot. The save button stores the chosen accessories.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class AlertPanel;
class Profile_UI_Manager;
class User_Profile_Avatar;

// One achievement of the gallery.
class AchievementProfileMenu : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> achivementUnlocked, achiementLocked;
    engine::Ref<engine::Text> myDescriptiontxt;
    int achivementReference = 0;

    void Start() override;
    void On_Click();
    void Change_Lock_Status();
    bool isNewAchievement() const { return isNewAchievement_; }

private:
    bool isNewAchievement_ = true;
    engine::Ref<Profile_UI_Manager> profileUIMan_;
};

// One key of the gallery.
class KeyCollectProfileMenu : public engine::Behaviour {
public:
    int keyReference = 1;
    engine::Ref<engine::GameObject> keyUnlocked, keyLocked;
    engine::Ref<engine::Text> myDescriptiontxt;

    void Start() override;
    void On_Click();
    bool isNewkey() const { return isNewKey_; }

private:
    bool isNewKey_ = true;
    engine::Ref<Profile_UI_Manager> profileUIMan_;
};

class Profile_UI_Manager : public engine::Behaviour {
public:
    static inline const engine::Color AVATAR_COLOR{0, 1, 1, 1};  // cyan

    engine::Ref<AlertPanel> alertPanel;
    engine::Ref<engine::AudioSource> myMusicSource;
    std::vector<engine::Prefab> achievements;     // AchievementProfileMenu templates
    std::vector<engine::Prefab> dictionnaryBtns;  // Dictionnary_Btn templates, index = word
    std::vector<engine::Prefab> keysCollected;    // KeyCollectProfileMenu templates
    engine::Prefab profileAvatar;                 // User_Profile_Avatar template
    engine::Ref<engine::GameObject> parentPanel, achievementsParentPanel, dictionnaryParentPanel,
        keysParentPanel, customizationParentPanel;
    engine::Ref<engine::GameObject> rubo;  // the mascot, shown with the accessory chooser
    engine::Ref<engine::Text> achievementInformationTxt, keysInformationTxt;
    // Said in the dictionary while it holds no word.
    engine::Ref<engine::Text> dictionnaryEmptyTxt;
    engine::Ref<engine::GameObject> achievementInformationPanel, keysInformationPanel;
    engine::Ref<engine::Transform> avatarBtnContainerTransform, dicionnaryContainerTransform,
        achievementsContainerTransform, achievementsInformationContainerTransform,
        keysContainerTransform, keysInformationContainerTransform;

    void Start() override;

    void Generate_Profile_Avatar();
    void Generate_Ditcionnary_Btns();
    void Generate_Achievements();
    void Generat_Keys();

    void AchievmentBtn();
    void DictionnaryBtn();
    void KeysBtn();
    void Customization_Btn();
    void Return_To_Main_Parent_Panel_Btn();
    void Save_Btn();
    void Main_Menu_Btn();
    void Map_Btn();

    void Open_Achievement_In_Panel(AchievementProfileMenu* item);
    void Close_Achievement_In_Panel();
    void Open_Keys_In_Panel(KeyCollectProfileMenu* item);
    void Close_Keys_In_Panel();
    void Enable_Disable_Current_Panel(bool isParentPanelActive);
    // The device's back key: closes an enlarged item, else leaves the open sub-panel, else
    // returns to the main menu.
    void Back_Key();

    engine::GameObject* currentParentPanelActive() const { return currentParentPanelActive_.get(); }
    User_Profile_Avatar* avatarCard() const { return tempUserProfileScript_.get(); }

private:
    engine::Routine LoadScene(std::string sceneName);
    void Open_Sub_Panel(const engine::Ref<engine::GameObject>& panel);
    // A copy of a gallery item under `container` at anchored (0, 0), scaled, its button off.
    engine::GameObject* Enlarged_Copy(const engine::Behaviour* item, engine::Transform* container,
                                      float scale);
    engine::Ref<engine::GameObject> currentAchProfile_, currentKeyProfile_;
    engine::Ref<User_Profile_Avatar> tempUserProfileScript_;
    engine::Ref<engine::GameObject> currentParentPanelActive_;
    bool leaving_ = false;
};

}  // namespace rubo
