/*
 * Runs the menus, pause, results and scene changes of a game with levels. Buttons and the game
 * call its methods, which play an animator state and a sound, store results through Game_Results,
 * or load another scene behind a press guard. The chosen level, the mode and the sound switches
 * are static, so they survive those loads, while the other fields start afresh with each scene's
 * object. Update does nothing but run the countdown that ResumeBtn starts.
 */
#include "minigames/framework/game_over_manager.h"

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_animations_names.h"
#include "minigames/framework/game_results.h"
#include "minigames/framework/game_statics.h"
#include "minigames/framework/star_pop.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"

namespace rubo {

using engine::PlayerPrefs;
using engine::Time;
using Names = Game_Over_Animations_Names;

namespace {
void EnsureStaticsReset() {
    Reset_Statics_With_Engine(&Game_Over_Manager::ResetStatics);
}
}  // namespace

Game_Over_Manager::Game_Over_Manager() {
    // Binds the two methods to text names so that they can be called by message; the strings must
    // stay equal to the names the senders use.
    DefineMessage("IsContainerScaledTrigger", &Game_Over_Manager::IsContainerScaledTrigger);
    DefineMessage("Check_Reached_Levels", &Game_Over_Manager::Check_Reached_Levels);
}

// Repeats the initial values given in the header, so a new static field needs its start value in
// both places.
void Game_Over_Manager::ResetStatics() {
    levelIndex = 0;
    isLevel = false;
    isOver = false;
    musicOn = true;
    sfxOn = true;
}

void Game_Over_Manager::Awake() {
    EnsureStaticsReset();
}

void Game_Over_Manager::Start() {
    Time::SetTimeScale(1);
    isOver = false;
    // The music switch is read back from the settings in each scene and is on when nothing is
    // stored. The effects switch is not stored: sfxOn just keeps its value from the scene before.
    musicOn = PlayerPrefs::GetInt(Constants::SOUND_ENABLED, 1) == 1;
    RefreshSwitches();
    // Infinite mode looks locked until the game counts as finished. The button still answers a
    // press, and Inifnite_Mode_Btn then explains the lock.
    if (!Game_Results::IsGameFinished(levelMapGameName)) {
        if (infiniteModeBtnImg && infiniteModeLockedSprite)
            infiniteModeBtnImg->sprite = infiniteModeLockedSprite;
        if (inifiniteModeTxt) inifiniteModeTxt->gameObject()->SetActive(false);
    }
    // The level buttons evaluated themselves in their Awake, before any Start.
    Check_Reached_Levels();
}

// Counts down after ResumeBtn, on unscaled time because the time scale is 0 meanwhile. Resumed at
// second 10, the image shows sprite 2 at once, sprite 1 at 11 and sprite 0 at 12, and play goes on
// at 13.
void Game_Over_Manager::Update() {
    if (!isPaused || Time::unscaledTime() < currentTime) return;
    if (timerCounter > 0) {
        --timerCounter;
        // Moves on from the planned moment rather than from now, so late frames do not stretch the
        // countdown; after a long stall the overdue steps follow on successive frames.
        currentTime += 1;
        if (counterImg && static_cast<size_t>(timerCounter) < numberSprites.size())
            counterImg->sprite = numberSprites[static_cast<size_t>(timerCounter)];
        PlaySfx(counterSFX);
        return;
    }
    // Ready for the next pause; play then gets back the pace that PauseBtn saved, which need not
    // be 1.
    timerCounter = 2;
    Time::SetTimeScale(playTimeScale_);
    isPaused = false;
    if (counterImg) counterImg->gameObject()->SetActive(false);
}

void Game_Over_Manager::PlaySfx(const engine::AudioClipPtr& clip) {
    // The player is muted while the effects switch is off (RefreshSwitches).
    Play_Game_Effect(myAudioSource, clip, true);
}

void Game_Over_Manager::PlayState(const std::string& state) {
    if (myAnim) myAnim->Play(state);
}

// Brings the players and button images in line with the static switches, so it must run after
// either of them changes.
void Game_Over_Manager::RefreshSwitches() {
    if (myMusicPlayer) myMusicPlayer->mute = !musicOn;
    if (myAudioSource) myAudioSource->mute = !sfxOn;
    // A switch can be drawn in two places, and a scene may lack either image, hence the null test
    // on each.
    for (auto* img : {musicImg.get(), musicFromOptionsImg.get()})
        if (img) img->sprite = musicOn ? musicBtnOnSprite : musicBtnOffSprite;
    for (auto* img : {sfxImg.get(), sfxFromOptionsImg.get()})
        if (img) img->sprite = sfxOn ? sfxBtnOnSprite : sfxBtnOffSprite;
}

// Every child of the container counts as a level, so any other object placed under it would shift
// the last-level test in NextLevel.
int Game_Over_Manager::LevelCount() const {
    return levelsContainer ? static_cast<int>(levelsContainer->transform()->childCount()) : 0;
}

// Results.

void Game_Over_Manager::WinLoseLevelManager(bool isWin) {
    isOver = true;
    PlayState(Names::Game_Over_Manager_Level_Complete_Panel_Anim);
    for (auto& o : successObjects)
        if (o) o->SetActive(isWin);
    for (auto& o : failureObjects)
        if (o) o->SetActive(!isWin);
    // All stars start hidden, whatever the result; the overload with a star count then starts the
    // animation over them.
    for (auto& s : starsOwned)
        if (s) s->SetActive(false);
    if (sfxOn) PlaySfx(isWin ? successSFX : failureSFX);
}

void Game_Over_Manager::WinLoseLevelManager(bool isWin, int starsCount) {
    WinLoseLevelManager(isWin);
    // Stored before the animation starts, so leaving the scene while the stars still pop does not
    // lose the result.
    SaveDataManager(starsCount);
    StartCoroutine(Stars_Animation(starsCount));
}

void Game_Over_Manager::SaveDataManager(int starsOwnedCount) {
    Game_Results::SaveLevelStars(levelMapGameName, levelIndex, starsOwnedCount);
}

engine::Routine Game_Over_Manager::Stars_Animation(int starsCount) {
    // The container flag goes in as a lambda so that its current value is read at each call:
    // IsContainerScaledTrigger sets it only later, when its message arrives.
    return Pop_Stars_In_Turn(
        *this, [this] { return isContainerScaled; }, starsOwned, starsCount, isStarScaled,
        starsScaledCount,
        [this](size_t i) {
            // A star without a sound of its own pops silently.
            if (i < starsSFX.size()) PlaySfx(starsSFX[i]);
        });
}

void Game_Over_Manager::In_Game_Score_Panel_Handler(int currentScore) {
    isOver = true;
    StartCoroutine(Score_Count_Up(currentScore));
    // The score is recorded at once, while the panel still counts up, so the best value shown
    // already takes this run into account.
    const int best = Game_Results::RecordScore(levelMapGameName, currentScore);
    if (bestScoreInGameValueTxt) bestScoreInGameValueTxt->text = std::to_string(best);
    PlaySfx(successSFX);
    PlayState(Names::Game_Over_Manager_Best_Score_In_Game_Expand_Anim);
}

// Waits 1.5 seconds, then counts up in about one second whatever the score, since each frame adds
// its share of the whole. With a score of 50 and frames of 0.02 seconds, each frame adds 1. A
// score of 0 skips the loop.
engine::Routine Game_Over_Manager::Score_Count_Up(int currentScore) {
    co_await engine::WaitForSeconds(1.5f);
    float running = 0;
    while (running < static_cast<float>(currentScore)) {
        co_await engine::WaitForEndOfFrame();
        running += Time::deltaTime() * static_cast<float>(currentScore);
        if (ScoreInGameValueTxt)
            ScoreInGameValueTxt->text = std::to_string(static_cast<int>(running));
        PlaySfx(Score_Inc_SFX);
    }
    // The last step can overshoot the score, so the exact value is written at the end.
    if (ScoreInGameValueTxt) ScoreInGameValueTxt->text = std::to_string(currentScore);
}

int Game_Over_Manager::GetBestScore() const {
    return Game_Results::BestScore(levelMapGameName);
}

void Game_Over_Manager::Set_Level_As_Finished() {
    Game_Results::SetLevelAsFinished(levelMapGameName, levelIndex);
}

// Sets the flag only when every level has a stored result: 9 of 10 leave it as it was, and so does
// an empty container. It does not clear the flag.
void Game_Over_Manager::Check_Reached_Levels() {
    if (!levelsContainer) return;
    int finished = 0;
    const int count = LevelCount();
    for (int i = 0; i < count; ++i)
        if (Game_Results::LevelState(levelMapGameName, i) == Game_Results::LevelLock::Finished)
            ++finished;
    if (count > 0 && finished == count) isReachedLastLevel = true;
}

// Scene changes.

bool Game_Over_Manager::TakePressGuard() {
    // The guard is not released after a load starts, because the new scene brings a new object
    // with the guard open. NextLevel is the one method that releases it by hand.
    if (isYouShouldNotPressThatButtonTwicePressed) return false;
    isYouShouldNotPressThatButtonTwicePressed = true;
    return true;
}

void Game_Over_Manager::LoadGameScene(const std::string& sceneNameOrPath) {
    if (loadingPanel) loadingPanel->SetActive(true);
    // The callback holds its own copy of the reference instead of `this`, and tests it at each
    // report of progress.
    engine::Ref<engine::Image> fill = loadingFillableImg;
    StartCoroutine(HeldActivationLoad(sceneNameOrPath, [fill](float progress) {
        if (fill) fill->fillAmount = progress;
    }));
}

void Game_Over_Manager::Start_Game() {
    if (!TakePressGuard()) return;
    // The game's two scenes must carry these suffixes after levelMapGameName, here and in HomeBtn.
    LoadGameScene(levelMapGameName + "_2_MainGame");
}

void Game_Over_Manager::HomeBtn() {
    if (!TakePressGuard()) return;
    Time::SetTimeScale(1);
    LoadGameScene(levelMapGameName + "_1_MainMenu");
}

void Game_Over_Manager::RetryLevel() {
    if (!TakePressGuard()) return;
    Time::SetTimeScale(1);
    // Reloading the active scene restarts the level, because levelIndex is static and outlives the
    // load. NextLevel relies on this to open the following level.
    LoadGameScene(engine::SceneManager::GetActiveScene().path());
}

void Game_Over_Manager::Quit() {
    if (!TakePressGuard()) return;
    Time::SetTimeScale(1);
    // Returns to the map if the game was opened from there, otherwise to the main menu.
    LoadGameScene(PlayerPrefs::GetInt(Constants::DLC_IS_OPEN_FROM_MAP, 0) != 0
                      ? Constants::SCENE_MAP_SCENE
                      : Constants::SCENE_MAIN_MENU);
}

void Game_Over_Manager::NextLevel() {
    if (!TakePressGuard()) return;
    // With 10 level buttons, index 9 is the last level. The game is then marked finished before
    // Quit leaves it.
    if (LevelCount() == levelIndex + 1 || isReachedLastLevel) {
        Set_Level_As_Finished();
        isYouShouldNotPressThatButtonTwicePressed = false;
        Quit();
        return;
    }
    ++levelIndex;
    // Quit and RetryLevel take the guard themselves, so it must be released first or they would
    // return without loading anything.
    isYouShouldNotPressThatButtonTwicePressed = false;
    RetryLevel();
}

// Pause.

void Game_Over_Manager::PauseBtn() {
    PlaySfx(openingMenuSFX);
    // A game that sped its play up goes on at its own pace after the countdown.
    if (Time::timeScale() > 0) playTimeScale_ = Time::timeScale();
    // Stops play only. The countdown does not begin here, since isPaused stays false until
    // ResumeBtn sets it.
    Time::SetTimeScale(0);
    if (PausePanel) PausePanel->SetActive(true);
    PlayState(Names::Game_Over_Manager_Pause_Collapse_Anim);
}

// Closes the panel but keeps play stopped; Update restores the time scale once the countdown ends.
// Here isPaused means that the countdown is running, not that the pause panel is open.
void Game_Over_Manager::ResumeBtn() {
    if (PausePanel) PausePanel->SetActive(false);
    PlayState(Names::Game_Over_Manager_Resume_Anim);
    timerCounter = 2;
    if (counterImg) {
        counterImg->gameObject()->SetActive(true);
        if (static_cast<size_t>(timerCounter) < numberSprites.size())
            counterImg->sprite = numberSprites[static_cast<size_t>(timerCounter)];
    }
    currentTime = Time::unscaledTime() + 1;
    PlaySfx(counterSFX);
    isPaused = true;
    Time::SetTimeScale(0);
}

// Menu panels.

void Game_Over_Manager::Choice_Mode_Btn(bool isOpen) {
    PlayState(isOpen ? Names::Game_Over_Manager_Transition_To_Choice_Mode_Panel_Anim
                     : Names::Game_Over_ManagerChoice_Mode_Panel_Exit_Anim);
    PlaySfx(isOpen ? clickingSFX : hidingBtnSFX);
}

void Game_Over_Manager::Level_Select_Btn(bool isOpen) {
    PlayState(isOpen ? Names::Game_Over_Manager_Transition_To_Level_Select_Panel_Anim
                     : Names::Game_Over_Manager_Level_Select_Panel_Exit_Anim);
    PlaySfx(isOpen ? clickingSFX : hidingBtnSFX);
}

void Game_Over_Manager::Back_From_Level_Select_To_Choice() {
    PlayState(
        Names::Game_Over_Manager_Transition_From_Level_Select_Panel_To_Choice_Mode_Panel_Anim);
    PlaySfx(clickingSFX);
}

void Game_Over_Manager::OptionsBtn(bool isOpen) {
    PlayState(isOpen ? Names::Game_Over_Manager_Options_Expand_Anim
                     : Names::Game_Over_Manager_Options_Collapse_Anim);
    PlaySfx(isOpen ? openingMenuSFX : hidingBtnSFX);
}

void Game_Over_Manager::Open_Info_Panel(const std::string& msgToDisplay) {
    if (infoMsgTxt) infoMsgTxt->text = msgToDisplay;
    PlayState(Names::Game_Over_Manager_Info_Panel_Expand_Anim);
    PlaySfx(openingMenuSFX);
    // The voice is looked up by the exact message text, so a changed message needs its key changed
    // too. A message without a voice just opens the panel with the usual sound.
    if (auto voice = messageVoices.find(msgToDisplay); voice != messageVoices.end())
        PlaySfx(voice->second);
}

void Game_Over_Manager::Close_Info_Panel() {
    PlayState(Names::Game_Over_Manager_Info_Panel_Collapse_Anim);
    PlaySfx(hidingBtnSFX);
}

void Game_Over_Manager::HowToPlayBtn(bool isOpen) {
    if (HowToPlayPanel) HowToPlayPanel->SetActive(isOpen);
    PlaySfx(clickingSFX);
}

void Game_Over_Manager::Inifnite_Mode_Btn() {
    if (!Game_Results::IsGameFinished(levelMapGameName)) {
        Open_Info_Panel(LOCKED_INFINITE_MSG);
        return;
    }
    PlaySfx(clickingSFX);
    // Set before the load, as this static carries the chosen mode into the play scene.
    isLevel = false;
    Start_Game();
}

void Game_Over_Manager::Main_Menu_Best_Score_Btn(bool isOpen) {
    if (!Game_Results::IsGameFinished(levelMapGameName)) {
        Open_Info_Panel(LOCKED_BEST_SCORE_MSG);
        return;
    }
    if (isOpen) {
        PlaySfx(openingMenuSFX);
        // Read from the store at each opening, so the panel shows the latest best score.
        if (bestScoreMainMenuValueTxt)
            bestScoreMainMenuValueTxt->text = std::to_string(GetBestScore());
        PlayState(Names::Game_Over_Manager_Best_Score_In_Main_Menu_Expand_Anim);
    } else {
        PlayState(Names::Game_Over_Manager_Best_Score_In_Main_Menu_Collapse_Anim);
        PlaySfx(hidingBtnSFX);
    }
}

void Game_Over_Manager::MusicBtn() {
    PlaySfx(musicSfxBtnSwitchSFX);
    musicOn = !musicOn;
    // Stored because Start reads the switch from the settings again; without this the next scene
    // would undo the change.
    PlayerPrefs::SetInt(Constants::SOUND_ENABLED, musicOn ? 1 : 0);
    RefreshSwitches();
}

void Game_Over_Manager::SfxBtn() {
    PlaySfx(musicSfxBtnSwitchSFX);
    sfxOn = !sfxOn;
    RefreshSwitches();
}

}  // namespace rubo
