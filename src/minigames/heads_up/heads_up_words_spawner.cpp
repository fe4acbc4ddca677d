/*
 * Runs one play as a small state machine driven from Update. Start readies the chosen list's draw,
 * and the first raised reading launches Start_Sequence, which opens the clock and the tilts. From
 * there Can_Tilt alternates between waiting and verdict shown: a verdict stops the clock, and
 * coming upright restarts it and asks for a word through can_Change. Clock ends the play by
 * closing the clock, the tilts and the word request together.
 */
#include "minigames/heads_up/heads_up_words_spawner.h"

#include <cmath>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/heads_up/heads_up_level_manager.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "shell/ui_sounds.h"

namespace rubo {

using namespace engine;
using Rules = HeadsUp_Rules;
using Menu = Trainee_Velmora_HeadsUp_LevelManager;

void Trainee_Velmora_HeadsUp_WordsSpawner::Start() {
    // The static pointer shares this play's effects player, and OnDestroy takes it back.
    audioSource = effects.get();
    if (time_Txt) time_Txt->text = "60";
    score = 0;
    // Keeps the full duration as the divisor of the clock's fill, since timer itself counts down.
    time_Remaning = timer;
    Set_Background(0);
    if (startTimer) startTimer->gameObject()->SetActive(false);
    animal_Length = static_cast<int>(Animals.size());
    verb_Length = static_cast<int>(verbs.size());
    countries_Length = static_cast<int>(countries.size());
    // The menu's flags choose the list; with neither flag set the animals are played.
    if (Menu::is_Verbs) {
        verbs_Values = verbs;
        draw_ = HeadsUp_Word_Draw(verbs);
    } else if (Menu::is_Countries) {
        countries_Values = countries;
        draw_ = HeadsUp_Word_Draw(countries);
    } else {
        animals_Values = Animals;
        draw_ = HeadsUp_Word_Draw(Animals);
    }
}

void Trainee_Velmora_HeadsUp_WordsSpawner::OnDestroy() {
    // Cleared only while it still points to this play's player, so a pointer set by another play
    // survives.
    if (audioSource == effects.get()) audioSource = nullptr;
}

void Trainee_Velmora_HeadsUp_WordsSpawner::Update() {
    directionz = Rules::Tilt_Value(Input::acceleration().z);
    // start falls on the first raised reading, so the sequence is launched once.
    if (start && Rules::Is_Raised(Input::acceleration().y)) {
        start = false;
        if (start_Panel) start_Panel->SetActive(false);
        StartCoroutine(Start_Sequence());
    }
    // Requests are served before Tilts, so a word asked for by an upright phone appears on the
    // next frame.
    if (can_Change) {
        can_Change = false;
        Next_Word();
    }
    // Tilts count only at normal speed, so moving the phone during a pause scores nothing.
    if (Time::timeScale() == 1) Tilts();
    if (timer_Is_Running) Clock();
}

Routine Trainee_Velmora_HeadsUp_WordsSpawner::Start_Sequence() {
    if (game_Over_Mang) game_Over_Mang->ResumeBtn();
    // Scaled time: the wait runs once the countdown has given the play back.
    co_await WaitForSeconds(0.1f);
    if (starttxt) {
        starttxt->text = START_WORD;
        starttxt->gameObject()->SetActive(true);
    }
    co_await WaitForSeconds(1);
    if (starttxt) starttxt->gameObject()->SetActive(false);
    for (Graphic* g : std::initializer_list<Graphic*>{Word.get(), Circle_Img.get(), time_Txt.get()})
        if (g) g->gameObject()->SetActive(true);
    if (clockFace) clockFace->SetActive(true);
    start_Game = true;
    timer_Is_Running = true;
    // The next Update draws the first word; until here can_Change and Can_Tilt hold both words and
    // verdicts back.
    can_Change = true;
    Can_Tilt = Rules::TILT_WAITING;
}

void Trainee_Velmora_HeadsUp_WordsSpawner::Tilts() {
    switch (Rules::Tilt_Action_For(Can_Tilt, directionz)) {
        case Rules::Tilt_Action::Passed:
            Verdict(1, PASSED_WORD, wrongSFX, passedVoice);
            ++wronganswer;
            break;
        case Rules::Tilt_Action::Guessed:
            Verdict(2, GUESSED_WORD, rigthSFX, guessedVoice);
            ++score;
            break;
        case Rules::Tilt_Action::Upright:
            Set_Background(0);
            timer_Is_Running = true;
            can_Change = true;
            Can_Tilt = Rules::TILT_WAITING;
            break;
        case Rules::Tilt_Action::None:
            break;
    }
}

void Trainee_Velmora_HeadsUp_WordsSpawner::Verdict(int colour, const std::string& word,
                                                   const AudioClipPtr& sound,
                                                   const AudioClipPtr& voice) {
    Set_Background(static_cast<size_t>(colour));
    if (Word) Word->text = word;
    // Stopping the clock here also skips Clock later in the same frame, so time cannot run out on
    // a verdict.
    timer_Is_Running = false;
    Play(sound);
    if (voice) UI_Sounds::Say(voice);
    // Leaving the waiting state makes one tilt count once, however long the phone stays tilted.
    Can_Tilt = Rules::TILT_VERDICT_SHOWN;
}

void Trainee_Velmora_HeadsUp_WordsSpawner::Clock() {
    timer -= Time::deltaTime();
    if (Circle_Img) Circle_Img->fillAmount = std::max(0.0f, timer) / time_Remaning;
    // Whole seconds are rounded down and raised by one: 59.98 shows 60 and 0.4 shows 1, so 0 is
    // not shown while time remains.
    if (time_Txt) time_Txt->text = std::to_string(static_cast<int>(std::max(0.0f, timer)) + 1);
    if (timer > 0) return;
    if (time_Txt) time_Txt->gameObject()->SetActive(false);
    if (Word) Word->gameObject()->SetActive(false);  // the score takes the word's place
    // The word still on the card when time ends is in neither count. With 7 guessed and 3 passed
    // the total is 700 - 100 = 600.
    total_Score = Rules::Total_Score(score, wronganswer);
    if (number_Of_Right_AnswerTxt)
        number_Of_Right_AnswerTxt->text = Rules::Right_Answers_Text(score, wronganswer);
    if (total_ScoreTxt) total_ScoreTxt->text = std::to_string(total_Score);
    if (run_Sfx) {
        run_Sfx = false;
        Play(timerSfx);
    }
    if (game_Over_Mang) game_Over_Mang->In_Game_Score_Panel_Handler(total_Score);
    // Dropping a pending request and turning the tilts off keeps the final score fixed; with the
    // clock stopped this block is not entered again.
    can_Change = false;
    timer_Is_Running = false;
    timer = 0;
    Can_Tilt = Rules::TILT_OFF;
}

// Takes the next word from draw_ and copies its remaining count and index into the fields of the
// list in play.
void Trainee_Velmora_HeadsUp_WordsSpawner::Next_Word() {
    const std::string word = draw_.Draw();
    if (Menu::is_Verbs) {
        verb_Length = draw_.length;
        verb_Index = draw_.index;
    } else if (Menu::is_Countries) {
        countries_Length = draw_.length;
        countries_Index = draw_.index;
    } else {
        animal_Length = draw_.length;
        animal_Index = draw_.index;
    }
    if (Word) Word->text = word;
}

void Trainee_Velmora_HeadsUp_WordsSpawner::Set_Background(size_t colour) {
    // An index beyond the colours set in the scene leaves the card as it is.
    if (backGround && colour < bg_Colors.size()) backGround->color = bg_Colors[colour];
}

void Trainee_Velmora_HeadsUp_WordsSpawner::Play(const AudioClipPtr& clip) {
    Play_Game_Effect(effects.get(), clip);
}

}  // namespace rubo
