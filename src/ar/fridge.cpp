/*
 * Shows a random food when the fridge is tapped and gives a one-time hint when the fridge comes
 * into view. Start switches the foods off and lists them; each tap then swaps the selected one.
 */
#include "ar/fridge.h"

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo::ar {

using namespace engine;

void ClickMeFood::Start() {
    foodsList.clear();
    if (!foodTransform) return;
    for (int i = 0; i < foodTransform->childCount(); ++i) {
        GameObject* food = foodTransform->GetChild(i)->gameObject();
        food->SetActive(false);
        foodsList.emplace_back(food);
    }
}

void ClickMeFood::Update() {
    if (infoPanelIsDisplayed) return;
    // An enabled renderer stands for the fridge being in view. The flag is set even without a menu
    // manager, so the hint is tried once.
    auto* rend = GetComponent<MeshRenderer>();
    if (!rend || !rend->enabled()) return;
    infoPanelIsDisplayed = true;
    if (mainMenMan) mainMenMan->ShowInfoPanel(TAP_FRIDGE_HINT);
}

void ClickMeFood::OnMouseDown() {
    EnableRandomObject();
}

void ClickMeFood::EnableRandomObject() {
    if (foodsList.empty()) return;
    const int index = Random::Range(0, static_cast<int>(foodsList.size()));
    // Off before on: if the same food is drawn again, the reverse order would leave it hidden.
    if (selectedFood) selectedFood->SetActive(false);
    selectedFood = foodsList[static_cast<size_t>(index)];
    if (!selectedFood) return;
    selectedFood->SetActive(true);
    UI_Sounds::Play_Effect(LoadSound("pop"));
    // The food says its name (the scene names each food after its Arabic word).
    UI_Sounds::Say(SpeechFor(selectedFood->name()));
}

}  // namespace rubo::ar
