// The profile chooser of the sign-in scene: one card per child profile stored on the device,
// an add-profile button, and the road from a card to the main menu.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace rubo {

class AlertPanel;

class User_Profile_Avatar_Manager : public engine::Behaviour {
public:
    std::vector<engine::Color> avatarColors;
    engine::Prefab avatarProfile;  // card template (User_Profile_Avatar + Button)
    engine::Ref<engine::GameObject> AuthenticationPage;
    engine::Prefab AddProfileBtn;  // template with a Button
    engine::Ref<engine::Transform> profileCatalogTransformContainer;
    engine::Ref<engine::Behaviour> account;
    engine::Ref<engine::GameObject> profilesPanel;
    engine::Ref<AlertPanel> alertPanel;

    User_Profile_Avatar_Manager() {
        DefineMessage("Fetch_Local_Profiles", &User_Profile_Avatar_Manager::Fetch_Local_Profiles);
    }
    void Start() override;

    void Fetch_Local_Profiles();
    void Fetch_Profile_Btn(uint8_t profileIndex);
    void Load_Scene_With_Profile(uint8_t profileIndex);
    void AddUserBtn();

    uint8_t usersFound() const { return usersFound_; }

private:
    engine::Routine LoadSceneWithProfile(uint8_t profileIndex);
    uint8_t usersFound_ = 0;
};

// Deferred requests to the scene's profile chooser; safe to set from any code.
class Profile_Trigger : public engine::Behaviour {
public:
    engine::Ref<User_Profile_Avatar_Manager> userProfileManager;
    static inline std::atomic<uint8_t> profileIndex{8};  // 8: no request
    static inline std::atomic<bool> canAddProfile{false};

    static void Change_Profile(uint8_t index) { profileIndex = index; }
    static void Add_Profile() { canAddProfile = true; }
    void Update() override;
};

}  // namespace rubo
