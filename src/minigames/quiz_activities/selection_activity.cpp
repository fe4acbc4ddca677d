/*
 * Keeps one option selected and judges it on confirm. An option's tap goes through Select_Answer
 * to the master's Select, which moves the selected frame and enables the confirm button;
 * Confirm_Btn then shows the verdict frame and reports a right answer to the quiz manager. A wrong
 * one stays selected, so the child can simply tap another.
 */
#include "minigames/quiz_activities/selection_activity.h"

#include "minigames/quiz_activities/quiz_game_manager.h"
#include "minigames/quiz_activities/quiz_pointer.h"

namespace rubo {

using namespace engine;

void Selection_MasterClass::Start() {
    Set_Confirm_Enabled(confirmBtn.get(), false);
}

void Selection_MasterClass::Select(Selection_Game_Suggestion& option) {
    // The previous option gets its starting frame back, which also clears a wrong frame left by an
    // earlier confirm. Tapping the same option again skips this step.
    if (selectedAnswer && selectedAnswer.get() != &option)
        selectedAnswer->Show_Frame(selectedAnswer->initSelectedFrame);
    Set_Confirm_Enabled(confirmBtn.get(), true);
    selectedAnswer = &option;
    option.Show_Frame(option.selectedAnswerFrame);
}

void Selection_MasterClass::Confirm_Btn() {
    if (!selectedAnswer) return;
    if (!selectedAnswer->isRightAnswer) {
        selectedAnswer->Show_Frame(selectedAnswer->wrongAnswerFrame);
        return;
    }
    selectedAnswer->Show_Frame(selectedAnswer->rightAnswerFrame);
    if (gameManager) gameManager->Next_Level();
}

void Selection_Game_Suggestion::Start() {
    // Must run before the first Show_Frame, which overwrites the sprite saved here.
    if (frameImg) initSelectedFrame = frameImg->sprite;
}

void Selection_Game_Suggestion::Select_Answer() {
    if (quizMasterManager) quizMasterManager->Select(*this);
    PlayAnswerSound();
}

void Selection_Game_Suggestion::PlayAnswerSound() {
    Play_Quiz_Sound(myAudioSource.get(), myAudioClip);
}

void Selection_Game_Suggestion::Show_Frame(const std::shared_ptr<Sprite>& frame) {
    if (frameImg) frameImg->sprite = frame;
}

}  // namespace rubo
