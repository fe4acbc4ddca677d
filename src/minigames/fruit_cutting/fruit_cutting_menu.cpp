/*
 * Runs the menu in which options are chosen by slicing fruits with a finger-drawn knife. A press
 * creates the knife; when it touches a fruit, the fruit spends the stroke, destroys itself and
 * passes a request to the manager. The manager's Update turns pending request flags into
 * coroutines that play the splatter, open a panel or quit, and, except when quitting, put a new
 * fruit back in place. The shared _canspawn flag ties the two sides together: a press sets it, a
 * slice clears it.
 */
#include "minigames/fruit_cutting/fruit_cutting_menu.h"

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/game_results.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/random.h"
#include "platform/engine/settings_store.h"

namespace rubo {

using namespace engine;

std::string Trainee_FruityNumbers_UiManager::First_Opening_Key(EquationType type) {
    switch (type) {
        case EquationType::ADDITION:
            return "FIRSTTIMEOPENING_Add";
        case EquationType::MINUS:
            return "FIRSTTIMEOPENING_Minus";
        case EquationType::MULTIPLY:
            return "FIRSTTIMEOPENING_Multiply";
    }
    return "";
}

void Trainee_FruityNumbers_UiManager::Start() {
    Start_Tutorial();
}

void Trainee_FruityNumbers_UiManager::Start_Tutorial() {
    key = First_Opening_Key(_typeOfEquation);
    // A missing key reads as 1, so the tutorial starts once per equation type; the 0 stored below
    // stops it on later openings.
    if (PlayerPrefs::GetInt(key, 1) != 1) return;
    PlayerPrefs::SetInt(key, 0);
    Start_tutorial_Scene();
}

void Trainee_FruityNumbers_UiManager::Start_tutorial_Scene() {
    istutorial = true;
    Game_Over_Manager::isLevel = true;
    if (_gameOverMan) _gameOverMan->Start_Game();
}

void Trainee_FruityNumbers_UiManager::OnEnable() {
    const std::string game = _gameOverMan ? _gameOverMan->levelMapGameName : "";
    _bestScore = PlayerPrefs::GetInt(Game_Results::BEST_SCORE_PREFIX + game, 0);
    if (_bestScoreTxt) _bestScoreTxt->text = std::to_string(_bestScore);
}

// One visible panel is enough to refuse the knife, so a swipe over an open panel cannot slice the
// fruits behind it. Empty slots are skipped.
bool Trainee_FruityNumbers_UiManager::Check_Knife_Position() const {
    for (const auto& panel : _listOFPanels)
        if (panel && panel->activeInHierarchy()) return false;
    return true;
}

void Trainee_FruityNumbers_UiManager::Update() {
    // A press closes the best-score panel that was open before it, not the one it opens.
    const bool bestScoreWasShown =
        _listOFPanels.size() > 4 && _listOFPanels[4] && _listOFPanels[4]->activeSelf();
    // 1. The knife: none while a panel is shown, and a slice ends the stroke.
    if (Input::GetMouseButtonDown(0)) {
        // Decided at the press, so after a slice has cleared the flag the finger must lift and
        // press again to get a new knife.
        _canspawn = Check_Knife_Position();
        if (_canspawn && _knife) {
            if (newKnife) engine::Destroy(newKnife.get());
            GameObject* knife =
                Instantiate(_knife.root(), _knifeSpawner ? _knifeSpawner.get() : nullptr);
            if (auto* k = knife->GetComponent<Trainee_FruityNumbers_Knife>()) k->Place();
            newKnife = knife;
        }
    }
    if ((Input::GetMouseButtonUp(0) || !_canspawn) && newKnife) engine::Destroy(newKnife.get());

    // 2. The requests of the fruits sliced since the last frame.
    if (_isStarted)
        StartCoroutine(Open_Panel_Routine(&Game_Over_Manager::Choice_Mode_Btn, 0)),
            _isStarted = false;
    // Each flag is cleared in the frame it is read, so one slice starts one routine.
    if (_isExit) StartCoroutine(Exit_Routine()), _isExit = false;
    if (_isSettings)
        StartCoroutine(Open_Panel_Routine(&Game_Over_Manager::OptionsBtn, 1)), _isSettings = false;
    if (_BestScorePanelIsEnabled)
        StartCoroutine(Best_Score_Routine()), _BestScorePanelIsEnabled = false;

    // 3. A press closes the best-score panel.
    if (Input::GetMouseButtonDown(0) && bestScoreWasShown) _listOFPanels[4]->SetActive(false);
}

void Trainee_FruityNumbers_UiManager::Splatter() {
    Play_Game_Effect(_audio, _SplatterSfx);
}

// The fruit and position lists are parallel: one index picks both. A bad index or an empty slot
// leaves the place empty.
void Trainee_FruityNumbers_UiManager::Bring_Back(size_t index) {
    if (index >= _listOfBtn.size() || index >= _listOfBtnPosition.size()) return;
    Transform* place = _listOfBtnPosition[index].get();
    if (!place || !_listOfBtn[index]) return;
    GameObject* fruit =
        Instantiate(_listOfBtn[index].root(), place->position(), Quaternion::identity(), place);
    // The new fruit has to report to this manager; setting it here also spares the scene search in
    // the fruit's Start.
    for (auto* item : fruit->GetComponentsInChildren<Fruity_Menu_Fruit>()) item->_gameMan = this;
}

// The panel opens 0.5 s after the slice and the fruit returns 1.5 s later, 2 s in all.
Routine Trainee_FruityNumbers_UiManager::Open_Panel_Routine(void (Game_Over_Manager::*open)(bool),
                                                            size_t fruit) {
    Splatter();
    co_await WaitForSeconds(0.5f);
    if (_gameOverMan) (_gameOverMan.get()->*open)(true);
    co_await WaitForSeconds(1.5f);
    Bring_Back(fruit);
}

Routine Trainee_FruityNumbers_UiManager::Best_Score_Routine() {
    Splatter();
    if (_listOFPanels.size() > 4 && _listOFPanels[4]) _listOFPanels[4]->SetActive(true);
    Debug::Log("Enable Best Score Panle");
    co_await WaitForSeconds(1.5f);
    Bring_Back(2);
}

Routine Trainee_FruityNumbers_UiManager::Exit_Routine() {
    Splatter();
    co_await WaitForSeconds(0.5f);
    if (_gameOverMan) _gameOverMan->Quit();
}

void Fruity_Menu_Fruit::Start() {
    if (!_gameMan) _gameMan = GameObject::FindObjectOfType<Trainee_FruityNumbers_UiManager>();
}

void Fruity_Menu_Fruit::OnTriggerEnter2D(Collider2D& other) {
    // sliced_ keeps a second contact from sending the request twice.
    if (sliced_ || !_gameMan || !other.CompareTag(Trainee_FruityNumbers_Tags::SWIPE)) return;
    if (!_gameMan->_canspawn) return;  // this stroke has sliced its fruit
    sliced_ = true;
    if (auto* knife = other.gameObject()->GetComponent<Trainee_FruityNumbers_Knife>())
        knife->End_Stroke();
    _gameMan->_canspawn = false;
    if (_slicedBtn)
        engine::Destroy(
            Instantiate(_slicedBtn.root(), transform()->position(), Quaternion::identity()), 1);
    // With a parent set, the whole button goes, not just the part that was hit.
    engine::Destroy(_parent ? _parent.get() : gameObject());
    Request(*_gameMan);
}

void Trainee_FruityNumbers_Rotator::Start() {
    if (!rb) rb = GetComponent<Rigidbody2D>();
    if (!rb) return;
    Vector3 v;
    // Redraws until the point lies inside the unit sphere: (0.9, 0.8, 0.1) has length 1.21 and is
    // rejected.
    do {
        v = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    } while (v.magnitude() > 1);
    // Only z matters for a 2D body: 0.5 gives about 28.6 degrees per second, and the sign sets the
    // direction.
    rb->SetAngularVelocity(v.z * 57.29578f);  // radians per second to degrees
}

}  // namespace rubo
