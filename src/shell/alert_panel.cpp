/*
 * Drives the app's pop-up panels: messages, confirmation, loading with progress, the no-internet
 * notice and the parental gate. The display calls play a named animator state and fill in texts,
 * testing the parts a scene may lack for null. Connection state comes from a probe that Update
 * starts at intervals; its answer goes through ApplyProbeResult, which sets flags, and Update
 * turns those into the notice. The gate keeps its state in a ParentLock, whose texts and outcome
 * RefreshGateTexts carries to the screen.
 */
#include "shell/alert_panel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "shell/alert_panel_anim.h"
#include "shell/constants.h"
#include "shell/ui_handler_state.h"

namespace rubo {

using engine::Debug;

namespace {
// One probe serves all panels. As a local static it is created on first use, so SetProbe may run
// before any panel exists.
AlertPanel::Probe& ProbeFn() {
    static AlertPanel::Probe probe;
    return probe;
}
}  // namespace

// The lock made here has no words yet; Awake builds it again from parentLockPatternFrWords.
AlertPanel::AlertPanel() : lock_({}, Constants::PARENT_LOCK_LENGTH) {
    DefineMessage("OkBtn", &AlertPanel::OkBtn);
    DefineMessage("NoBtn", &AlertPanel::NoBtn);
    DefineMessage("YesBtn", &AlertPanel::YesBtn);
}

void AlertPanel::SetProbe(Probe probe) {
    ProbeFn() = std::move(probe);
}

void AlertPanel::ResetStatics() {
    isConnected = true;
    isNotConnectedPanelDisplayedOnceAtLeast = false;
    neverShowAgainThePanel = false;
}

AlertPanel* AlertPanel::Find() {
    return engine::GameObject::FindObjectOfType<AlertPanel>(true);
}

void AlertPanel::Awake() {
    if (!myAnim) myAnim = GetComponent<engine::Animator>();
    lock_ = ParentLock(parentLockPatternFrWords, Constants::PARENT_LOCK_LENGTH);
    nextTargetTimer += Constants::PING_RATE;
    // The connection state outlives a scene, so a panel that wakes while offline has to bring its
    // fresh animator into line.
    if (!isConnected && myAnim) myAnim->SetBool(AlertPanelAnim::ANIM_IS_NOT_CONNECTED, true);
}

void AlertPanel::Play(const std::string& state) {
    if (myAnim)
        myAnim->Play(state, -1, 0.0f);  // from its start, also when it is the current state
    else
        Debug::LogWarning("alert panel without an animator cannot play " + state);
}

// ---- panels ----

void AlertPanel::Display_Panel(const std::string& msgContent) {
    Play(AlertPanelAnim::ANIM_DISPLAY_ALERT_PANEL);
    if (msgTxt) msgTxt->text = msgContent;
    if (UIHandlerState::isSoundOn && myAudioSource && notificationClip)
        myAudioSource->PlayOneShot(notificationClip);
}

void AlertPanel::Display_Panel(const std::string& titleContent, const std::string& msgContent) {
    if (titleTxt) titleTxt->text = titleContent;
    Display_Panel(msgContent);
}

void AlertPanel::OkBtn() {
    Play(AlertPanelAnim::ANIM_HIDE_ALERT_PANEL);
}

void AlertPanel::Display_Warning_Panel(const std::string& msgContent) {
    Play(AlertPanelAnim::ANIM_DISPLAY_WARNING_ALERT_PANEL);
    if (warningMsgTxt) warningMsgTxt->text = msgContent;
    if (UIHandlerState::isSoundOn && myAudioSource && warningClip)
        myAudioSource->PlayOneShot(warningClip);
}

void AlertPanel::Display_Warning_Panel(const std::string& titleContent,
                                       const std::string& msgContent) {
    if (warningTitleTxt) warningTitleTxt->text = titleContent;
    Display_Warning_Panel(msgContent);
}

void AlertPanel::Hide_Warning_Panel() {
    Play(AlertPanelAnim::ANIM_HIDE_WARNING_ALERT_PANEL);
}

void AlertPanel::Display_Custom_Panel(const std::string& titleContent,
                                      const std::string& msgContent,
                                      const std::string& buttonContent) {
    Play(AlertPanelAnim::ANIM_DISPALY_CUSTOMIZABLE_PANEL);
    if (customPanelTitleTxt) customPanelTitleTxt->text = titleContent;
    if (customPanelContentTxt) customPanelContentTxt->text = msgContent;
    if (customPanelBtnTxt) customPanelBtnTxt->text = buttonContent;
}

void AlertPanel::Hide_Custom_Panel() {
    Play(AlertPanelAnim::ANIM_HIDE_CUSTOMIZABLE_PANEL);
}

void AlertPanel::DispalyConfirmationPanel(engine::Object* it) {
    Play(AlertPanelAnim::ANIM_DISPALY_CONFIRMATION_PANEL);
    item = engine::Ref<engine::Object>(it);
}

void AlertPanel::YesBtn() {
    // Gives null both when gameSelect is unset and when it is not an IContentDeleter, so either
    // case ends in the warning. The panel closes through NoBtn whether or not anything was
    // deleted.
    auto* deleter = dynamic_cast<IContentDeleter*>(gameSelect.get());
    if (deleter && item)
        deleter->DeleteFileFromDrive(item.get());
    else
        Debug::LogWarning("confirmation without a content item or handler: nothing deleted");
    NoBtn();
}

void AlertPanel::NoBtn() {
    Play(AlertPanelAnim::ANIM_HIDE_CONFIRMATION_PANEL);
}

void AlertPanel::DispalyUpdatePanel() {
    Play(AlertPanelAnim::ANIM_DISPALY_UPDATE_PANEL);
}

void AlertPanel::UpdateBtn() {
    engine::Application::OpenURL(Constants::APP_URL);
}

void AlertPanel::Display_Disconnect_Panel() {
    Play(AlertPanelAnim::ANIM_DISPALY_DISCONNECT_ANOTHER_DEVICE_PANEL);
}

void AlertPanel::Open_Close_Privacy_Panel(bool canOpen) {
    if (privacyPanel) privacyPanel->SetActive(canOpen);
}

// ---- loading and progress ----

engine::Routine AlertPanel::RevealCancelButton() {
    co_await engine::WaitForSeconds(Constants::ATTEMPTS_TIMEOUT);
    if (cancelOperationBtn) cancelOperationBtn->SetActive(true);
}

void AlertPanel::Loading(bool isLoading) {
    if (isLoading) {
        if (cancelOperationBtn) cancelOperationBtn->SetActive(false);
        // A second Loading(true) while one is running starts the wait over; without the stop the
        // older routine would reveal the button too early.
        StopCoroutine(operationCancelCoroutine);
        operationCancelCoroutine = StartCoroutine(RevealCancelButton());
    } else {
        StopCoroutine(operationCancelCoroutine);
        operationCancelCoroutine = {};
    }
    if (myAnim) myAnim->SetBool(AlertPanelAnim::ANIM_IS_LOADING, isLoading);
}

void AlertPanel::Loading(bool isLoading, bool isProgressBarActive) {
    Loading(isLoading);
    if (progressBarContainer) progressBarContainer->SetActive(isProgressBarActive);
}

void AlertPanel::ProgressBarIncrement(float amount) {
    try {
        // The amount is the whole fraction done, not a step to add. NaN is turned away first
        // because clamp lets it through and its cast to int is undefined. The throws are caught
        // below, so a bad call ends in the log.
        if (!std::isfinite(amount)) throw std::invalid_argument("progress is not a number");
        amount = std::clamp(amount, 0.0f, 1.0f);
        if (!progressBarFillerImg || !progressBarValueTxt)
            throw std::logic_error("progress bar is not set up in this scene");
        progressBarFillerImg->fillAmount = amount;
        // The cast cuts off the fraction: 0.456 shows 45%, while 1.7 has been clamped to 1 and
        // shows 100%.
        progressBarValueTxt->text = std::to_string(static_cast<int>(amount * 100.0f)) + "%";
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    }
}

void AlertPanel::CancelOperationBtn() {
    Loading(false, false);
}

// ---- reachability ----

void AlertPanel::Update() {
    if (isDownloadOver) {
        isDownloadOver = false;
        Loading(false, false);
    }
    // isNotConnectedPanelDisplayed acts as a request: a failed probe raises it and this branch
    // takes it down before playing the notice. Each further failed probe raises it again, so the
    // notice replays until the connection returns or neverShowAgainThePanel is set.
    if (!isConnected && isNotConnectedPanelDisplayed && isNotConnectedPanelDisplayedOnceAtLeast &&
        !neverShowAgainThePanel) {
        isNotConnectedPanelDisplayed = false;
        Play(AlertPanelAnim::ANIM_NO_INTERNET_CONNECTION_PANEL_DISPLAY);
    }
    timer += engine::Time::deltaTime();
    if (timer >= nextTargetTimer) {
        // The target moves on from its old value, not from the current time, so lateness does not
        // add up: with a rate of 10, a frame landing at 10.02 moves the target from 10 to 20.
        nextTargetTimer += Constants::PING_RATE;
        StartCoroutine(ProbeRoutine());
    }
}

engine::Routine AlertPanel::ProbeRoutine() {
    if (!ProbeFn()) {
        static bool warned = false;
        if (!warned) Debug::LogWarning("no reachability probe installed; taken as connected");
        warned = true;
        ApplyProbeResult(true);
        co_return;
    }
    struct Result {
        std::atomic<int> state{0};  // 0 pending, 1 ok, 2 failed
    };
    // The callback holds this shared result and not the panel, so the result can still be written
    // after the panel is gone, and the atomic allows an answer from another thread. The probe must
    // call back on failure as well, since the wait has no time limit.
    auto result = std::make_shared<Result>();
    ProbeFn()([result](bool ok) { result->state = ok ? 1 : 2; });
    // A named wait: g++ 12 destroys a lambda temporary inside a co_await operand twice.
    engine::WaitUntil answered([result] { return result->state.load() != 0; });
    co_await std::move(answered);
    ApplyProbeResult(result->state == 1);
}

void AlertPanel::ApplyProbeResult(bool ok) {
    if (!ok) {
        isConnected = false;
        isNotConnectedPanelDisplayed = true;
        isNotConnectedPanelDisplayedOnceAtLeast = true;
        if (myAnim) myAnim->SetBool(AlertPanelAnim::ANIM_IS_NOT_CONNECTED, true);
    } else {
        isNotConnectedPanelDisplayed = false;
        isNotConnectedPanelDisplayedOnceAtLeast = false;
        isConnected = true;
        neverShowAgainThePanel = false;
        if (myAnim) myAnim->SetBool(AlertPanelAnim::ANIM_IS_NOT_CONNECTED, false);
    }
}

void AlertPanel::Try_To_Connect(bool canDisplayDisconnectedPanel) {
    if (canDisplayDisconnectedPanel) {
        isNotConnectedPanelDisplayedOnceAtLeast = false;
        // Pushes the timed probe back by one period, as another starts right below. If that one
        // fails, ApplyProbeResult raises the flags again and the notice returns, unless
        // neverShowAgainThePanel is set.
        nextTargetTimer += Constants::PING_RATE;
        Play(AlertPanelAnim::ANIM_NO_INTERNET_CONNECTION_PANEL_HIDE);
    }
    StartCoroutine(ProbeRoutine());
}

void AlertPanel::Hide_No_Internet_Connection_Panel() {
    Play(AlertPanelAnim::ANIM_NO_INTERNET_CONNECTION_PANEL_HIDE);
    neverShowAgainThePanel = true;
}

// ---- parental gate ----

void AlertPanel::RefreshGateTexts() {
    if (patternLockTxt) patternLockTxt->text = lock_.patternText();
    if (parentLockInput) parentLockInput->text = lock_.inputText();
    if (tryAgainTxt) tryAgainTxt->SetActive(lock_.tryAgainShown());
    // The refresh is also where the gate opens: a passed lock turns the screen upright and leaves
    // for parentGateScene, or for the settings when none is named.
    if (lock_.passed()) {
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        engine::SceneManager::LoadScene(parentGateScene.empty() ? Constants::SCENE_SETTINGS
                                                                : parentGateScene);
    }
}

void AlertPanel::Display_Parent_Lock() {
    if (patternLockTxt) patternLockTxt->gameObject()->SetActive(false);
    // A new lock drops the digits and the outcome of an earlier try before the next pattern is
    // generated. The panel itself is shown last, with its texts in place.
    lock_ = ParentLock(parentLockPatternFrWords, Constants::PARENT_LOCK_LENGTH);
    lock_.Generate();
    if (patternLockTxt) patternLockTxt->gameObject()->SetActive(true);
    if (tryAgainTxt) tryAgainTxt->SetActive(false);
    RefreshGateTexts();
    if (parentPanel) parentPanel->SetActive(true);
}

void AlertPanel::SetParentLockPattern(std::vector<uint8_t> pattern) {
    lock_.SetPattern(std::move(pattern));
    RefreshGateTexts();
}

void AlertPanel::Hide_Parent_Lock() {
    if (parentPanel) parentPanel->SetActive(false);
}

void AlertPanel::Type_Number_Parent_Verification(int numberIndex) {
    // Without this check the cast would wrap, 260 turning into 4.
    if (numberIndex < 0 || numberIndex > 255) return;
    bool wasPassed = lock_.passed();
    lock_.Type(static_cast<uint8_t>(numberIndex));
    // Once the lock had passed, the scene load was already asked for; a refresh for a further tap
    // would ask for it again.
    if (!wasPassed) RefreshGateTexts();
}

void AlertPanel::Delete_Number_Parent_Verification() {
    lock_.Delete();
    RefreshGateTexts();
}

}  // namespace rubo
