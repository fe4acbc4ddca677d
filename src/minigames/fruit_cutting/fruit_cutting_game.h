// The fruit-cutting play scene: the controller that asks the questions and throws the waves of
// numbered fruits, the fruits themselves, the finger-drawn knife, the zone below the screen
// that catches missed fruits, the health leaves, the camera shake and the fading splashes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/fruit_cutting/fruit_cutting_rules.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/line_renderer.h"
#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/engine/rendering/text_mesh.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class Game_Over_Manager;
class Trainee_FruityNumbers_LeafController;
class Tarinee_FruityNumbers_CameraShake;

struct Trainee_FruityNumbers_Tags {
    static inline const std::string SWIPE = "player1_Computer";  // the knife
    static inline const std::string APPLE = "player1_O";         // every fruit
};

class Tarinee_FruityNumbers_Manager : public engine::Behaviour {
public:
    using ResultList = Fruity_Level_Table::ResultList;
    using Result = Fruity_Level_Table::Result;
    using Fruit = Fruity_Level_Table::Fruit;

    // Set in the scene.
    EquationType _equationType = EquationType::ADDITION;
    engine::Ref<engine::Text> _arithmeticprocessTxt, _scoretxt;
    engine::Prefab _knife;
    std::vector<engine::Ref<engine::Transform>> _spawnPoints;
    std::vector<engine::Prefab> _tableOfFruits;
    float _phaseDelaytime = 1.5f;
    ResultList _listOfResults;
    engine::Ref<Trainee_FruityNumbers_LeafController> _leafController;
    engine::Ref<Tarinee_FruityNumbers_CameraShake> _cameraShake;
    engine::Ref<engine::AudioSource> _audio;
    engine::AudioClipPtr _SplatterSfx, _buzzerSfx, _PopupSfx, _startComboSfx;
    std::vector<engine::AudioClipPtr> _successSfx;
    int _smallCombo = 3, _miduimCombo = 5, _bigCombo = 8;
    engine::Prefab _smallComboSprite, _miduimComboSprite, _bigComboSprite;
    engine::Ref<engine::GameObject> _comboPanel;
    engine::Ref<engine::GameObject> _TutorialPanel;
    // The play instruction, hidden while the tutorial's panel says it in its own words.
    engine::Ref<engine::GameObject> _instruction;
    engine::Ref<engine::Button> _homeBtn;
    engine::Ref<Game_Over_Manager> gameOverMan;

    // Run-time state.
    int result = 0;
    std::vector<int> _listOfresult;
    int _listLenth = 0;
    int _health = 2;
    bool _isLosingHealth = true;
    float _score = 0;
    int _LevelIndex = 0;
    int _listCounter = 0;
    int _lvlScaleCounter = 0;
    int _lastSpawnGameIndex = 0;
    float _spawnTime = 3;
    bool _playSfx = true;
    int _numberOfStars = 0;
    engine::Ref<engine::GameObject> _newKnife;
    // The bounds and the operands of infinite mode live in the generator.
    Fruity_Equation_Generator equations{EquationType::ADDITION};
    // The text of the current question as built (the widget shows it isolated left to right).
    std::string equationText;

    static inline bool isOver = false;
    static inline bool _canSpawn = true;
    static inline int _comboCounter = 0;

    void Start() override;
    void Update() override;

    bool Player_Cut_The_Right_Fruit(int num) const { return num == result; }
    int Assign_The_Number_To_Fruit();
    void Set_Score(float sc);
    void Decrease_Heath();
    void Reset_Health();
    void Combo_Animation(engine::GameObject* fruit);
    void Success_Sfx(int index);
    int Calculate_Number_Of_Stars(int health) const {
        return Fruity_Numbers_Rules::Calculate_Number_Of_Stars(health);
    }
    // A fruit carrying `number` was sliced at `position` while worth `score`: a wrong number
    // costs health, the answer scores once per wave.
    void Fruit_Cut(int number, float score, engine::Vector3 position,
                   const std::vector<engine::Prefab>& words);

    void List_Of_Numbers();
    // Level mode: the wrong fruits of this question in the level table (1 when it has none).
    int Set_Number_Of_Fruit_To_Spawn() const;
    // A random praise word at `position` for 2 s, with its spoken clip.
    void Spawn_Word(engine::Vector3 position, const std::vector<engine::Prefab>& words);
    void Set_Tutorial();
    void Level_Manager();
    void Set_Stop_Tutorial();
    static void ResetStatics();

private:
    void Spawn_Manager();
    engine::Routine Spawn_Fruit(float spawnTime, float phaseDelay);
    void Spawn_New_Fruit(int indexOfFruit);
    int Check_Spawn_Point();
    void Knife();
    void Next();
    void Win_Behavoir();
    void Lose_Behaviour();
    void Win_Behaviour();
    engine::Routine Back_To_Main_Menu();
    void Play(const engine::AudioClipPtr& clip);
    void Show_Question();
    bool homeWired_ = false;
};

class Tarinee_FruityNumbers_Fruit_Script : public engine::Behaviour {
public:
    int myNumber = 0;
    engine::Ref<engine::TextMesh> _myNumberTxt;
    float _velocitySpeed = 10;
    float _maxTorque = 0.5f;
    float _timer = 3;
    float _score = 0;
    engine::Prefab _slicedFruit, _SlicedFx, _finger;
    std::vector<engine::Prefab> _splashes, _words;
    bool _spawn = true;
    engine::Ref<engine::TrailRenderer> _trail;
    engine::Ref<Tarinee_FruityNumbers_Manager> _gameMan;

    static inline bool _playSfx = false;
    static inline bool _exitTutorial = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    float Score_Manager();
    bool hasFallen() const { return fallen_; }

private:
    engine::Routine Assign_At_End_Of_Frame();
    engine::Routine Freeze_For_Tutorial();
    void Throw_The_Fruit();
    void Cut_Fruit(engine::Vector3 knifePosition);
    void Splash_Effect();
    void Sliced_FX();
    bool fallen_ = false;
    bool cut_ = false;
};

class Trainee_FruityNumbers_Knife : public engine::Behaviour {
public:
    float zPos = 10;  // distance in front of the camera
    engine::Ref<engine::TrailRenderer> _trail;
    engine::Ref<engine::AudioSource> _impact;
    float _mouseSpeed = 0;
    engine::Vector3 lastMouseCoordinate;
    bool _playSfx = false;

    void Start() override;
    void Update() override;
    // Puts the knife under the pointer at once and starts its trail there.
    void Place();
    // No more slicing with this knife until the next press.
    void End_Stroke() { strokeEnded_ = true; }

private:
    void Follow_Pointer();
    void Knife_Whoosh_Sfx();
    // Slices what the blade passed over since the last frame: a quick swipe moves further in
    // one frame than a fruit is wide, and a short tap may end before the next physics step.
    void Sweep(engine::Vector3 from, engine::Vector3 to);
    bool strokeEnded_ = false;
};

class Trainee_FruityNumbers_LeafController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> _leafs;
    int leafIndex = 0;
    void Disable_Leaf();
    void Enable_leaf(int index);
};

class Trainee_FruityNumbers_Target : public engine::Behaviour {
public:
    engine::Ref<Tarinee_FruityNumbers_Manager> _gameMan;
    bool isCut = false;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class Tarinee_FruityNumbers_CameraShake : public engine::Behaviour {
public:
    void Shake(float duartion, float magnitude);

private:
    engine::Routine Shaking(float duartion, float magnitude);
};

class Trainee_FruityNumbers_Splashes : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> _mySprite;
    float fadeSeconds = 5;
    void Start() override;
    void Update() override;

private:
    float startAlpha_ = 1;
    float elapsed_ = 0;
};

// A sliced half or a praise word in flight: it moves, falls by `gravity`, spins, and its
// sprites fade over the last half second of its `lifetime`.
class Fruity_Flying_Piece : public engine::Behaviour {
public:
    engine::Vector2 velocity;
    float gravity = 0;  // world units per second squared, downwards
    float spin = 0;     // degrees per second
    float lifetime = 2;
    void Update() override;

private:
    float age_ = 0;
};

}  // namespace rubo
