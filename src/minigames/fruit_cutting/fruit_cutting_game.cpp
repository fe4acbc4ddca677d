/*
 * Throws fruits with numbers in waves and judges each cut against the answer to the question on
 * show. A coroutine of the manager asks the questions and spawns the fruits, which fetch their
 * numbers from it. The knife sweeps along the pointer's path and reports itself to the fruits it
 * meets, and they pass the cut back to the manager; an answer that falls uncut costs health too.
 * _isLosingHealth lets one score or one loss count per wave, and static flags on the fruit class
 * tell the manager's Update about sounds and the tutorial's end.
 */
#include "minigames/fruit_cutting/fruit_cutting_game.h"

#include <algorithm>
#include <cmath>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/fruit_cutting/fruit_cutting_menu.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace rubo {

using namespace engine;
using R = Fruity_Numbers_Rules;

namespace {
Rigidbody2D* BodyOf(const Component& c) {
    return c.gameObject()->GetComponent<Rigidbody2D>();
}
}  // namespace

// ---- the controller ----

void Tarinee_FruityNumbers_Manager::ResetStatics() {
    // Static fields outlive the scene, so a new run would otherwise begin with the last one's
    // ended state and combo. A fruit flag left set would play a splatter, or send the player back
    // to the menu, in the first Update.
    isOver = false;
    _canSpawn = true;
    _comboCounter = 0;
    Tarinee_FruityNumbers_Fruit_Script::_playSfx = false;
    Tarinee_FruityNumbers_Fruit_Script::_exitTutorial = false;
}

void Tarinee_FruityNumbers_Manager::Start() {
    equations = Fruity_Equation_Generator(_equationType);
    if (Trainee_FruityNumbers_UiManager::istutorial)
        Set_Tutorial();
    else
        Level_Manager();
    if (!Game_Over_Manager::isLevel && _scoretxt) _scoretxt->gameObject()->SetActive(true);
    _canSpawn = true;
    _comboCounter = 0;
    equations._resetNum = true;
    _lastSpawnGameIndex = R::Inclusive(0, 3);
    _isLosingHealth = true;
    _playSfx = true;
    // The run is lost below 0, so 2 allows two losses and the third ends it.
    _health = 2;
    _listOfresult.clear();
    Tarinee_FruityNumbers_Fruit_Script::_playSfx = false;
    Tarinee_FruityNumbers_Fruit_Script::_exitTutorial = false;
    // Comes last, as the question depends on the level row and counters chosen above and on the
    // fresh generator.
    List_Of_Numbers();
}

void Tarinee_FruityNumbers_Manager::Set_Tutorial() {
    // Holds back the spawning until Next sees the tap that closes the panel.
    isOver = true;
    _listCounter = 2;
    _LevelIndex = 1;
    _lvlScaleCounter = 7;
    if (_TutorialPanel) _TutorialPanel->SetActive(true);
    if (_instruction) _instruction->SetActive(false);
}

void Tarinee_FruityNumbers_Manager::Level_Manager() {
    const int level = Game_Over_Manager::levelIndex;
    const bool known = level >= 0 && level < R::LEVEL_COUNT;
    // A level outside the table uses row 0 of the question and fruit tables.
    _LevelIndex = known ? level : 0;
    _lvlScaleCounter = R::Level_Scale_Counter(level);
    isOver = false;
}

void Tarinee_FruityNumbers_Manager::Set_Stop_Tutorial() {
    Trainee_FruityNumbers_UiManager::istutorial = false;
}

void Tarinee_FruityNumbers_Manager::Update() {
    if (Trainee_FruityNumbers_UiManager::istutorial) {
        Next();
        // The flag keeps the listener from being added again in each frame of the tutorial.
        // Leaving through the home button then clears istutorial, so the next run is a normal one.
        if (!homeWired_ && _homeBtn) {
            _homeBtn->onClick.AddPersistentListener(
                this, &Tarinee_FruityNumbers_Manager::Set_Stop_Tutorial);
            homeWired_ = true;
        }
    }
    if (!isOver) Spawn_Manager();
    // The tutorial freezes its fruits and sets isOver, yet the frozen answer still has to be cut,
    // so the knife goes on working there.
    if (!isOver || Trainee_FruityNumbers_UiManager::istutorial) Knife();
    Win_Behavoir();
    // The fruits only raise a flag, so several cuts in one frame make a single splatter sound.
    if (Tarinee_FruityNumbers_Fruit_Script::_playSfx) {
        Play(_SplatterSfx);
        Tarinee_FruityNumbers_Fruit_Script::_playSfx = false;
    }
    if (Tarinee_FruityNumbers_Fruit_Script::_exitTutorial) {
        Trainee_FruityNumbers_UiManager::istutorial = false;
        Tarinee_FruityNumbers_Fruit_Script::_exitTutorial = false;
        StartCoroutine(Back_To_Main_Menu());
    }
}

void Tarinee_FruityNumbers_Manager::Next() {
    if (!_TutorialPanel || !_TutorialPanel->activeSelf()) return;
    if (!Input::GetMouseButtonDown(0)) return;
    isOver = false;
    _TutorialPanel->SetActive(false);
    if (_instruction) _instruction->SetActive(true);
}

Routine Tarinee_FruityNumbers_Manager::Back_To_Main_Menu() {
    co_await WaitForSeconds(2);
    if (gameOverMan) gameOverMan->HomeBtn();
}

void Tarinee_FruityNumbers_Manager::Knife() {
    // A paused game takes no cut: the knife would slice the frozen fruits.
    if (Time::timeScale() == 0 || Game_Over_Manager::isOver) {
        // A knife that is already out is taken away too, so no stroke carries on through a pause.
        if (_newKnife) engine::Destroy(_newKnife.get());
        return;
    }
    if (Input::GetMouseButtonDown(0) && _knife) {
        if (_newKnife) engine::Destroy(_newKnife.get());
        const Vector2 p = Input::mousePosition();
        GameObject* knife =
            Instantiate(_knife.root(), Vector3{p.x, p.y, 0}, Quaternion::identity());
        // The knife was created at screen coordinates. Place moves it to the pointer's world
        // position at once and cuts what lies there, so even a tap released in the same frame
        // counts.
        if (auto* k = knife->GetComponent<Trainee_FruityNumbers_Knife>()) k->Place();
        _newKnife = knife;
    }
    if (Input::GetMouseButtonUp(0) && _newKnife) engine::Destroy(_newKnife.get());
}

void Tarinee_FruityNumbers_Manager::Spawn_Manager() {
    _spawnTime = 3;
    // _canSpawn doubles as the sign that no wave loop is running. Spawn_Fruit has it false at each
    // of its waits, so Update does not start a second loop beside it.
    if (_canSpawn) StartCoroutine(Spawn_Fruit(_spawnTime, _phaseDelaytime));
}

Routine Tarinee_FruityNumbers_Manager::Spawn_Fruit(float spawnTime, float phaseDelay) {
    while (true) {
        // Checked only between waves. _canSpawn is true here, so a new loop can start if isOver is
        // cleared again.
        if (isOver) co_return;
        // Drawn once per wave: all its fruits follow one another at the same gap.
        const float d = Random::Range(0.2f, 0.8f);
        for (int i = 0; i < _listLenth; ++i) {
            if (_canSpawn) {
                Spawn_New_Fruit(i);
                _canSpawn = false;
            }
            co_await WaitForSeconds(d);
            _canSpawn = true;
        }
        _canSpawn = false;
        co_await WaitForSeconds(phaseDelay);
        // The new question is shown here, spawnTime before its first fruit, which gives the player
        // time to work it out. Numbers left over from the last wave are dropped first, or they
        // would be handed to the new fruits.
        if (!isOver) {
            _listOfresult.clear();
            ++_lvlScaleCounter;
            ++_listCounter;
            List_Of_Numbers();
        }
        co_await WaitForSeconds(spawnTime);
        // Opens the wave for one score or one loss. Doing this only after both waits means that
        // late cuts or falls of the last wave do not count against the new question.
        _isLosingHealth = true;
        _canSpawn = true;
    }
}

int Tarinee_FruityNumbers_Manager::Check_Spawn_Point() {
    const int count = static_cast<int>(_spawnPoints.size());
    // With a single point the redraw below could never find a different one and would not end.
    if (count < 2) return 0;
    int index = Random::Range(0, count);
    while (index == _lastSpawnGameIndex) index = Random::Range(0, count);
    return index;
}

void Tarinee_FruityNumbers_Manager::Spawn_New_Fruit(int indexOfFruit) {
    if (_spawnPoints.empty() || _tableOfFruits.empty()) return;
    const int point = Check_Spawn_Point();
    Transform* at = _spawnPoints[static_cast<size_t>(point)].get();
    if (!at) return;
    // A wave with more fruits than there are kinds repeats the last kind: with 3 kinds, fruits 0
    // to 3 use 0, 1, 2, 2.
    const size_t kind = std::min(static_cast<size_t>(indexOfFruit), _tableOfFruits.size() - 1);
    GameObject* fruit = Instantiate(_tableOfFruits[kind].root(), at->position(), at->rotation());
    Play(_PopupSfx);
    _lastSpawnGameIndex = point;
    // Handed over right after creation, because the fruit asks the manager for its number at the
    // end of the frame.
    if (auto* script = fruit->GetComponent<Tarinee_FruityNumbers_Fruit_Script>())
        script->_gameMan = this;
}

void Tarinee_FruityNumbers_Manager::List_Of_Numbers() {
    const bool level = Game_Over_Manager::isLevel;
    int wrong = 0;
    if (level) {
        // After the sixth wave no seventh question is asked: the level is won.
        const auto row = static_cast<size_t>(_LevelIndex);
        const auto column = static_cast<size_t>(_listCounter);
        if (row >= _listOfResults.resultList.size() ||
            column >= _listOfResults.resultList[row].list.size())
            return;
        const auto q =
            equations.Level_Question(_lvlScaleCounter, _listOfResults.resultList[row].list[column]);
        result = q.result;
        equationText = q.text;
        wrong = Set_Number_Of_Fruit_To_Spawn();
    } else {
        const auto q = equations.Infinite_Question(_lvlScaleCounter);
        result = q.result;
        equationText = q.text;
        wrong = R::Inclusive(1, 2);
    }
    // The answer goes in beside the wrong numbers, and the wave gets wrong + 1 fruits, so there is
    // one fruit for each number: 2 wrong ones make 3 fruits.
    _listOfresult.push_back(result);
    for (int n : R::Wrong_Numbers(result, wrong)) _listOfresult.push_back(n);
    _listLenth = wrong + 1;
    Show_Question();
}

// How many wrong numbers go with the answer in this wave. Without a table entry it is 1, which
// makes two fruits.
int Tarinee_FruityNumbers_Manager::Set_Number_Of_Fruit_To_Spawn() const {
    const auto row = static_cast<size_t>(_LevelIndex);
    const auto column = static_cast<size_t>(_listCounter);
    return row < _listOfResults.fruitList.size() &&
                   column < _listOfResults.fruitList[row].list.size()
               ? _listOfResults.fruitList[row].list[column]
               : 1;
}

void Tarinee_FruityNumbers_Manager::Show_Question() {
    if (_arithmeticprocessTxt) _arithmeticprocessTxt->text = R::Display_Text(equationText);
}

// Draws at random and removes what it draws, so the answer is handed out once per wave and the
// fruit that carries it can't be foretold. An empty list gives the answer itself.
int Tarinee_FruityNumbers_Manager::Assign_The_Number_To_Fruit() {
    if (_listOfresult.empty()) return result;
    const auto i = static_cast<size_t>(Random::Range(0, static_cast<int>(_listOfresult.size())));
    const int n = _listOfresult[i];
    _listOfresult.erase(_listOfresult.begin() + static_cast<std::ptrdiff_t>(i));
    return n;
}

void Tarinee_FruityNumbers_Manager::Set_Score(float sc) {
    _score += sc;
    if (_scoretxt) _scoretxt->text = std::to_string(static_cast<int>(_score));
}

void Tarinee_FruityNumbers_Manager::Fruit_Cut(int number, float score, Vector3 position,
                                              const std::vector<Prefab>& words) {
    // A wrong cut needs no check of the wave here, since Decrease_Heath makes its own.
    if (!Player_Cut_The_Right_Fruit(number)) {
        Decrease_Heath();
        return;
    }
    if (!_isLosingHealth) return;  // after the wave's first loss or first score
    Set_Score(score);
    Spawn_Word(position, words);
    if (!Game_Over_Manager::isLevel) {
        // In the infinite run a right cut restores full health, so only three losses without a
        // score between them end it. In a level the losses stay, as the stars are worked out from
        // what is left.
        Reset_Health();
        ++_comboCounter;
        Combo_Animation(nullptr);
    }
    _isLosingHealth = false;
}

void Tarinee_FruityNumbers_Manager::Spawn_Word(Vector3 position, const std::vector<Prefab>& words) {
    if (words.empty()) return;
    // One index picks both the word and its sound, so the two lists have to be in the same order.
    const int k = Random::Range(0, static_cast<int>(words.size()));
    GameObject* word =
        Instantiate(words[static_cast<size_t>(k)].root(), position, Quaternion::identity());
    engine::Destroy(word, 2);
    Success_Sfx(k);
}

void Tarinee_FruityNumbers_Manager::Decrease_Heath() {
    // A fruit that falls after the run has ended changes nothing.
    if (_health < 0 || !_isLosingHealth || Game_Over_Manager::isOver) return;
    --_health;
    // Hides the next leaf in step with the health, so the leaves on show match the losses still
    // allowed.
    if (_leafController) _leafController->Disable_Leaf();
    Play(_buzzerSfx);
    if (_cameraShake) _cameraShake->Shake(0.15f, 0.4f);
    Handheld::Vibrate();
    _isLosingHealth = false;
    if (!Game_Over_Manager::isLevel) _comboCounter = 0;
}

// Does nothing at full health. Otherwise both leaves return, and Enable_leaf sets the index back
// to 0 so that the next loss hides the first leaf again.
void Tarinee_FruityNumbers_Manager::Reset_Health() {
    if (_health > 1) return;
    _health = 2;
    if (_leafController) {
        _leafController->Enable_leaf(0);
        _leafController->Enable_leaf(1);
    }
}

void Tarinee_FruityNumbers_Manager::Combo_Animation(GameObject* /*fruit*/) {
    const std::pair<int, const Prefab*> displays[] = {{_smallCombo, &_smallComboSprite},
                                                      {_miduimCombo, &_miduimComboSprite},
                                                      {_bigCombo, &_bigComboSprite}};
    for (const auto& [count, display] : displays) {
        // Compares for equality, so a display appears at the one cut that reaches its count and
        // not at the cuts after it.
        if (_comboCounter != count) continue;
        Play(_startComboSfx);  // the effects switch silences the combo too
        // Off while the display is added and on again afterwards, so what starts with the panel's
        // activation starts anew for each combo.
        if (_comboPanel) _comboPanel->SetActive(false);
        if (*display) {
            GameObject* shown =
                Instantiate(display->root(), _comboPanel ? _comboPanel->transform() : nullptr);
            engine::Destroy(shown, 2);
        }
        if (_comboPanel) _comboPanel->SetActive(true);
    }
    // One cut past the biggest combo the count returns to 0, and the displays can be earned again.
    if (_comboCounter > _bigCombo) _comboCounter = 0;
}

void Tarinee_FruityNumbers_Manager::Success_Sfx(int index) {
    if (index >= 0 && index < static_cast<int>(_successSfx.size()))
        Play(_successSfx[static_cast<size_t>(index)]);
}

void Tarinee_FruityNumbers_Manager::Win_Behavoir() {
    // The loss is tested first, so a last wave that uses up the health can't also win the level.
    if (_health < 0)
        Lose_Behaviour();
    else if (Game_Over_Manager::isLevel)
        Win_Behaviour();
}

void Tarinee_FruityNumbers_Manager::Lose_Behaviour() {
    isOver = true;
    // Reached again in each frame after the loss; clearing _playSfx lets the result be reported
    // once.
    if (!_playSfx || !gameOverMan) return;
    _playSfx = false;
    if (Game_Over_Manager::isLevel)
        gameOverMan->WinLoseLevelManager(false);
    else
        gameOverMan->In_Game_Score_Panel_Handler(static_cast<int>(_score));
}

void Tarinee_FruityNumbers_Manager::Win_Behaviour() {
    // _listCounter rises by one per wave and must reach 6. That happens after the wave's phase
    // delay, so a mistake in the last wave can still change the result.
    if (_listCounter <= 5 || Trainee_FruityNumbers_UiManager::istutorial) return;
    isOver = true;
    // Health is 0 to 2 here, because anything lower went to Lose_Behaviour.
    _numberOfStars = Calculate_Number_Of_Stars(_health);
    if (!_playSfx || !gameOverMan) return;
    _playSfx = false;
    gameOverMan->WinLoseLevelManager(true, _numberOfStars);
}

void Tarinee_FruityNumbers_Manager::Play(const AudioClipPtr& clip) {
    Play_Game_Effect(_audio, clip);
}

// ---- a thrown fruit ----

void Tarinee_FruityNumbers_Fruit_Script::Start() {
    _timer = 3;
    _playSfx = false;
    StartCoroutine(Assign_At_End_Of_Frame());
    if (Trainee_FruityNumbers_UiManager::istutorial) StartCoroutine(Freeze_For_Tutorial());
}

Routine Tarinee_FruityNumbers_Fruit_Script::Assign_At_End_Of_Frame() {
    // The manager sets _gameMan only after creating the fruit; waiting to the end of the frame
    // makes sure it is there to give out the number.
    co_await WaitForEndOfFrame();
    if (_gameMan) myNumber = _gameMan->Assign_The_Number_To_Fruit();
    if (_myNumberTxt) _myNumberTxt->text = std::to_string(myNumber);
    gameObject()->SetName("Fruit_" + std::to_string(myNumber));  // found by its number
    Throw_The_Fruit();
}

void Tarinee_FruityNumbers_Fruit_Script::Throw_The_Fruit() {
    _velocitySpeed = static_cast<float>(R::Inclusive(11, 12));
    Rigidbody2D* rb = BodyOf(*this);
    if (!rb) return;
    // The fruit was created with its spawn point's rotation, so turning a point in the scene
    // changes the direction of the throw.
    const Vector3 up = transform()->rotation() * Vector3::up();
    rb->AddForce(Vector2{up.x, up.y} * _velocitySpeed, ForceMode2D::Impulse);
    // A flat body turns about the view axis only: the three spin components add up there.
    float torque = 0;
    for (int i = 0; i < 3; ++i) torque += Random::Range(0.0f, _maxTorque);
    rb->AddTorque(Random::value() < 0.5f ? torque : -torque, ForceMode2D::Impulse);
}

Routine Tarinee_FruityNumbers_Fruit_Script::Freeze_For_Tutorial() {
    co_await WaitForSeconds(1);
    if (Rigidbody2D* rb = BodyOf(*this)) {
        // Kinematic, so gravity no longer pulls the fruit; clearing both velocities stops the
        // flight and the spin it already had.
        rb->SetIsKinematic(true);
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    // Stops further waves while the fruits hang still. Update lets the knife run on during the
    // tutorial.
    Tarinee_FruityNumbers_Manager::isOver = true;
    co_await WaitForSeconds(0.5f);
    // Fruits of the wave freeze alike, but the pointing finger goes to the one with the answer.
    if (_spawn && _finger && _gameMan && myNumber == _gameMan->result) {
        _spawn = false;
        Instantiate(_finger.root(), transform()->position(), Quaternion::identity());
    }
}

void Tarinee_FruityNumbers_Fruit_Script::Update() {
    _score = Score_Manager();
    // fallen_ stays set once the fruit has begun to drop, so the trail does not come back.
    if (fallen_ && _trail) _trail->emitting = false;
}

float Tarinee_FruityNumbers_Fruit_Script::Score_Manager() {
    Rigidbody2D* rb = BodyOf(*this);
    const bool falling = rb && rb->velocity().y < 0;
    if (falling) {
        fallen_ = true;
        // Only the time spent falling runs the timer down from 3; the way up costs nothing. The
        // score is refreshed each frame, and a cut uses the latest value.
        _timer -= Time::deltaTime();
    }
    return static_cast<float>(R::Score_Value(_timer, falling));
}

void Tarinee_FruityNumbers_Fruit_Script::OnTriggerEnter2D(Collider2D& other) {
    // cut_ makes the cut count once, though the knife's sweep and the physics step may both report
    // the same touch.
    if (cut_ || !other.CompareTag(Trainee_FruityNumbers_Tags::SWIPE)) return;
    cut_ = true;
    _playSfx = true;
    const bool right = _gameMan && myNumber == _gameMan->result;
    if (Trainee_FruityNumbers_UiManager::istutorial && right) _exitTutorial = true;
    Cut_Fruit(other.transform()->position());
    if (_gameMan) _gameMan->Fruit_Cut(myNumber, _score, transform()->position(), _words);
    // Splash_Effect and Sliced_FX still read this fruit's transform, so they rely on the object
    // lasting until this call is over.
    engine::Destroy(gameObject());
    Splash_Effect();
    Sliced_FX();
}

void Tarinee_FruityNumbers_Fruit_Script::Cut_Fruit(Vector3 knifePosition) {
    if (!_slicedFruit) return;
    const Vector3 dir = (knifePosition - transform()->position()).normalized();
    // The direction to the knife as an angle in degrees: a knife straight to the right gives 0,
    // one straight above gives 90, and the halves are turned to match.
    const float angle = std::atan2(dir.y, dir.x) * 57.29578f;
    GameObject* halves =
        Instantiate(_slicedFruit.root(), transform()->position(), Quaternion::Euler(0, 0, angle));
    engine::Destroy(halves, 2);
}

void Tarinee_FruityNumbers_Fruit_Script::Splash_Effect() {
    if (_splashes.empty()) return;
    const auto& splash =
        _splashes[static_cast<size_t>(Random::Range(0, static_cast<int>(_splashes.size())))];
    const Vector3 at = transform()->position() + Vector3{0, 0, 1};  // behind the fruits
    GameObject* s = Instantiate(splash.root(), at,
                                Quaternion::Euler(0, 0, static_cast<float>(Random::Range(0, 360))));
    const float scale = Random::Range(0.8f, 1.5f);
    s->transform()->SetLocalScale({scale, scale, 1});
}

void Tarinee_FruityNumbers_Fruit_Script::Sliced_FX() {
    if (!_SlicedFx) return;
    engine::Destroy(Instantiate(_SlicedFx.root(), transform()->position(), Quaternion::identity()),
                    1);
}

// ---- the knife ----

void Trainee_FruityNumbers_Knife::Start() {
    Place();
}

// Starts a stroke at the pointer: the last position becomes the present one, so the first Update
// does not sweep in from where the object was created, and the trail is cleared of that jump. The
// sweep of zero length cuts what is under the pointer already.
void Trainee_FruityNumbers_Knife::Place() {
    Follow_Pointer();
    lastMouseCoordinate = transform()->position();
    if (_trail) _trail->Clear();
    Sweep(lastMouseCoordinate, lastMouseCoordinate);
}

// Samples the way between two positions, so a fast stroke that passes a fruit between frames still
// cuts it. A move of 1.5 takes 8 steps, so 9 points are tested. From 40 units on the limit of 200
// steps holds and the points lie further apart.
void Trainee_FruityNumbers_Knife::Sweep(Vector3 from, Vector3 to) {
    auto* blade = GetComponent<Collider2D>();
    if (!blade) return;
    constexpr float kStep = 0.2f;
    const int steps = std::min(200, static_cast<int>(std::ceil((to - from).magnitude() / kStep)));
    // Gathered first and told afterwards, because a cut may destroy objects. The references can be
    // tested for that, which plain pointers could not.
    std::vector<Ref<Collider2D>> touched;
    for (int i = 0; i <= steps; ++i) {
        // With no movement there are 0 steps, and the check avoids dividing by it; the one pass
        // then tests the starting point.
        const Vector3 p = Vector3::Lerp(from, to, steps ? static_cast<float>(i) / steps : 0);
        for (Collider2D* c : Physics2D::OverlapPointAll({p.x, p.y})) {
            if (c == blade || c->gameObject() == gameObject()) continue;
            if (std::find(touched.begin(), touched.end(), Ref<Collider2D>(c)) == touched.end())
                touched.emplace_back(c);
        }
    }
    // In the order the blade met them, as the physics step would have told them.
    for (const Ref<Collider2D>& c : touched) {
        if (strokeEnded_) return;
        if (!c || c->gameObject()->destroyed()) continue;
        // Plays the part of the physics engine: the active behaviours on the object get the
        // trigger call with the blade as the other collider.
        for (auto* b : c->gameObject()->GetComponents<Behaviour>())
            if (b->isActiveAndEnabled()) b->OnTriggerEnter2D(*blade);
    }
}

void Trainee_FruityNumbers_Knife::Follow_Pointer() {
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vector2 p = Input::mousePosition();
    transform()->SetPosition(cam->ScreenToWorldPoint({p.x, p.y, zPos}));
    if (_trail) _trail->emitting = true;
}

void Trainee_FruityNumbers_Knife::Update() {
    // Without the button held the knife stays where it is, so the sweep below has no length and
    // the speed is 0.
    if (Input::GetMouseButton(0)) Follow_Pointer();
    const Vector3 position = transform()->position();
    Sweep(lastMouseCoordinate, position);
    const Vector3 delta = position - lastMouseCoordinate;
    const float dt = Time::deltaTime();
    _mouseSpeed = dt > 0 ? delta.magnitude() / dt : 0;
    const Vector3 dir = delta.normalized();
    // A unit direction has at least one part of 0.7 or more, so any real movement passes this test
    // and the speed above 10 decides.
    if ((std::fabs(Vector3::Dot(dir, Vector3::up())) > 0.5f ||
         std::fabs(Vector3::Dot(dir, Vector3::right())) > 0.5f) &&
        _mouseSpeed > 10)
        Knife_Whoosh_Sfx();
    // Only a frame of rest arms the whoosh again, so one continuous stroke sounds once however
    // many frames it lasts.
    if (delta.magnitude() == 0) _playSfx = true;
    lastMouseCoordinate = position;
}

void Trainee_FruityNumbers_Knife::Knife_Whoosh_Sfx() {
    if (_playSfx && Game_Over_Manager::sfxOn && _impact) _impact->Play();
    _playSfx = false;
}

// ---- health, shake, splashes, flying pieces ----

void Trainee_FruityNumbers_LeafController::Disable_Leaf() {
    if (leafIndex >= 0 && leafIndex < static_cast<int>(_leafs.size()) &&
        _leafs[static_cast<size_t>(leafIndex)])
        _leafs[static_cast<size_t>(leafIndex)]->SetActive(false);
    // Counts on even when no leaf was there to hide, so the index follows the number of losses.
    ++leafIndex;
}

void Trainee_FruityNumbers_LeafController::Enable_leaf(int index) {
    if (index >= 0 && index < static_cast<int>(_leafs.size()) && _leafs[static_cast<size_t>(index)])
        _leafs[static_cast<size_t>(index)]->SetActive(true);
    // Starts the hiding over at the first leaf, so this is meant for bringing them all back, as
    // Reset_Health does.
    leafIndex = 0;
}

void Trainee_FruityNumbers_Target::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag(Trainee_FruityNumbers_Tags::APPLE)) return;
    Rigidbody2D* rb = other.attachedRigidbody();
    // Fruits on their way up may pass through this zone; only falling ones are taken.
    if (!rb || rb->velocity().y >= 0) return;
    auto* fruit = other.gameObject()->GetComponent<Tarinee_FruityNumbers_Fruit_Script>();
    // Only the answer costs health when it drops; a wrong number may fall freely. Both are
    // destroyed below.
    isCut = fruit && _gameMan && fruit->myNumber == _gameMan->result;
    if (isCut) _gameMan->Decrease_Heath();  // the answer was missed
    engine::Destroy(other.gameObject());
}

void Tarinee_FruityNumbers_CameraShake::Shake(float duartion, float magnitude) {
    StartCoroutine(Shaking(duartion, magnitude));
}

Routine Tarinee_FruityNumbers_CameraShake::Shaking(float duartion, float magnitude) {
    // The resting place is kept to be restored at the end, and its z is used throughout so that
    // the camera's depth does not change.
    const Vector3 p = transform()->localPosition();
    float elapsed = 0;
    while (elapsed < duartion) {
        const float a = static_cast<float>(Random::Range(-1, 1));
        const float b = static_cast<float>(Random::Range(-1, 1));
        transform()->SetLocalPosition({magnitude * a, magnitude * b, p.z});
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    transform()->SetLocalPosition(p);
}

void Trainee_FruityNumbers_Splashes::Start() {
    if (_mySprite) startAlpha_ = _mySprite->color.a;
}

void Trainee_FruityNumbers_Splashes::Update() {
    elapsed_ += Time::deltaTime();
    // Fades evenly from the starting alpha: a splash that began at 0.8 is at 0.4 halfway through
    // fadeSeconds, and it removes itself when the fade is done.
    const float t = std::min(1.0f, elapsed_ / fadeSeconds);
    if (_mySprite) _mySprite->color = Color{1, 1, 1, startAlpha_ * (1 - t)};
    if (t >= 1) engine::Destroy(gameObject());
}

void Fruity_Flying_Piece::Update() {
    const float dt = Time::deltaTime();
    age_ += dt;
    // The speed is changed before the move, so the new gravity already counts in this frame.
    velocity.y -= gravity * dt;
    Transform* t = transform();
    t->SetPosition(t->position() + Vector3{velocity.x * dt, velocity.y * dt, 0});
    t->SetLocalRotation(t->localRotation() * Quaternion::Euler(0, 0, spin * dt));
    // Full until the last half second and then down to 0: with a lifetime of 2, an age of 1.75
    // gives 0.5. The clamp holds it at 0 for a piece that outlives its time.
    const float fade = std::clamp((lifetime - age_) / 0.5f, 0.0f, 1.0f);
    for (auto* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>()) sr->color.a = fade;
    for (auto* tm : gameObject()->GetComponentsInChildren<TextMesh>()) tm->color.a = fade;
}

}  // namespace rubo
