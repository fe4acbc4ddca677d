// The word completer: a picture, a word with empty places and a tray of letter tiles. A tapped
// tile drops its letter into the lowest empty place; a tapped place gives its letter back to
// its tile. When every place is filled the element raises `isWin` or `isWrongWord` for its host,
// which sets the word, the picture, the empty places and the tray size before the element's
// start, polls the two flags each frame and clears the one it acts on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Words_Completer_Manager;

// Moves the object's scale toward `ratio` on both axes by frame time x `speed` at each end of
// frame, until the x scale is within 0.05 of it.
engine::Routine Words_Completer_Scale_To(engine::Transform* t, float ratio, float speed);

// A tile of the tray.
class Words_Completer_FilledLetter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> myLetter;
    engine::Ref<engine::Image> myImg;
    engine::Ref<engine::EventTrigger> myEventTrigger;
    engine::Ref<Words_Completer_Manager> wordsManager;
    float randomScaleSpeed = 1;
    bool isPressable = true;

    void Start() override;
    void Update() override;
    void Press();
    void Release();
    // Its letter back from a place: shown and pressable again.
    void Give_Back();

private:
    void Animate(float ratio, float speed);
    bool grown_ = false;
    engine::Coroutine animation_;
};

// A place of the word.
class Words_Completer_UnfilledLetter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> myLetterTxt;
    engine::Ref<engine::EventTrigger> myEventTrigger;
    bool canRemoveLetter = false;
    int32_t indexOfFilledLetter = -1;
    int32_t indexOfTheFilledLetterInTheUnfilled = -1;
    engine::Color colorOfUnremovableLetter{0.16f, 0.2f, 0.33f, 1};
    engine::Ref<Words_Completer_Manager> wordsManager;
    bool isFilled = false;

    static inline const std::string EMPTY_MARK = "_";

    void Start() override;
    void Press();
    void Release();

private:
    void Animate(float ratio, float speed);
    engine::Coroutine animation_;
};

class Words_Completer_Manager : public engine::Behaviour {
public:
    std::string suggestedWord;
    std::shared_ptr<engine::Sprite> suggestedSprite;
    engine::Ref<engine::Image> suggestedImg;
    int32_t lettersSuggCount = 8;
    std::vector<int32_t> lettersIndexsToRemove{0, 2};
    std::vector<std::string> arabicLetters;
    float totalTimer = 0;
    engine::Ref<engine::Image> timerFilledImg;
    engine::Ref<engine::GameObject> timerBar;  // shown only while the element has a timer
    std::array<engine::Color, 3> timerStageColors{engine::Color{0.3f, 0.7f, 0.35f, 1},
                                                  engine::Color{1, 0.7f, 0.1f, 1},
                                                  engine::Color{0.9f, 0.25f, 0.2f, 1}};
    // The containers lay their children out from left to right, in rows as wide as they are.
    engine::Ref<engine::GameObject> suggestedWordLocation, lettersLocation;
    // Inactive templates, copied once per tile and per place: a tile carries a
    // Words_Completer_FilledLetter, a place a Words_Completer_UnfilledLetter.
    engine::Ref<engine::GameObject> filledLetter, unFilledLetter;

    std::string writtenWord;
    std::vector<engine::Ref<Words_Completer_UnfilledLetter>> missedUnfilledLetters;
    std::vector<engine::Ref<Words_Completer_FilledLetter>> filledLetters;
    std::vector<int16_t> suggestedWordIndexesReached;
    bool isWin = false;
    bool isWrongWord = false;

    static inline float remainingTime = 0;
    static inline const std::string EMPTY = "*";

    Words_Completer_Manager();
    void Start() override;
    void Update() override;

    bool Can_Fill_Words() const;
    void Fill_Word(Words_Completer_FilledLetter* tile);
    void UnFill_Word(Words_Completer_UnfilledLetter* place);

    // The place that shows position `p` of the word (null when there is none).
    Words_Completer_UnfilledLetter* Place_At(int p) const;

private:
    void MakeTray();
    void MakeWord();
    std::vector<std::string> written_;  // the word as shown, one entry per letter
};

}  // namespace rubo
