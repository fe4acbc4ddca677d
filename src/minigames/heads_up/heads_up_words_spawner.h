// The heads-up game's play: waits for the phone to be raised, counts down, then shows a word
// of the chosen list; the phone tilted down counts it guessed, tilted up passes it, and
// brought upright again shows the next word. The 60 s clock stops while a verdict shows; at
// its end the score goes to the end-of-run panel.
#pragma once

#include <string>
#include <vector>

#include "minigames/heads_up/heads_up_rules.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_Over_Manager;

class Trainee_Velmora_HeadsUp_WordsSpawner : public engine::Behaviour {
public:
    // Set in the scene.
    std::vector<std::string> Animals, verbs, countries;
    std::vector<std::string> animals_Values, verbs_Values, countries_Values;
    engine::Ref<engine::Text> Word, time_Txt, startTimer, starttxt;
    engine::Ref<engine::Image> Circle_Img, backGround;
    engine::Ref<engine::GameObject> start_Panel;
    engine::Ref<engine::GameObject> clockFace;  // the dial under the clock, shown with it
    std::vector<engine::Color> bg_Colors;       // 0 neutral, 1 passed, 2 guessed
    engine::Ref<engine::Text> number_Of_Right_AnswerTxt, total_ScoreTxt;
    engine::Ref<Game_Over_Manager> game_Over_Mang;
    static inline engine::AudioSource* audioSource = nullptr;
    engine::Ref<engine::AudioSource> effects;
    engine::AudioClipPtr rigthSFX, wrongSFX, timerSfx;
    // Spoken with each verdict, for the child who cannot see the screen.
    engine::AudioClipPtr passedVoice, guessedVoice;

    // Run-time state.
    int animal_Length = 0, verb_Length = 0, countries_Length = 0;
    int animal_Index = -1, verb_Index = -1, countries_Index = -1;
    float timer = HeadsUp_Rules::PLAY_SECONDS;
    float time_Remaning = HeadsUp_Rules::PLAY_SECONDS;
    bool timer_Is_Running = false;
    int score = 0;
    int wronganswer = 0;
    int total_Score = 0;
    int Can_Tilt = HeadsUp_Rules::TILT_OFF;
    bool can_Change = false;
    float directionz = 0;
    bool start = true, start_Game = false, timesUp = true, run_Sfx = true;

    static inline const std::string START_WORD = "ابْدَأ";
    static inline const std::string PASSED_WORD = "يمر";
    static inline const std::string GUESSED_WORD = "صحيح";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Start_Sequence();
    void Tilts();
    void Clock();
    void Next_Word();
    void Verdict(int colour, const std::string& word, const engine::AudioClipPtr& sound,
                 const engine::AudioClipPtr& voice);
    void Set_Background(size_t colour);
    void Play(const engine::AudioClipPtr& clip);
    HeadsUp_Word_Draw draw_;
};

}  // namespace rubo
