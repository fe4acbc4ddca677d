// The selection activity: the child taps one of several options, which shows the selected
// frame, then confirms; a wrong option shows the wrong frame and the question stays open, the
// right one shows the right frame and wins.
#pragma once

#include <memory>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class Quiz_Game_Manager;
class Selection_Game_Suggestion;

class Selection_MasterClass : public engine::Behaviour {
public:
    engine::Ref<Quiz_Game_Manager> gameManager;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<Selection_Game_Suggestion> selectedAnswer;

    void Start() override;
    void Select(Selection_Game_Suggestion& option);
    void Confirm_Btn();
};

class Selection_Game_Suggestion : public engine::Behaviour {
public:
    engine::Ref<Selection_MasterClass> quizMasterManager;
    bool isRightAnswer = false;
    engine::Ref<engine::Image> frameImg;
    std::shared_ptr<engine::Sprite> selectedAnswerFrame, rightAnswerFrame, wrongAnswerFrame,
        initSelectedFrame;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr myAudioClip;

    void Start() override;
    void Select_Answer();
    void PlayAnswerSound();
    void Show_Frame(const std::shared_ptr<engine::Sprite>& frame);
};

}  // namespace rubo
