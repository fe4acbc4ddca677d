// The play of the drawing choice: the level's painting with its caption, and cards on which
// black-and-white drawings are drawn one after another. Once every card is drawn the child
// picks the card of the painting's subject: the right card colours itself in and, a second
// later, the level is won with the stars left; a wrong pick shakes the card and costs a star
// (never the last). Results go to the scene's Game_160_Game_Over_Manager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_160_Game_Over_Manager;
class Game_160_Sugg;

class Game_160_Game_Manager : public engine::Behaviour {
public:
    // Process-wide: the level being played.
    static inline int32_t currentLevelIndex = 0;

    engine::Ref<Game_160_Game_Over_Manager> gameOverMan;
    std::vector<engine::Ref<Game_160_Sugg>> suggestions;
    std::vector<std::shared_ptr<engine::Sprite>> origPaintSprites;  // one a level
    std::vector<std::string> origAnswers;
    std::vector<std::shared_ptr<engine::Sprite>> blackAndWhiteAnswerSprites;
    std::vector<std::shared_ptr<engine::Sprite>> coloredAnswerSprites;
    std::vector<std::string> answersTxt;
    engine::Ref<engine::Image> painterImg;
    engine::Ref<engine::Text> origPainterTxt;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr drawAudioClip, wrongAudioClip, rightAudioClip;

    int16_t correctAnswerIndex = 0;
    int16_t stepCount = 0;
    bool canSelectDraw = false;

    void Awake() override;
    void Start() override;
    void Generate_Question(int level);
    void Init_Painting(int level);
    // The next card is drawn, or, every card drawn, the picks are taken.
    void Next_Step();
    // The right card was picked with `stars` left: the first such pick is kept and the level
    // won a second later; every pick after it is ignored.
    void Right_Picked(uint8_t stars);
    bool Is_Picked() const { return picked_; }
    void Win_Behaviour(uint8_t starsOwned);
    // The result manager's "next": the following level, or the end of the game.
    void Current_Level_Incrementor();
    int Level_Count() const { return static_cast<int>(origPaintSprites.size()); }
    // The level played: currentLevelIndex, or 0 when it lies past the levels.
    int Level() const;
    std::string Solved_Key(int level) const;
    static void ResetStatics();

private:
    engine::Routine Start_Drawing();
    engine::Routine Win_After_Colouring(uint8_t stars);
    bool picked_ = false;
};

}  // namespace rubo
