// The like-or-dislike activity: the child taps the card they like; any card is accepted. The
// chosen card spins, and two seconds later the quiz's result panel opens as a win.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"

namespace rubo {

class Quiz_Game_Over_Manager;

class Like_Dislike_MasterClass : public engine::Behaviour {
public:
    static constexpr float SPIN_DEGREES_PER_SECOND = 400;
    static constexpr float SECONDS_TO_RESULT = 2;

    engine::Ref<Quiz_Game_Over_Manager> quizGOMan;
    bool isChoiceSelected = false;

    engine::Routine Report_After_The_Spin();
};

class Like_Dislike_Suggestion : public engine::Behaviour {
public:
    engine::Ref<Like_Dislike_MasterClass> masterClass;
    bool isSelected = false;

    void Select_Me();
    void Update() override;

private:
    float spin_ = 0;
};

}  // namespace rubo
