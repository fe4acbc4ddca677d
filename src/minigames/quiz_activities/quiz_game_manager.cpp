/*
 * Runs one question per load of the quiz scene and turns its outcome into a result. The
 * process-wide index picks the question: Count_In sets it back to 0 for a different bundle, Awake
 * lends its address to the result panel, and Start shows the question or leaves the quiz. The
 * activities report back through Next_Level and Lose_Level, which share one flag, so the first
 * report wins.
 */
#include "minigames/quiz_activities/quiz_game_manager.h"

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_statics.h"
#include "minigames/framework/per_game_result_managers.h"
#include "platform/engine/application.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

using namespace engine;

void Play_Quiz_Sound(AudioSource* player, const AudioClipPtr& clip) {
    Play_Game_Effect(player, clip, Quiz_Game_Over_Manager::sfxOn);
}

void Quiz_Game_Manager::ResetStatics() {
    currentLevelIndex = 0;
    countedIn_.reset();
}

void Quiz_Game_Manager::Count_In(const std::shared_ptr<AssetBundle>& bundle) {
    Reset_Statics_With_Engine(&ResetStatics);
    // A reload with the same bundle still open keeps the index. An expired weak pointer locks to
    // null and so differs from an open bundle, and the second test makes a null bundle restart
    // too, although null would equal an expired one.
    if (countedIn_.lock() != bundle || !bundle) {
        currentLevelIndex = 0;
        countedIn_ = bundle;
    }
}

void Quiz_Game_Manager::Awake() {
    Reset_Statics_With_Engine(&ResetStatics);
    if (quizGameOverManager) quizGameOverManager->currentLevelIndex = &currentLevelIndex;
}

void Quiz_Game_Manager::Start() {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Enable_Level_With_Index();
}

void Quiz_Game_Manager::Enable_Level_With_Index() {
    if (currentLevelIndex < 0) currentLevelIndex = 0;
    // With 5 questions, index 4 shows the last one and index 5 finishes the quiz. An empty quiz
    // finishes at once with index 0. The return keeps the index out of quizLevels below.
    if (currentLevelIndex >= QuestionCount()) {
        if (quizGameOverManager) {
            quizGameOverManager->Set_Level_As_Finished();
            quizGameOverManager->Quit();
        }
        return;
    }
    const auto i = static_cast<size_t>(currentLevelIndex);
    if (quizLevels[i]) quizLevels[i]->SetActive(true);
    // The instruction lists may be shorter than quizLevels, so each is checked against its own
    // size.
    if (i < instructionsOptions.size())
        Play_Quiz_Sound(myAudioSource.get(), instructionsOptions[i]);
    if (quizGameOverManager && quizGameOverManager->instructionsTxt && i < instructions.size())
        quizGameOverManager->instructionsTxt->text = instructions[i];
}

void Quiz_Game_Manager::Next_Level() {
    if (reported_ || currentLevelIndex >= QuestionCount() || !quizGameOverManager) return;
    reported_ = true;
    quizGameOverManager->WinLoseLevelManager(true, 3);
}

void Quiz_Game_Manager::Lose_Level() {
    if (reported_ || !quizGameOverManager) return;
    reported_ = true;
    quizGameOverManager->WinLoseLevelManager(false);
}

void Question_Behaviour::PlayQuestionSound() {
    Play_Quiz_Sound(myAudioSource.get(), myAudioClip);
}

}  // namespace rubo
