/*
 * Runs a story as a row of pages in which page 0 is the cover, without narration. MoveToIndex is
 * the one way from page to page: it swaps the visible page and resets the delay timer and the
 * narration flag. Update then waits out NARRATION_DELAY, shows the text, and starts the clip and
 * the page's word timer together. The buttons act on the current index, and leaving_ keeps the
 * exit from being started twice.
 */
#include "stories/main_story_scene_manager.h"

#include "minigames/framework/content_frame.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"
#include "shell/ui_sounds.h"

namespace rubo {

using namespace engine;

// Reuses an audio source already on the object and adds one otherwise, so the other methods can
// use myAudio_ unchecked.
void Main_Story_Scene_Manager::Awake() {
    isPaused = false;
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    myAudio_ = GetComponent<AudioSource>();
    if (!myAudio_) myAudio_ = gameObject()->AddComponent<AudioSource>();
    myAudio_->playOnAwake = false;
}

void Main_Story_Scene_Manager::Start() {
    // The story's music follows the app's music switch; its narration is always heard unless
    // the story's own sound button silences it.
    musicAllowed_ = PlayerPrefs::GetInt(Constants::SOUND_ENABLED, 1) == 1;
    // Music needs both the story's own sound button and the app's switch; either one alone keeps
    // it off.
    if (musicPlayer) musicPlayer->SetEnabled(isSoundActive_ && musicAllowed_);
    for (short i = 0; i <= LastIndex(); ++i)
        if (Main_Story_Page* page = Page(i)) page->Show_Me(i == 0);
    currentOpenedPage_ = Page(0);
    indexOfTheStory_ = 0;
    CheckBtnsConditions();
}

// Returns null for an index outside the list as well as for an empty entry, so callers test the
// result instead of the range.
Main_Story_Page* Main_Story_Scene_Manager::Page(short index) const {
    if (index < 0 || index >= static_cast<short>(framesScript.size())) return nullptr;
    return framesScript[static_cast<size_t>(index)].get();
}

void Main_Story_Scene_Manager::Update() {
    timerValue_ += Time::deltaTime();
    if (Input::GetKeyDown(KeyCode::Escape) && !leaving_) Exit_Btn();
    // Despite its name, canPlayNarrationSound_ is true once this page's narration has been
    // started. It stops the code below from restarting the clip and the words every frame.
    if (isPaused || indexOfTheStory_ <= 0 || canPlayNarrationSound_ ||
        timerValue_ < NARRATION_DELAY)
        return;
    Main_Story_Page* page = Page(indexOfTheStory_);
    if (!page) return;
    if (page->textContainer) page->textContainer->SetActive(true);
    canPlayNarrationSound_ = true;
    if (page->myNarrationClip) {
        myAudio_->clip = page->myNarrationClip;
        myAudio_->loop = false;
        myAudio_->Play();
    } else {
        Debug::LogWarning("story page " + std::to_string(indexOfTheStory_) +
                          " has no narration; its words follow their timings alone");
    }
    // Started in the same frame as the clip, so that the words and the voice count from the same
    // moment.
    page->StartSync();
}

// An index without a page changes nothing, and the current page keeps playing. Clearing
// canPlayNarrationSound_ and timerValue_ together is what makes Update narrate the new page after
// a full delay.
void Main_Story_Scene_Manager::MoveToIndex(short index) {
    Main_Story_Page* target = Page(index);
    if (!target) return;
    myAudio_->Stop();
    if (currentOpenedPage_) currentOpenedPage_->Show_Me(false);
    target->Show_Me(true);
    currentOpenedPage_ = target;
    indexOfTheStory_ = index;
    canPlayNarrationSound_ = false;
    timerValue_ = 0;
    // The cover is skipped because Update never starts narration or words at index 0.
    if (index > 0) target->Init_Page();
    // Pause_Resume_Btn is a toggle, so it may be called here only while paused; changing page thus
    // ends a pause.
    if (isPaused) Pause_Resume_Btn();
    CheckBtnsConditions();
    // The reader's chosen size is kept here in the manager and handed to each page as it opens.
    target->textSize = currentTextSize_;
    target->Update_Font_Size();
}

void Main_Story_Scene_Manager::NextBtn() {
    if (indexOfTheStory_ < LastIndex()) MoveToIndex(static_cast<short>(indexOfTheStory_ + 1));
}

void Main_Story_Scene_Manager::PreviousBtn() {
    if (indexOfTheStory_ > 0) MoveToIndex(static_cast<short>(indexOfTheStory_ - 1));
}

void Main_Story_Scene_Manager::CheckBtnsConditions() {
    auto show = [](const Ref<GameObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    // Being last wins over being the cover: if LastIndex() is 0, page 0 shows the done button and
    // not the start button.
    const bool last = indexOfTheStory_ == LastIndex();
    const bool cover = indexOfTheStory_ == 0 && !last;
    if (exitBtnImg)
        exitBtnImg->sprite = cover ? exitToMainMenuBtnSprite : exitToMainStoryMenySprite;
    for (const auto& go : btnsToBeDisbaled) show(go, !cover);
    show(nextBtn, !cover && !last);
    show(doneBtn, last);
    show(startBtn, cover);
}

void Main_Story_Scene_Manager::Change_Fonts() {
    // Wraps round after the largest index: with three sizes, index 2 gives (2 + 1) % 3 = 0. The
    // list needs at least one entry, as a modulo by zero is undefined.
    currentTextSizeIndex_ = static_cast<uint8_t>((currentTextSizeIndex_ + 1) % textSizes.size());
    currentTextSize_ = textSizes[currentTextSizeIndex_];
    if (Main_Story_Page* page = Page(indexOfTheStory_)) {
        page->textSize = currentTextSize_;
        page->Update_Font_Size();
    }
}

void Main_Story_Scene_Manager::Pause_Resume_Btn() {
    isPaused = !isPaused;
    if (isPaused) {
        myAudio_->Pause();
        if (pauseBtnImg) pauseBtnImg->color = pauseBtnColor;
    } else {
        myAudio_->UnPause();
        if (pauseBtnImg) pauseBtnImg->color = Color::white();
    }
}

// The narration is muted, not stopped, so it keeps its place while the words go on. Unmuting does
// not bring back music that the app's switch forbids.
void Main_Story_Scene_Manager::Mute_Unmute() {
    isSoundActive_ = !isSoundActive_;
    if (soundBtnImg) soundBtnImg->sprite = isSoundActive_ ? musicOnSprite : musicOffSprite;
    myAudio_->mute = !isSoundActive_;
    if (musicPlayer) musicPlayer->SetEnabled(isSoundActive_ && musicAllowed_);
}

void Main_Story_Scene_Manager::OptionsBtn() {
    if (canvasAnimator) canvasAnimator->Play(isOptionsOpen_ ? OPTION_MENU_CLOSE : OPTION_MENU_OPEN);
    isOptionsOpen_ = !isOptionsOpen_;
}

// Enables the audio source and nothing more; the word timer is started by the page's own
// StartSync.
void Main_Story_Scene_Manager::StartSync() {
    myAudio_->SetEnabled(true);
}

// Works in two steps: from an inner page it returns to the cover, and from the cover it leaves the
// story. The Escape key takes the same path.
void Main_Story_Scene_Manager::Exit_Btn() {
    if (indexOfTheStory_ > 0) {
        MoveToIndex(0);
        CheckBtnsConditions();
        return;
    }
    Leave();
}

void Main_Story_Scene_Manager::DoneBtnBehaviour() {
    if (leaving_) return;
    const std::string reached = PlayerPrefs::GetString(Constants::LEVEL_REACHED, "");
    // Each name is followed by a dash, so a stored "a-" and the name "b" become "a-b-".
    PlayerPrefs::SetString(Constants::LEVEL_REACHED, reached + levelMapGameName + "-");
    if (!praisePanel) return Leave();
    StartCoroutine(Praise_Then_Leave());
}

Routine Main_Story_Scene_Manager::Praise_Then_Leave() {
    leaving_ = true;  // one press: the list gets the story once
    myAudio_->Stop();
    praisePanel->SetActive(true);
    UI_Sounds::Say(praiseClip);
    co_await WaitForSecondsRealtime(2.5f);
    // Leave returns at once while leaving_ is set, so it has to be released first. Nothing
    // suspends between the two lines, so no press can slip in.
    leaving_ = false;
    Leave();
}

void Main_Story_Scene_Manager::Leave() {
    if (leaving_) return;
    leaving_ = true;
    myAudio_->Stop();
    if (loadingPanel) loadingPanel->SetActive(true);
    // The progress callback outlives this call, so it captures its own copy of the handle and
    // tests it on each use.
    Ref<Image> fill = loadingFillableImg;
    StartCoroutine(HeldActivationLoad(Content_Return_Scene(), [fill](float progress) {
        if (fill) fill->fillAmount = progress;
    }));
}

}  // namespace rubo
