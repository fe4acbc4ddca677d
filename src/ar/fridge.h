// The fridge on its picture target: a tap shows one of its foods at random (the same food may
// come again); the first time the fridge is in view it asks to be tapped.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/transform.h"
#include "shell/main_menu_manager.h"

namespace rubo::ar {

class ClickMeFood : public engine::Behaviour {
public:
    static inline const std::string TAP_FRIDGE_HINT = "أنقر على الثلاجة";

    engine::Ref<engine::Transform> foodTransform;
    std::vector<engine::Ref<engine::GameObject>> foodsList;
    engine::Ref<engine::GameObject> selectedFood;
    bool infoPanelIsDisplayed = false;
    engine::Ref<MainMenuManager> mainMenMan;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;

    void EnableRandomObject();
};

}  // namespace rubo::ar
