// The shared controller of the child-facing scenes (main menu, level map, profile menu): the
// screen orientation, the sound switch and the music volume, the child's avatar badge and
// star counters, and the moves between those scenes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/ui/graphic.h"
#include "shell/alert_panel.h"
#include "shell/ui_handler_state.h"

namespace rubo {

class User_Profile_Avatar;

// `isSoundOn` comes from UIHandlerState in the shell's core, where the message panel reads it.
class UIHandler : public engine::Behaviour, public UIHandlerState {
public:
    engine::Ref<AlertPanel> alertPanel;
    engine::Ref<engine::Animator> canvasAnim;
    engine::Ref<engine::AudioSource> musicPlayer;
    engine::Ref<User_Profile_Avatar> userProfileAvatar;
    std::vector<engine::Color> avatarColors;
    engine::Ref<engine::Text> collectedStarsAmountTxt, totalStarsAmountTxt;
    engine::Ref<engine::Image> audioImg;
    std::shared_ptr<engine::Sprite> audioOnSprite, audioOffSprite;

    static inline bool isIncreasingSound = false;
    static inline bool isSoundAdjustTriggered = false;
    static inline bool isStarsAmountUpdated = false;
    static inline int32_t collectedAmountStars = 0;
    static inline int32_t totalAmountStars = 0;

    static inline const std::string SOON_MSG = "قَرِيبًا";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnAttached() override;

    void Open_Main_Menu();
    void Open_Gallery();
    void Open_Map_Scene();
    void Open_Profile_Menu();
    // The augmented-reality menu, "7-ArScene".
    void Open_Ar_Scene();
    void Open_Main_Menu_No_Sync();
    void Open_Settings();
    void SettingsBtn();
    void ExitSettingsBtn();
    void SettingMapBtn();
    void ExitSettingMapBtn();
    void AudioBtn();
    void Display_Soon_Msg();

    static void Increase_Total_Amount_Stars(int32_t starsAmount);
    static void Adjust_Music_Volume(bool isIncreasing);

    static void ResetStatics();

private:
    void RefreshSoundState();
    void ShowStars(int32_t collected, int32_t total);
    void PlayCanvasState(const std::string& state);
    // Held-activation load behind the loading indicator; a scene missing from the build
    // shows the coming-soon message instead of leaving the child on a loading screen.
    void OpenScene(const std::string& sceneName);
};

namespace shell_detail {
// Clears the static state of the child-facing shell on every engine reset (registered once).
void EnsureStaticsReset();
}  // namespace shell_detail

}  // namespace rubo
