// The sound game's menu: on the first visit it goes straight to the guided question; the
// guided question can be played again from its button (it then returns to the menu).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rubo {

class Game_Over_Manager;

class game_trainee_guessthesounds_MenuManager : public engine::Behaviour {
public:
    engine::Ref<Game_Over_Manager> gameOverMan;
    // Process-wide: the play scene plays the guided question; it may go on into the level.
    static inline bool isTutorial = false;
    static inline bool canContinue = false;

    void Start() override;
    // The menu's button that plays the guided question again.
    void Tutorial_Btn();
    static void ResetStatics();

private:
    void StartTutorial(bool mayContinue);
};

}  // namespace rubo
