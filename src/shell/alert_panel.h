// The one message channel of a scene: message, warning, custom and confirmation panels, the
// loading indicator with its late cancel button, the download progress bar, the update,
// disconnect, no-internet and privacy panels, the reachability watch and the parental gate.
// The panels are played by the panel's animator by state name; the loading and offline
// indicators follow the animator booleans "isLoading" and "isNotConnected".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"
#include "shell/parent_lock.h"

namespace rubo {

// Implemented by the content-bundle handler: deletes a content item's files after the user
// confirmed.
class IContentDeleter {
public:
    virtual ~IContentDeleter() = default;
    virtual void DeleteFileFromDrive(engine::Object* item) = 0;
};

class AlertPanel : public engine::Behaviour {
public:
    AlertPanel();

    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::Text> msgTxt, titleTxt;
    engine::Ref<engine::Text> warningMsgTxt, warningTitleTxt;
    engine::Ref<engine::Text> customPanelTitleTxt, customPanelContentTxt, customPanelBtnTxt;
    engine::Ref<engine::Button> customBtn;
    engine::Ref<engine::GameObject> progressBarContainer;
    engine::Ref<engine::Image> progressBarFillerImg;
    engine::Ref<engine::Text> progressBarValueTxt;
    engine::Ref<engine::GameObject> cancelOperationBtn;
    engine::Ref<engine::GameObject> parentPanel;
    engine::Ref<engine::Text> patternLockTxt;
    engine::Ref<engine::Text> parentLockInput;
    engine::Ref<engine::GameObject> tryAgainTxt;
    std::vector<std::string> parentLockPatternFrWords;
    engine::Ref<engine::GameObject> privacyPanel;
    engine::Ref<engine::Behaviour> gameSelect;  // an IContentDeleter
    engine::Ref<engine::Object> item;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr notificationClip, warningClip;

    bool isDownloadOver = false;
    engine::Coroutine operationCancelCoroutine;
    bool isNotConnectedPanelDisplayed = false;
    float timer = 0;
    float nextTargetTimer = 0;

    static inline bool isConnected = true;
    static inline bool isNotConnectedPanelDisplayedOnceAtLeast = false;
    static inline bool neverShowAgainThePanel = false;

    // The reachability request: calls `done(true)` when the address answered, `done(false)` on
    // any error. It may complete on any thread. Installed at start by the app.
    using Probe = std::function<void(std::function<void(bool ok)> done)>;
    static void SetProbe(Probe probe);
    // Scene that the gate opens (the settings).
    std::string parentGateScene;

    void Awake() override;
    void Update() override;

    void Display_Panel(const std::string& msgContent);
    void Display_Panel(const std::string& titleContent, const std::string& msgContent);
    void OkBtn();
    void Display_Warning_Panel(const std::string& msgContent);
    void Display_Warning_Panel(const std::string& titleContent, const std::string& msgContent);
    void Hide_Warning_Panel();
    void Display_Custom_Panel(const std::string& titleContent, const std::string& msgContent,
                              const std::string& buttonContent);
    void Hide_Custom_Panel();
    void DispalyConfirmationPanel(engine::Object* item);
    void YesBtn();
    void NoBtn();
    void DispalyUpdatePanel();
    void UpdateBtn();
    void Display_Disconnect_Panel();
    void Open_Close_Privacy_Panel(bool canOpen);
    void Loading(bool isLoading);
    void Loading(bool isLoading, bool isProgressBarActive);
    // A loading that its operation can stop: the cancel button then also calls `onCancel`.
    // Only this loading's cancel does: a later loading or the end of this one forgets it.
    void Loading(bool isLoading, bool isProgressBarActive, std::function<void()> onCancel);
    void ProgressBarIncrement(float progressBarAmount);
    void CancelOperationBtn();
    void Display_Parent_Lock();
    void Hide_Parent_Lock();
    void Type_Number_Parent_Verification(int numberIndex);
    void Delete_Number_Parent_Verification();
    void Try_To_Connect(bool canDisplayDisconnectedPanel);
    void Hide_No_Internet_Connection_Panel();
    // The offline indicator's tap: shows the no-internet message again, even after it was
    // dismissed.
    void Show_No_Internet_Connection_Panel();

    const ParentLock& parentLock() const { return lock_; }
    // Sets a known gate pattern (automation and tests).
    void SetParentLockPattern(std::vector<uint8_t> pattern);

    // The scene's panel (the first one found), or nullptr.
    static AlertPanel* Find();

    static void ResetStatics();

private:
    void Play(const std::string& state);
    void RefreshGateTexts();
    engine::Routine RevealCancelButton();
    engine::Routine ProbeRoutine();
    void ApplyProbeResult(bool ok);
    ParentLock lock_;
    std::function<void()> cancelCurrentOperation_;
};

}  // namespace rubo
