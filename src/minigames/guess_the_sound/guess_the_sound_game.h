// The sound game's play: a question plays a few sounds one after another while a covered card
// waits; then picture cards come up and the child picks the one whose sound was heard. A level
// is a fixed run of questions with three lives and one clock; the infinite mode asks random
// questions against a clock refilled by each right answer and scores the time left. The first
// visit plays a guided question.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/guess_the_sound/guess_the_sound_rules.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_Over_Manager;
class game_trainee_guessthesounds_GameManager;

// The covered card: it turns about its upright axis to show the answer, and back.
class game_trainee_guessthesounds_HidenImage : public engine::Behaviour {
public:
    engine::Ref<engine::Image> HidenImage;
    engine::Ref<game_trainee_guessthesounds_GameManager> gameMan;
    std::shared_ptr<engine::Sprite> _mySprite;

    // Turns to 180 degrees at 180 a second, showing `sprite` in full colour past 90.
    void Reveal(std::shared_ptr<engine::Sprite> sprite);
    // Turns back below 5 degrees, showing the dark puzzle face below 90.
    void Cover();
    float angle() const { return angle_; }

private:
    engine::Routine Turn(bool toAnswer);
    void ShowAngle();
    float angle_ = 0;
    engine::Coroutine turning_;
};

// A picture card: a press is handled on the card's next frame.
class game_trainee_guessthesounds_Cards : public engine::Behaviour {
public:
    std::shared_ptr<engine::Sprite> _mySprite;
    int32_t _myIndex = 0;
    engine::Ref<engine::Image> myImage;
    engine::Ref<game_trainee_guessthesounds_GameManager> _gameMan;
    bool _checkAnswer = false;
    engine::Ref<Game_Over_Manager> gameOverMan;
    engine::Ref<engine::GameObject> circle;  // the highlight ring's template

    void Answer_Btn();
    void Update() override;
};

class game_trainee_guessthesounds_GameManager : public engine::Behaviour {
public:
    // The bank: entry i of both lists belongs to the same thing.
    std::vector<std::shared_ptr<engine::Sprite>> listOfSprites;
    std::vector<engine::AudioClipPtr> listOfAudioClips;
    std::vector<std::string> entryNames;  // the cards' names: "Card_<entry>"

    int32_t _numberOfEllemnts = 1;
    int32_t NumberOfEmelentsInLevel = 1;
    int32_t _indexOfTheRightAnswer = 0;
    std::vector<std::shared_ptr<engine::Sprite>> _listOfSpritesInThePhase;
    std::vector<engine::AudioClipPtr> _listOfAudioClipsInThePhase;
    std::vector<int32_t> _listOfIndexes;  // bank indexes of the question's pictures
    std::vector<int32_t> _ListOfRightIndex;
    engine::Ref<engine::GameObject> btnPrefab, panel;
    std::vector<engine::Ref<engine::GameObject>> _lisOfcards;
    float timeBettwenAudioClips = 1;
    float timeBeforeSpawn = 1;
    float time = 40;
    float _timer = 0;
    bool _timerIsRunning = false;
    engine::Ref<engine::Image> timerImg;
    float _health = 2;
    float _maxHealth = 2;
    engine::Ref<engine::Image> healthImg;
    float _progressSpeed = 4;
    engine::Ref<game_trainee_guessthesounds_HidenImage> hiden;
    engine::Ref<engine::Image> hidenImg;
    std::shared_ptr<engine::Sprite> baffel, equationMark;
    engine::Ref<engine::GameObject> answerPanel;
    engine::Ref<engine::Image> answerImg;
    std::shared_ptr<engine::Sprite> right, wrong;
    engine::AudioClipPtr rightSfx, wrongSfx;
    engine::Ref<engine::AudioSource> _audioSource;  // the bank's sounds
    engine::Ref<engine::AudioSource> effects;       // right and wrong, under the effects switch
    int32_t _lvlCounter = 0;
    int32_t numberOfSoundsInTheLvl = 2;
    float _score = 0;
    float _totalScore = 0;
    engine::Ref<engine::Text> _scoretxt;
    bool Spawn = false;
    bool playSfx = false;
    bool _endGame = false;
    engine::Ref<engine::GameObject> tutorialPanel, tutorialContainer;
    engine::Ref<Game_Over_Manager> gameOverMan;
    // Before the first question of a scene: time for the spoken instruction.
    float firstQuestionDelay = 2;

    void Start() override;
    void Update() override;

    void Play_Rigth_Sound();
    void NextBtn();
    void Stop_Tutorial();

    // One answer per question: true for the first card pressed since the cards came up.
    bool Take_Answer();
    void Check_Answer(game_trainee_guessthesounds_Cards* card);

    const Guess_The_Sound_Question& question() const { return question_; }
    int questionsUnderWay() const { return questionUnderWay_ ? 1 : 0; }

private:
    void Fill_Question();
    engine::Routine Play_Question(float delay);
    engine::Routine Between_Questions();
    engine::Routine Replay();
    engine::Routine Ring(engine::GameObject* card);
    void Lay_Out_Cards();
    void Remove_Cards();
    void End(bool lost);

    Guess_The_Sound_Question question_;
    bool answerTaken_ = true;
    bool questionUnderWay_ = false;
    int answersSinceRaise_ = 0;
};

}  // namespace rubo
