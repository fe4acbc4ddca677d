// The heads-up game's menu: one button per word list (animals, verbs, countries), each
// starting the play scene with its list; opening the menu once marks the game finished for
// the level map. The tutorial shows one of its three pages at a time.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rubo {

class Game_Over_Manager;

class Trainee_Velmora_HeadsUp_LevelManager : public engine::Behaviour {
public:
    engine::Ref<Game_Over_Manager> gameOverMan;
    // Process-wide: the list chosen (exactly one is true once a list is chosen).
    static inline bool is_Animals = false;
    static inline bool is_Verbs = false;
    static inline bool is_Countries = false;

    void Start() override;
    void AnimalMode();
    void VerbsMode();
    void CountriesMode();
    static void ResetStatics();

private:
    void Choose(bool animals, bool verbs, bool countries);
};

class Trainee_Velmora_HeadsUp_tutorialManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> container1, container2, container3;

    // Each opening of the tutorial starts at its first page.
    void OnEnable() override { EnableContainer1(); }
    void EnableContainer1() { Show(1); }
    void EnableContainer2() { Show(2); }
    void EnableContainer3() { Show(3); }

private:
    void Show(int page);
};

}  // namespace rubo
