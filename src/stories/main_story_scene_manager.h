// The controller of a story scene: opens pages, starts each page's narration two seconds
// after it opens, and answers the reader's buttons (next, previous, pause, mute, text size,
// options, exit, done). Done records the story's level as finished and leaves for the map or
// the main menu, whichever started the story.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui/graphic.h"
#include "stories/main_story_page.h"

namespace rubo {

class Main_Story_Scene_Manager : public engine::Behaviour {
public:
    // Scene data.
    std::vector<engine::Ref<Main_Story_Page>> framesScript;  // index 0 is the cover
    engine::Ref<engine::GameObject> loadingPanel;
    // Shown and spoken (`praiseClip`) for a moment when the story is done, before leaving.
    engine::Ref<engine::GameObject> praisePanel;
    engine::AudioClipPtr praiseClip;
    engine::Ref<engine::Image> loadingFillableImg;
    engine::Ref<engine::GameObject> nextBtn, doneBtn, startBtn;
    std::vector<engine::Ref<engine::GameObject>> btnsToBeDisbaled;  // inner pages only
    engine::Ref<engine::Animator> canvasAnimator;
    std::shared_ptr<engine::Sprite> exitToMainMenuBtnSprite, exitToMainStoryMenySprite;
    std::shared_ptr<engine::Sprite> musicOnSprite, musicOffSprite;
    engine::Ref<engine::Image> pauseBtnImg, exitBtnImg, soundBtnImg;
    engine::Ref<engine::AudioSource> musicPlayer;
    std::string levelMapGameName;
    engine::Color pauseBtnColor{0.55f, 0.55f, 0.55f, 1};

    static inline bool isPaused = false;
    static inline const float NARRATION_DELAY = 2.0f;
    static inline const std::vector<float> textSizes = {0.7f, 1.0f, 1.3f};
    static inline const std::string OPTION_MENU_OPEN = "OptionMenuOpen";
    static inline const std::string OPTION_MENU_CLOSE = "OptionMenuClose";

    void Awake() override;
    void Start() override;
    void Update() override;

    void MoveToIndex(short index);
    void NextBtn();
    void PreviousBtn();
    void Exit_Btn();
    void DoneBtnBehaviour();
    void Pause_Resume_Btn();
    // The story's own sound button: silences the narration and the music, or brings them back
    // (the music only when the app's music switch allows it).
    void Mute_Unmute();
    void Change_Fonts();
    void OptionsBtn();
    // Enables the narration source.
    void StartSync();
    void CheckBtnsConditions();

    // Read by tests and the page-jump menu.
    short indexOfTheStory() const { return indexOfTheStory_; }
    float currentTextSize() const { return currentTextSize_; }
    bool isSoundActive() const { return isSoundActive_; }
    bool isOptionsOpen() const { return isOptionsOpen_; }
    bool canPlayNarrationSound() const { return canPlayNarrationSound_; }
    engine::AudioSource* narrationSource() const { return myAudio_; }

private:
    Main_Story_Page* Page(short index) const;
    short LastIndex() const { return static_cast<short>(framesScript.size()) - 1; }
    void Leave();

    uint8_t currentTextSizeIndex_ = 1;
    float currentTextSize_ = 1.0f;
    engine::Ref<engine::AudioSource> myAudio_;
    float timerValue_ = 0;
    short indexOfTheStory_ = 0;
    bool isOptionsOpen_ = false;
    bool isSoundActive_ = true;
    bool musicAllowed_ = true;  // the app's music switch ("Sound_Enabled") when the story opened
    bool canPlayNarrationSound_ = false;
    engine::Ref<Main_Story_Page> currentOpenedPage_;
    bool leaving_ = false;
    engine::Routine Praise_Then_Leave();
};

}  // namespace rubo
