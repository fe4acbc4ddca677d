// The controller both scenes of a game with levels carry. In the menu scene: level or
// infinite mode, the level-select grid, the best score, how to play, options with the music
// and effect switches, the information panel. In the play scene: pause with its 3-2-1
// countdown, the level-complete panel with its stars, the infinite-run score panel and the
// buttons that leave a level. Results are stored through Game_Results.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "minigames/framework/game_results.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"
#include "shell/constants.h"

namespace rubo {

class Game_Over_Manager : public engine::Behaviour {
public:
    static inline const std::string LOCKED_LEVEL_MSG = "عَلَيْكَ إِنْهَاءُ المَرَاحِلِ السَّابِقَةِ أوّلًا";
    static inline const std::string LOCKED_INFINITE_MSG =
        "عَليْكَ إِنْهَاءُ المُسْتَوَيَاتِ لِفَتْح المُسْتَوى الّانِهَائِي";
    static inline const std::string LOCKED_BEST_SCORE_MSG =
        "عَليْكَ تَجْمِيعُ النِّقَاط في المُسْتَوى الّانِهَائِي أَوّلًا";

    // Process-wide: they carry a visit across the game's scene loads.
    static inline int32_t levelIndex = 0;
    static inline bool isLevel = false;
    static inline bool isOver = false;
    static inline bool musicOn = true;
    static inline bool sfxOn = true;
    static inline const std::string& GAME_DATA_KEY = Game_Results::GAME_DATA_KEY;
    static inline const std::string& LEVEL_REACHED_KEY = Constants::LEVEL_REACHED;

    Game_Over_Manager();

    std::string levelMapGameName;
    engine::Ref<engine::GameObject> levelsContainer;
    bool isReachedLastLevel = false;
    bool isYouShouldNotPressThatButtonTwicePressed = false;
    int32_t timerCounter = 2;
    float currentTime = 0;
    bool isPaused = false;
    bool isContainerScaled = false;
    bool isStarScaled = true;
    uint8_t starsScaledCount = 0;

    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::AudioSource> myAudioSource, myMusicPlayer;
    engine::AudioClipPtr successSFX, failureSFX, musicSfxBtnSwitchSFX, clickingSFX, openingMenuSFX,
        hidingBtnSFX, counterSFX, Score_Inc_SFX;
    std::vector<engine::AudioClipPtr> starsSFX;
    std::vector<engine::Ref<engine::GameObject>> successObjects, failureObjects;
    std::vector<engine::Ref<engine::GameObject>> starsOwned;
    engine::Ref<engine::GameObject> HowToPlayPanel, PausePanel, loadingPanel;
    engine::Ref<engine::Image> loadingFillableImg;
    engine::Ref<engine::Image> counterImg;
    std::vector<std::shared_ptr<engine::Sprite>> numberSprites;
    engine::Ref<engine::Image> musicImg, musicFromOptionsImg, sfxImg, sfxFromOptionsImg;
    std::shared_ptr<engine::Sprite> musicBtnOnSprite, musicBtnOffSprite, sfxBtnOnSprite,
        sfxBtnOffSprite;
    engine::Ref<engine::Image> infiniteModeBtnImg;
    std::shared_ptr<engine::Sprite> infiniteModeLockedSprite;
    engine::Ref<engine::Text> inifiniteModeTxt;
    engine::Ref<engine::Text> bestScoreMainMenuValueTxt, bestScoreInGameValueTxt,
        ScoreInGameValueTxt;
    engine::Ref<engine::Text> infoMsgTxt;
    // The voice that speaks each information-panel message.
    std::map<std::string, engine::AudioClipPtr> messageVoices;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Reports from a game.
    void WinLoseLevelManager(bool isWin);
    void WinLoseLevelManager(bool isWin, int starsCount);
    void In_Game_Score_Panel_Handler(int currentScore);
    void NextLevel();
    void RetryLevel();
    void HomeBtn();
    void Quit();
    void Set_Level_As_Finished();
    void Start_Game();
    void PauseBtn();
    void ResumeBtn();
    void OptionsBtn(bool isOpen);
    void HowToPlayBtn(bool isOpen);

    // Menu controls and animation events.
    void Choice_Mode_Btn(bool isOpen);
    void Level_Select_Btn(bool isOpen);
    void Back_From_Level_Select_To_Choice();
    void Inifnite_Mode_Btn();
    void Main_Menu_Best_Score_Btn(bool isOpen);
    void Open_Info_Panel(const std::string& msgToDisplay);
    void Close_Info_Panel();
    void MusicBtn();
    void SfxBtn();
    void Check_Reached_Levels();
    void IsContainerScaledTrigger() { isContainerScaled = true; }

    int GetBestScore() const;
    void SaveDataManager(int starsOwned);

    // The number of level buttons under levelsContainer.
    int LevelCount() const;
    static void ResetStatics();

private:
    void PlaySfx(const engine::AudioClipPtr& clip);
    void PlayState(const std::string& state);
    void RefreshSwitches();
    // Takes the press guard; false when a scene change is already under way.
    bool TakePressGuard();
    void LoadGameScene(const std::string& sceneNameOrPath);
    engine::Routine Stars_Animation(int starsCount);
    engine::Routine Score_Count_Up(int currentScore);
    float playTimeScale_ = 1;  // the time scale the play had when it was paused
};

}  // namespace rubo
