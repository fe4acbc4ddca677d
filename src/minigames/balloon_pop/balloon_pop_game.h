// The balloon game's play: a board of balloons and other pictures; every balloon tapped pops,
// any other picture tapped is a mistake. A level is won when every balloon is popped (stars by
// mistakes) and lost at the third mistake; the infinite mode deals round after round for
// thirty seconds or until the third mistake, one point a balloon.
#pragma once

#include <memory>
#include <vector>

#include "minigames/balloon_pop/balloon_pop_rules.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_Over_Manager;

class Balloon_Pop_Game : public engine::Behaviour {
public:
    engine::Ref<Game_Over_Manager> gameOverMan;
    engine::Ref<engine::GameObject> board;
    engine::Ref<engine::Text> scoreTxt, mistakesTxt, timerTxt;
    engine::Ref<engine::AudioSource> effects;
    engine::AudioClipPtr popSFX, mistakeSFX;
    std::shared_ptr<engine::Sprite> balloonSprite;
    std::vector<std::shared_ptr<engine::Sprite>> otherSprites;
    std::vector<Balloon_Level> levels;

    int mistakes = 0;
    int score = 0;
    int balloonsLeft = 0;

    void Start() override;
    void Update() override;

    void Pop(engine::GameObject* balloon);
    void Mistake(engine::GameObject* picture);

private:
    void Deal(const Balloon_Level& level);
    void Finish(bool isWin);
    void ShowCounters();
    void PlaySfx(const engine::AudioClipPtr& clip);
    float timeLeft_ = Balloon_Pop_Rules::INFINITE_RUN_SECONDS;
};

}  // namespace rubo
