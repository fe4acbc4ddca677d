// The reduced result controller that six games keep instead of Game_Over_Manager: a result
// panel opened by code with success and failure objects and the same star sequence, a pause
// panel without countdown, a how-to-play panel, a music and an effect switch of the manager's
// own class, and the buttons retry, next and quit. Result_Manager holds what they share; each
// game's manager (per_game_result_managers.h) states its key form, its scenes and its extras.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/framework/game_statics.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Result_Manager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> container, GameOverPanel, PausedPanel, HowToPlayPanel;
    std::vector<engine::Ref<engine::GameObject>> successObjects, failureObjects, starsOwned;
    std::shared_ptr<engine::Sprite> musicBtnOnSprite, musicBtnOffSprite, sfxBtnOnSprite,
        sfxBtnOffSprite;
    engine::Ref<engine::Image> musicImg, sfxImg;
    bool isStarScaled = true;
    bool isContainerScaled = false;
    uint8_t starsScaledCount = 0;
    // The managers that play their own result sounds and those that name their game.
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr successSFX, failureSFX;
    engine::Ref<engine::Text> instructionsTxt;
    std::string levelMapGameName;

    void Start() override;

    // Ends the run: the result panel with success or failure, the stars hidden, the container
    // opened by code.
    void WinLoseLevelManager(bool isWin);
    // The report with stars: the panel, the stars stored (StoresStars), then popped one after
    // another.
    virtual void WinLoseLevelManager(bool isWin, int starsCount);
    // Stores `starsOwned` under StarsKey() unless the key holds at least as many.
    void SaveDataManager(int starsOwned);
    virtual std::string StarsKey() const = 0;

    virtual void RetryLevel() = 0;
    virtual void NextLevel() = 0;
    virtual void Quit() = 0;
    void PauseBtn();
    void ResumeBtn();
    void HowToPlayBtn();
    virtual void MusicBtn();
    void SfxBtn();

    virtual bool MusicOn() const = 0;
    virtual bool SfxOn() const = 0;

protected:
    // The one-argument form's panel, with the success side shown when `showSuccess`.
    void ShowResultPanel(bool showSuccess);
    // Differences as data, set by each manager's constructor.
    bool playsResultSounds = false;      // successSFX / failureSFX by the panel shown
    bool starsFormShowsOutcome = false;  // the form with stars shows the failure side on a loss
    bool storesStarsOnLoss = false;      // ... and still stores the stars then
    // The container grows from 0 to 1 at this speed instead of popping to twice its size.
    float openFromZeroSpeed = 0;

    virtual bool StoresStars(bool isWin) const {
        return !starsFormShowsOutcome || isWin || storesStarsOnLoss;
    }
    virtual void FlipMusic() = 0;
    virtual void FlipSfx() = 0;
    void RefreshSwitches();
    void PlaySfx(const engine::AudioClipPtr& clip);
    // Loads a scene at once, by name or path (no loading panel, no press guard).
    static void LoadScene(const std::string& sceneNameOrPath);
    static void ReloadActiveScene();

private:
    engine::Routine Open_Container();
    engine::Routine Stars_Animation(int starsCount);
};

// The switches of one manager class: process-wide, on when the process starts.
template <class Self>
class Result_Manager_Of : public Result_Manager {
public:
    static inline bool musicOn = true;
    static inline bool sfxOn = true;
    bool MusicOn() const override { return musicOn; }
    bool SfxOn() const override { return sfxOn; }
    static void ResetSwitches() {
        musicOn = true;
        sfxOn = true;
    }

protected:
    void FlipMusic() override { musicOn = !musicOn; }
    void FlipSfx() override { sfxOn = !sfxOn; }
};

}  // namespace rubo
