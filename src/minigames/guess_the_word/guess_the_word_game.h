// The word game: each level is a set of pictures whose names the child completes with the word
// completer, one picture per load of the play scene; a right word praises and moves on to the
// set's next picture, the last one wins the level with three stars; a wrong word sounds and
// flashes the background. Its menu offers the levels only (no infinite mode).
#pragma once

#include <cstdint>
#include <vector>

#include "minigames/elements/words_completer.h"
#include "minigames/guess_the_word/guess_the_word_rules.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"

namespace rubo {

class Game_Over_Manager;
class BG_Decorator_Manager;

class Guess_The_Word_Manager : public engine::Behaviour {
public:
    std::vector<Guess_The_Word_Quiz_Set> quizSets;
    engine::Ref<Words_Completer_Manager> wordsMan;
    engine::Ref<BG_Decorator_Manager> bgDecorator;
    engine::Ref<Game_Over_Manager> gameOverMan;
    engine::Ref<engine::AudioSource> goodJobAudioSource, myAudioSource;
    engine::AudioClipPtr goodJoClip_Part_0, goodJoClip_Part_1, wrongAnswerClip;
    engine::Ref<engine::Animator> myAnim;
    // The picture's name, said after the instruction and again when the picture is tapped.
    engine::AudioClipPtr nameVoice;

    // Process-wide: the picture of the set being played.
    static inline int32_t levelPhase = 0;
    static inline const std::string GOOD_JOB_STATE = "GoodJobAnimation";

    Guess_The_Word_Manager();
    void Awake() override;
    void Start() override;
    void Update() override;

    void Next_Phase();
    void Play_Good_Job_Part_0();
    void Play_Good_Job_Part_1();
    void Say_Name();

    // The quiz this load plays (levelIndex's set, picture levelPhase), or null without one.
    Guess_The_Word_Quiz* Current_Quiz();
    static void ResetStatics();
};

// The menu: the mode choice is never shown, so the play button leads to the levels.
class Guess_The_MainMenu : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Choice_Mode_Panel;
    void Start() override;
    void Update() override;
};

}  // namespace rubo
