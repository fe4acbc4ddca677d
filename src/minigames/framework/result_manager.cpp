#include "minigames/framework/result_manager.h"

#include "minigames/framework/game_effects.h"
#include "minigames/framework/star_pop.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"

namespace rubo {

using engine::PlayerPrefs;
using engine::Time;

void Result_Manager::Start() {
    Time::SetTimeScale(1);
    RefreshSwitches();
}

void Result_Manager::PlaySfx(const engine::AudioClipPtr& clip) {
    Play_Game_Effect(myAudioSource, clip, SfxOn());
}

void Result_Manager::RefreshSwitches() {
    if (musicImg) musicImg->sprite = MusicOn() ? musicBtnOnSprite : musicBtnOffSprite;
    if (sfxImg) sfxImg->sprite = SfxOn() ? sfxBtnOnSprite : sfxBtnOffSprite;
}

void Result_Manager::ShowResultPanel(bool showSuccess) {
    // The outcome's objects first: the panel shows only them, and only they speak.
    for (auto& o : successObjects)
        if (o) o->SetActive(showSuccess);
    for (auto& o : failureObjects)
        if (o) o->SetActive(!showSuccess);
    if (GameOverPanel) GameOverPanel->SetActive(true);
    for (auto& s : starsOwned)
        if (s) s->SetActive(false);
    if (playsResultSounds) PlaySfx(showSuccess ? successSFX : failureSFX);
    StartCoroutine(Open_Container());
}

void Result_Manager::WinLoseLevelManager(bool isWin) {
    ShowResultPanel(isWin);
}

void Result_Manager::WinLoseLevelManager(bool isWin, int starsCount) {
    // Without starsFormShowsOutcome a loss also shows the success side, and the star count alone
    // tells the result.
    ShowResultPanel(starsFormShowsOutcome ? isWin : true);
    if (StoresStars(isWin)) SaveDataManager(starsCount);
    StartCoroutine(Stars_Animation(starsCount));
}

void Result_Manager::SaveDataManager(int starsOwnedCount) {
    const std::string key = StarsKey();
    // With 2 stars stored, a result of 1 or 2 changes nothing and 3 replaces it. An absent key is
    // written even for 0 stars.
    if (PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key) >= starsOwnedCount) return;
    PlayerPrefs::SetInt(key, starsOwnedCount);
}

engine::Routine Result_Manager::Open_Container() {
    if (!container) {
        // The flag must be set even with nothing to open, or the star sequence would keep waiting.
        isContainerScaled = true;
        co_return;
    }
    engine::Transform* t = container->transform();
    const engine::Vector3 initial = t->localScale();
    // The container is tested again at each step because it may be gone by a later frame. Its z
    // scale is kept.
    auto set = [&](float v) {
        if (container) container->transform()->SetLocalScale({v, v, initial.z});
    };
    if (openFromZeroSpeed > 0) {
        // At speed 2 this takes about half a second. The loop ends before it shows a value of 1 or
        // more, so the last step sets exactly 1.
        for (float v = 0; v < 1; v += openFromZeroSpeed * Time::deltaTime()) {
            set(v);
            co_await engine::NextFrame();
        }
        set(1);
    } else {
        // From a scale of 1 it grows to about 2 at 5 per second, some 0.2 seconds, and shrinks
        // back as fast. The clamp on the way down makes it end exactly at its first size.
        float v = initial.y;
        while (v < initial.y * 2) {
            v += 5 * Time::deltaTime();
            set(v);
            co_await engine::NextFrame();
        }
        while (v > initial.y) {
            v -= 5 * Time::deltaTime();
            set(v > initial.y ? v : initial.y);
            co_await engine::NextFrame();
        }
    }
    isContainerScaled = true;
}

engine::Routine Result_Manager::Stars_Animation(int starsCount) {
    return Pop_Stars_In_Turn(
        *this, [this] { return isContainerScaled; }, starsOwned, starsCount, isStarScaled,
        starsScaledCount);
}

void Result_Manager::PauseBtn() {
    if (PausedPanel) PausedPanel->SetActive(true);
    Time::SetTimeScale(0);
}

void Result_Manager::ResumeBtn() {
    if (PausedPanel) PausedPanel->SetActive(false);
    if (HowToPlayPanel) HowToPlayPanel->SetActive(false);
    Time::SetTimeScale(1);
}

void Result_Manager::HowToPlayBtn() {
    // Leaves the time scale alone, so a paused game stays paused; ResumeBtn closes this panel
    // along with the pause panel.
    if (HowToPlayPanel) HowToPlayPanel->SetActive(true);
}

void Result_Manager::MusicBtn() {
    FlipMusic();
    RefreshSwitches();
}

void Result_Manager::SfxBtn() {
    FlipSfx();
    RefreshSwitches();
}

void Result_Manager::LoadScene(const std::string& sceneNameOrPath) {
    // The time scale is global, so a scene loaded from the pause panel would otherwise begin with
    // time stopped.
    Time::SetTimeScale(1);
    engine::SceneManager::LoadScene(sceneNameOrPath);
}

void Result_Manager::ReloadActiveScene() {
    LoadScene(engine::SceneManager::GetActiveScene().path());
}

}  // namespace rubo
