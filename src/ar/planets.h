// The solar system on its picture target: planets that spin, explain themselves when tapped
// and come close to the camera for a preview, and the Sun's first words when it is found.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/coroutine.h"
#include "platform/engine/math.h"
#include "platform/engine/rendering/line_renderer.h"
#include "shell/main_menu_manager.h"

namespace rubo::ar {

class PlanetAxe : public engine::Behaviour {
public:
    static inline const std::string TAP_PLANET_HINT = "أنقر على الكوكب";

    float planetRotSpeed = 4.0f;
    bool isPlanetAxeRelatedToRealAxe = true;
    bool infoPanelIsDisplayed = false;
    engine::Ref<MainMenuManager> mainMenyManager;

    void Start() override;
    void Update() override;
};

class SetInfoObject : public engine::Behaviour {
public:
    static inline const std::string SUN_NAME = "Sun";
    static constexpr float MOVE_FRACTION_PER_SECOND = 4.0f;
    static constexpr float HOME_SNAP_DISTANCE = 0.1f;

    SetInfoObject();

    std::string info;
    std::string firstDisplayedInfo;
    engine::Ref<MainMenuManager> mainMenMan;
    bool canGo = true;
    engine::Vector3 myInitPos;
    engine::Ref<engine::TrailRenderer> myTrail;
    int16_t myTrailInitDuration = 20;
    bool isFirstDisplayedInfoDisplayed = false;
    // Scene binding: a tap also previews this planet (it flies to the menu's point of view
    // until the information panel is closed).
    bool previewOnTap = false;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;

    engine::Routine GoToViewPointAhead();
    void ReturnToViewPoint();
    void EnableParentPlanetAxeScript(bool isActive);
    // Shows this planet close up: selected in the menu, its axis stopped, flying to the view.
    void PreviewPlanet();
    // The home position in the world now (its place on its axis).
    engine::Vector3 HomePosition() const;

private:
    engine::Routine ReturnHome();
    engine::Coroutine moving_;
};

}  // namespace rubo::ar
