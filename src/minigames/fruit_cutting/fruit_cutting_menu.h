// The fruit-cutting game's menu scene: its items are fruits floating on the screen, sliced with
// the same finger-drawn knife as in the game (start, options, best score, how to play, exit).
// A sliced fruit sets its request, the manager runs it on the next frame and brings the fruit
// back at its place; the first opening of each variant starts the tutorial.
#pragma once

#include <string>
#include <vector>

#include "minigames/fruit_cutting/fruit_cutting_game.h"
#include "minigames/fruit_cutting/fruit_cutting_rules.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_Over_Manager;

class Trainee_FruityNumbers_UiManager : public engine::Behaviour {
public:
    // The first-opening key of a variant ("" for a value outside the three).
    static std::string First_Opening_Key(EquationType type);

    // Set in the scene.
    EquationType _typeOfEquation = EquationType::ADDITION;
    engine::Prefab _knife;
    engine::Ref<engine::Transform> _knifeSpawner;
    std::vector<engine::Prefab> _listOfBtn;  // 0 start, 1 options, 2 best score
    std::vector<engine::Ref<engine::Transform>> _listOfBtnPosition;
    std::vector<engine::Ref<engine::GameObject>> _listOFPanels;  // entry 4: best score
    engine::Ref<engine::Text> _bestScoreTxt;
    engine::AudioClipPtr _SplatterSfx;
    engine::Ref<engine::AudioSource> _audio;
    engine::Ref<Game_Over_Manager> _gameOverMan;

    // Run-time state.
    engine::Ref<engine::GameObject> newKnife;
    int _bestScore = 0;
    bool _canspawn = true;
    bool _isStarted = false, _isExit = false, _isSettings = false, _BestScorePanelIsEnabled = false;

    static inline bool istutorial = false;
    static inline std::string key;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void Start_tutorial_Scene();
    bool Check_Knife_Position() const;

private:
    void Start_Tutorial();
    // Start and options: the splatter, the shared panel opened, the fruit back at its place.
    engine::Routine Open_Panel_Routine(void (Game_Over_Manager::*open)(bool), size_t fruit);
    engine::Routine Best_Score_Routine();
    engine::Routine Exit_Routine();
    void Splatter();
    void Bring_Back(size_t index);
};

// A menu item: a fruit that sets its request when the knife slices it.
class Fruity_Menu_Fruit : public engine::Behaviour {
public:
    engine::Ref<Trainee_FruityNumbers_UiManager> _gameMan;
    engine::Prefab _slicedBtn;
    // The object removed when sliced (the fruit itself when empty).
    engine::Ref<engine::GameObject> _parent;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    virtual void Request(Trainee_FruityNumbers_UiManager& manager) = 0;

private:
    bool sliced_ = false;
};

class Trainee_FruityNumbers_StartGame : public Fruity_Menu_Fruit {
protected:
    void Request(Trainee_FruityNumbers_UiManager& m) override { m._isStarted = true; }
};
class Trainee_FruityNumbers_Settings : public Fruity_Menu_Fruit {
protected:
    void Request(Trainee_FruityNumbers_UiManager& m) override { m._isSettings = true; }
};
class Trainee_FruityNumbers_BestScore : public Fruity_Menu_Fruit {
protected:
    void Request(Trainee_FruityNumbers_UiManager& m) override { m._BestScorePanelIsEnabled = true; }
};
class Trainee_FruityNumbers_ExitGame : public Fruity_Menu_Fruit {
protected:
    void Request(Trainee_FruityNumbers_UiManager& m) override { m._isExit = true; }
};
class Trainee_FruityNumbers_HowToPlay : public Fruity_Menu_Fruit {
protected:
    void Request(Trainee_FruityNumbers_UiManager& m) override { m.Start_tutorial_Scene(); }
};

// The menu knife: the game's knife, its whoosh armed as it is created.
class Trainee_FruityNumbers_Ui_Knife : public Trainee_FruityNumbers_Knife {
public:
    Trainee_FruityNumbers_Ui_Knife() { _playSfx = true; }
};

// Sets a menu fruit spinning on creation, with an angular velocity drawn inside the unit
// sphere (its part about the view axis turns the flat fruit).
class Trainee_FruityNumbers_Rotator : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> rb;
    void Start() override;
};

}  // namespace rubo
