/*
 * Handles scene start-up, per-frame updates and button presses for the child-facing scenes. Static
 * calls such as Increase_Total_Amount_Stars and Adjust_Music_Volume just leave values and a flag
 * behind, and the live handler's Update picks them up, clears the flag and applies them. Awake
 * restores the stored sound switch and zeroes the star sums, then Start fills the avatar and shows
 * totals from the child's record unless a recount is already pending. Scene buttons go through
 * OpenScene, which checks that the scene exists before the loading indicator appears.
 */
#include "shell/ui/ui_handler.h"

#include "accounts/account.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "profile/user_profile_avatar.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"
#include "shell/sounds.h"
#include "shell/tools.h"
#include "shell/ui/bg_decorator_manager.h"
#include "shell/ui/main_menu_trigger.h"
#include "shell/ui/tutorial_handler.h"
#include "shell/ui_sounds.h"

namespace rubo {

using engine::PlayerPrefs;

namespace shell_detail {
// Statics outlive the scene objects, so the hook puts them back by hand. The lambda captures
// nothing, and the unary plus turns it into a plain function pointer.
void EnsureStaticsReset() {
    engine::Engine::Get().AddResetHook(+[] {
        UIHandler::ResetStatics();
        Tutorial_Handler::isPlayingTutorial = false;
        MainMenu_Trigger::isGamesAreaTriggered = false;
        BG_Decorator_Manager::currentCamIndex = 0;
    });
}
}  // namespace shell_detail

// The stored sound setting is left alone; isSoundOn takes it up again in the next Awake.
void UIHandler::ResetStatics() {
    isSoundOn = true;
    isIncreasingSound = false;
    isSoundAdjustTriggered = false;
    isStarsAmountUpdated = false;
    collectedAmountStars = 0;
    totalAmountStars = 0;
}

void UIHandler::OnAttached() {
    shell_detail::EnsureStaticsReset();
}

// A missing setting counts as sound on, through the default of 1. The star sums restart from zero
// here, so a recount has to add its levels after this has run; anything added earlier is lost.
void UIHandler::Awake() {
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    isSoundOn = PlayerPrefs::GetInt(Constants::SOUND_ENABLED, 1) == 1;
    RefreshSoundState();
    collectedAmountStars = 0;
    totalAmountStars = 0;
}

void UIHandler::Start() {
    User& child = Account::GetInstance().user;
    if (userProfileAvatar) {
        // A negative index would become a huge size_t, so the bounds check below sends it to white
        // as well.
        const size_t index = Account::currentWorkingUserIndex;
        engine::Color bg =
            index < avatarColors.size() ? avatarColors[index] : engine::Color::white();
        userProfileAvatar->Set_Avatar_Parameters(
            child.name, child.surName, std::to_string(child.upperBodyAccessoriesWeared), bg);
    }
    // Until a scene recounts the finished levels (the map does), show the totals of the
    // child's record: its stars, and three per finished level that earns stars (those the
    // record keeps stars for; an older record without them counts every finished level).
    if (!isStarsAmountUpdated) {
        auto starLevels = Tools::Split(child.levelStars, '-');
        if (starLevels.empty()) starLevels = Tools::Split(child.levelReached, '-');
        // With three entries in the list and a maximum of 3 stars per level, the total shown is 9,
        // whatever the child collected.
        ShowStars(child.starsCollected,
                  static_cast<int32_t>(starLevels.size()) * Constants::MAX_STARS_PER_LEVEL);
    }
}

void UIHandler::Update() {
    // Several requests made before this runs collapse into one, and the last direction wins.
    if (isSoundAdjustTriggered) {
        isSoundAdjustTriggered = false;
        if (musicPlayer)
            musicPlayer->volume =
                isIncreasingSound ? Constants::MUSIC_VOLUME_UP : Constants::MUSIC_VOLUME_DOWN;
    }
    // Increase_Total_Amount_Stars may run many times in a row; the flag makes the finished sums
    // reach the record and the labels in one go. The record's star count is replaced by the sum,
    // not added to.
    if (isStarsAmountUpdated) {
        isStarsAmountUpdated = false;
        Account::GetInstance().user.starsCollected = collectedAmountStars;
        ShowStars(collectedAmountStars, totalAmountStars);
    }
}

void UIHandler::ShowStars(int32_t collected, int32_t total) {
    if (collectedStarsAmountTxt) collectedStarsAmountTxt->text = std::to_string(collected);
    if (totalStarsAmountTxt) totalStarsAmountTxt->text = std::to_string(total);
}

// Muting leaves the volume untouched, so the level set through Adjust_Music_Volume still holds
// when sound comes back.
void UIHandler::RefreshSoundState() {
    if (!audioImg) return;
    audioImg->sprite = isSoundOn ? audioOnSprite : audioOffSprite;
    if (musicPlayer) musicPlayer->mute = !isSoundOn;
}

// The check comes first because once the loading panel is up, a scene that cannot load would leave
// the child stuck behind it.
void UIHandler::OpenScene(const std::string& sceneName) {
    if (!engine::SceneManager::FindDefinition(sceneName)) {
        engine::Debug::LogWarning("scene " + sceneName + " is not in this build");
        Display_Soon_Msg();
        return;
    }
    if (alertPanel) alertPanel->Loading(true, false);
    StartCoroutine(HeldActivationLoad(sceneName));
}

void UIHandler::Open_Main_Menu() {
    OpenScene(Constants::SCENE_MAIN_MENU);
}

void UIHandler::Open_Gallery() {
    OpenScene(Constants::SCENE_GALLERY);
}

void UIHandler::Open_Map_Scene() {
    OpenScene(Constants::SCENE_MAP_SCENE);
}

void UIHandler::Open_Profile_Menu() {
    OpenScene(Constants::SCENE_PROFILE_MENU);
}

void UIHandler::Open_Ar_Scene() {
    OpenScene(Constants::SCENE_AR);
}

// Loads directly, without OpenScene's existence check, loading panel or held activation.
void UIHandler::Open_Main_Menu_No_Sync() {
    engine::SceneManager::LoadScene(Constants::SCENE_MAIN_MENU);
}

void UIHandler::Open_Settings() {
    if (alertPanel) alertPanel->Display_Parent_Lock();
}

void UIHandler::PlayCanvasState(const std::string& state) {
    if (canvasAnim) canvasAnim->Play(state);
}

void UIHandler::SettingsBtn() {
    PlayCanvasState(Constants::ANIM_SETTINGS_EXPEND);
}

void UIHandler::ExitSettingsBtn() {
    PlayCanvasState(Constants::ANIM_SETTINGS_COLLAPSE);
}

void UIHandler::SettingMapBtn() {
    PlayCanvasState(Constants::ANIM_SETTINGS_MAP_EXPEND);
}

void UIHandler::ExitSettingMapBtn() {
    PlayCanvasState(Constants::ANIM_SETTINGS_MAP_COLLAPSE);
}

// The new state is stored at once, so the Awake of the next scene reads the same choice.
void UIHandler::AudioBtn() {
    isSoundOn = !isSoundOn;
    PlayerPrefs::SetInt(Constants::SOUND_ENABLED, isSoundOn ? 1 : 0);
    RefreshSoundState();
}

void UIHandler::Display_Soon_Msg() {
    if (alertPanel) alertPanel->Display_Panel(SOON_MSG);
    UI_Sounds::Say(LoadSound("soon"));  // the children who ask cannot read it yet
}

// Call once per finished level, since each call raises the possible total by a full level. Levels
// with 3 and 2 stars give 5 collected out of 6.
void UIHandler::Increase_Total_Amount_Stars(int32_t starsAmount) {
    collectedAmountStars += starsAmount;
    totalAmountStars += Constants::MAX_STARS_PER_LEVEL;
    isStarsAmountUpdated = true;
}

// Being static, this has no music player at hand; it records the wish and Update sets the volume.
void UIHandler::Adjust_Music_Volume(bool isIncreasing) {
    isIncreasingSound = isIncreasing;
    isSoundAdjustTriggered = true;
}

}  // namespace rubo
