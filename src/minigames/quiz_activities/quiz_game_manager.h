// The quiz: a series of questions, one shown per load of the quiz scene. A right answer opens
// the result panel of the scene's Quiz_Game_Over_Manager with three stars, whose "next" raises
// the process-wide question index and loads the scene again; a wrong answer opens it as a loss.
// Once the index has passed the last question the quiz is marked finished and left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rubo {

class Quiz_Game_Over_Manager;

class Quiz_Game_Manager : public engine::Behaviour {
public:
    // Process-wide: the question being played; raised by the result panel's "next", put back
    // by its "quit" and by every new start of a quiz item.
    static inline int32_t currentLevelIndex = 0;

    engine::Ref<Quiz_Game_Over_Manager> quizGameOverManager;
    std::vector<engine::Ref<engine::GameObject>> quizLevels;  // one a question, hidden
    std::vector<engine::AudioClipPtr> instructionsOptions;    // the spoken instructions
    std::vector<std::string> instructions;                    // the written ones
    engine::Ref<engine::AudioSource> myAudioSource;
    void Awake() override;
    void Start() override;
    void Enable_Level_With_Index();
    // A right answer: the win with three stars, reported once.
    void Next_Level();
    // A wrong answer: the loss, reported once.
    void Lose_Level();
    int QuestionCount() const { return static_cast<int>(quizLevels.size()); }
    static void ResetStatics();
    // Called first by the scene's builder with the open bundle the questions come from: a
    // bundle other than the one the index was counted in is a new start of a quiz item, which
    // begins at the first question.
    static void Count_In(const std::shared_ptr<engine::AssetBundle>& bundle);

private:
    bool reported_ = false;
    static inline std::weak_ptr<engine::AssetBundle> countedIn_;
};

// A question's listen button: says its clip once.
class Question_Behaviour : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr myAudioClip;
    void PlayQuestionSound();
};

// Plays `clip` once on `player` while the quiz's effects switch is on.
void Play_Quiz_Sound(engine::AudioSource* player, const engine::AudioClipPtr& clip);

}  // namespace rubo
