/*
 * Plays one picture of a level per scene load. Awake hands the current quiz to the word completer,
 * and Update then polls the completer's win and wrong-word flags. A win either starts the praise
 * animation, whose last event calls Next_Phase, or ends the level. levelPhase is static, so the
 * picture reached outlives the scene that is replaced between two pictures.
 */
#include "minigames/guess_the_word/guess_the_word_game.h"

#include <algorithm>

#include "minigames/elements/words_completer_rules.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "shell/ui/bg_decorator_manager.h"
#include "shell/ui_sounds.h"

namespace rubo {

using namespace engine;

Guess_The_Word_Manager::Guess_The_Word_Manager() {
    // The praise clip's events call these methods by string, so each name here must match the one
    // given to AddEvent.
    DefineMessage("Next_Phase", &Guess_The_Word_Manager::Next_Phase);
    DefineMessage("Play_Good_Job_Part_0", &Guess_The_Word_Manager::Play_Good_Job_Part_0);
    DefineMessage("Play_Good_Job_Part_1", &Guess_The_Word_Manager::Play_Good_Job_Part_1);
}

Guess_The_Word_Quiz* Guess_The_Word_Manager::Current_Quiz() {
    if (quizSets.empty()) return nullptr;
    // With 3 sets, a levelIndex of 7 selects set 2. The empty check above keeps the upper bound
    // from becoming -1.
    const size_t set = static_cast<size_t>(std::clamp<int32_t>(
        Game_Over_Manager::levelIndex, 0, static_cast<int32_t>(quizSets.size()) - 1));
    auto& quizes = quizSets[set].quizes;
    if (quizes.empty()) return nullptr;
    // A phase left over from a longer set restarts at the first picture, and the correction is
    // written back to the static.
    if (levelPhase < 0 || static_cast<size_t>(levelPhase) >= quizes.size()) levelPhase = 0;
    return &quizes[static_cast<size_t>(levelPhase)];
}

void Guess_The_Word_Manager::Awake() {
    const Guess_The_Word_Quiz* quiz = Current_Quiz();
    if (!quiz || !wordsMan) return;
    const auto letters = Words_Completer_Rules::Letters_Of(quiz->myName);
    wordsMan->suggestedSprite = quiz->mySprite;
    wordsMan->suggestedWord = quiz->myName;
    wordsMan->lettersSuggCount = Guess_The_Word_Rules::Tray_Size_For(letters.size());
    const auto places =
        Words_Completer_Rules::Parse_Empty_Places(quiz->indexesToRemoveLetters, letters.size());
    // When the places don't parse, the completer keeps the list it already has.
    if (places) wordsMan->lettersIndexsToRemove.assign(places->begin(), places->end());
}

void Guess_The_Word_Manager::Start() {
    if (bgDecorator) bgDecorator->Switch_Cam_Col();
    Say_Name();
}

void Guess_The_Word_Manager::Say_Name() {
    if (nameVoice) UI_Sounds::Say_Next(nameVoice);
}

void Guess_The_Word_Manager::Update() {
    if (!wordsMan || Game_Over_Manager::isOver) return;
    if (wordsMan->isWin) {
        // Clearing the flag makes one win count once; left set, it would advance the phase again
        // on the next frame.
        wordsMan->isWin = false;
        const size_t set = static_cast<size_t>(std::clamp<int32_t>(
            Game_Over_Manager::levelIndex, 0, static_cast<int32_t>(quizSets.size()) - 1));
        // In a set of 3 pictures, phases 0 and 1 move on and phase 2 wins the level.
        if (static_cast<size_t>(levelPhase) + 1 < quizSets[set].quizes.size()) {
            // The phase must rise before the next scene load, because Current_Quiz reads it there
            // to pick the picture.
            ++levelPhase;
            if (myAnim) myAnim->Play(GOOD_JOB_STATE);
        } else {
            // Reset here so the next level played begins at its first picture.
            levelPhase = 0;
            if (gameOverMan) gameOverMan->WinLoseLevelManager(true, 3);
        }
    }
    if (wordsMan->isWrongWord) {
        wordsMan->isWrongWord = false;
        Play_Game_Effect(myAudioSource, wrongAnswerClip);
        if (bgDecorator) bgDecorator->Wrong_Answer_Color_Switch();
    }
}

void Guess_The_Word_Manager::Next_Phase() {
    if (gameOverMan) gameOverMan->Start_Game();
}

void Guess_The_Word_Manager::Play_Good_Job_Part_0() {
    Play_Game_Effect(goodJobAudioSource, goodJoClip_Part_0);
}

void Guess_The_Word_Manager::Play_Good_Job_Part_1() {
    Play_Game_Effect(goodJobAudioSource, goodJoClip_Part_1);
}

void Guess_The_Word_Manager::ResetStatics() {
    levelPhase = 0;
}

void Guess_The_MainMenu::Start() {
    // A set abandoned halfway leaves its phase behind; passing through the menu clears it.
    Guess_The_Word_Manager::levelPhase = 0;
}

void Guess_The_MainMenu::Update() {
    if (Choice_Mode_Panel && Choice_Mode_Panel->activeSelf()) Choice_Mode_Panel->SetActive(false);
}

}  // namespace rubo
