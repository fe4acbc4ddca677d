// The panels that announce a new achievement or key. A panel reveals its reward object (a
// copy placed under its spawn location at the moment of the reveal, an animation event of the
// panel) and the reward records itself in the child record; dismissing the panel asks for the
// next reward pass.
#pragma once

#include <string>

#include "platform/engine/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Achievement : public engine::Behaviour {
public:
    int achivementReference = 0;
    engine::Ref<engine::Animator> myAnim;

    void Start() override { isNewAch_ = isNewAchivement(); }
    // Not owned yet.
    bool isNewAchivement() const;
    // Appends the achievement to the child record and saves it, when it is new.
    void Open_Me();
    // Plays "<reference>_Ach_Animation" from its start.
    void Replay_Animation();

private:
    bool isNewAch_ = true;
};

class KeyCollect : public engine::Behaviour {
public:
    int keyReference = 1;
    engine::Ref<engine::Animator> myAnim;

    void Start() override { isNewAch_ = isNewkey(); }
    bool isNewkey() const;
    void Open_Me();

private:
    bool isNewAch_ = true;
};

// What both panels share: the reveal happens once, and Back_Btn asks for a pass and goes.
class Reward_Panel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> descriptionTxt;  // spoken after the reveal
    void Back_Btn();

protected:
    // A copy of `reward` under `location` at anchored (0, 0), shown; nothing the second time.
    engine::GameObject* Reveal(const engine::Behaviour* reward, engine::Transform* location);

private:
    bool revealed_ = false;
};

class AchievementCanvas : public Reward_Panel {
public:
    engine::Ref<Achievement> achivement;  // the panel's hidden reward object
    engine::Ref<engine::Transform> achivementSpawnLocation;

    AchievementCanvas() { DefineMessage("Spawn_Achivement", &AchievementCanvas::Spawn_Achivement); }
    void Spawn_Achivement();
};

class KeysCanvas : public Reward_Panel {
public:
    engine::Ref<KeyCollect> key;
    engine::Ref<engine::Transform> keySpawnLocation;

    KeysCanvas() { DefineMessage("Spawn_KeyCanvas", &KeysCanvas::Spawn_KeyCanvas); }
    void Spawn_KeyCanvas();
};

}  // namespace rubo
