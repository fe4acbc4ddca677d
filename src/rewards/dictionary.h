// The word dictionary: a word button stands on the map next to an object of its region and
// sparkles until the child adds the word; its card shows the word's picture and text, speaks
// its explanation and, while the word is still to be added, offers the add button. In the
// profile menu the owned words open the same card with only the quit button.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Dictionnary_Canvas;

class Dictionnary_Btn : public engine::Behaviour {
public:
    engine::Prefab Dictionnary_Canvas;  // the card template
    engine::Ref<engine::GameObject> relatedObjectInMap;
    engine::Ref<engine::GameObject> infoImgGO;
    engine::Ref<engine::Image> myImg;
    std::shared_ptr<engine::Sprite> shineSprite;
    int dictionnaryRef = 0;
    bool isMapBtn = true;
    uint8_t reachedSmart = 0;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr openDictionnarySound;

    void Start() override;
    void Click_Me();
    // Addable: the sparkling picture, no information mark, the sparkle running.
    void isMapBehvaiour();
    // Plain: the picture it had, no sparkle, scale 1, not addable.
    void IsNotMapBehaviour();

    bool isSparkling() const { return sparkle_ && !sparkle_.isDone(); }

private:
    engine::Routine LateStart();
    engine::Routine Sparking_Animation();
    std::shared_ptr<engine::Sprite> origSprite_;
    engine::Coroutine sparkle_;
};

class Dictionnary_Canvas : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::GameObject> addToDictionnaryBtn, quitBtn;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr infoAudioClip, closeDictionnarySound;
    // Filled from the word's entry by Set_Me.
    engine::Ref<engine::Image> wordImg;
    engine::Ref<engine::Text> wordTxt, explanationTxt;

    Dictionnary_Canvas() { DefineMessage("Destroy_Me", &Dictionnary_Canvas::Destroy_Me); }
    void Start() override { Play_Instruction_Sound(); }
    void Update() override;

    void Set_Me(Dictionnary_Btn* dictionnaryBtn, int dictionnaryRef, bool isMapBtn);
    void Add_To_Dictionnary_Btn();
    void Close_Panel();
    // The device's back key: the card's own way out. A word found on the map is added (its
    // picture on the map is already gone, so closing would lose it); elsewhere the card closes.
    void Leave();
    void Destroy_Me();
    void Play_Instruction_Sound();

    int dictionnaryRef() const { return dictionnaryRef_; }

private:
    engine::Routine Play_Sound(int durationToPlaySound);
    void Hide();
    engine::Ref<Dictionnary_Btn> dictionnaryBtn_;
    int dictionnaryRef_ = 0;
    bool hiding_ = false;
};

}  // namespace rubo
