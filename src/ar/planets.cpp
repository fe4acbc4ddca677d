/*
 * Turns planet axes and flies a chosen planet to the menu's point of view and back. PreviewPlanet
 * and ReturnToViewPoint each stop the running move and start their own coroutine in moving_, so
 * one move runs at a time. canGo tells the two loops apart: the outward flight runs while it is
 * true, the way home while it is false. The selected planet and the preview flag live in the main
 * menu manager, where PlanetAxe reads the flag and the next previewed planet finds the one to send
 * home.
 */
#include "ar/planets.h"

#include "ar/ar_rules.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics/physics3d.h"
#include "platform/engine/random.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace rubo::ar {

using namespace engine;

// PlanetAxe

void PlanetAxe::Start() {
    // Replaces any speed set in the scene. At 30 degrees per second, for example, a full turn
    // takes 12 seconds.
    planetRotSpeed = Random::Range(20.0f, 50.0f);
}

void PlanetAxe::Update() {
    const bool previewing = MainMenuManager::isPreviewingPlanet;
    if (PlanetAxeSpins(isPlanetAxeRelatedToRealAxe, previewing))
        transform()->Rotate({0, -planetRotSpeed * Time::deltaTime(), 0}, true);
    if (isPlanetAxeRelatedToRealAxe) return;
    if (infoPanelIsDisplayed) return;
    auto* rend = GetComponent<MeshRenderer>();
    // The hint waits until the planet is actually drawn, and infoPanelIsDisplayed then keeps it
    // from being shown again.
    if (!rend || !rend->enabled()) return;
    infoPanelIsDisplayed = true;
    if (mainMenyManager) mainMenyManager->ShowInfoPanel(TAP_PLANET_HINT);
}

// SetInfoObject

SetInfoObject::SetInfoObject() {
    // PreviewPlanet sends "ReturnToViewPoint" by this text, so a renamed message must be changed
    // in both places.
    DefineMessage("ReturnToViewPoint", &SetInfoObject::ReturnToViewPoint);
    DefineMessage("PreviewPlanet", &SetInfoObject::PreviewPlanet);
}

void SetInfoObject::Start() {
    // Kept relative to the axis, so home is found again wherever the axis has turned to.
    myInitPos = transform()->localPosition();
    myTrail = GetComponent<TrailRenderer>();
    if (myTrail) myTrailInitDuration = static_cast<int16_t>(myTrail->time);
}

Vector3 SetInfoObject::HomePosition() const {
    Transform* parent = transform()->parent();
    return parent ? parent->TransformPoint(myInitPos) : myInitPos;
}

void SetInfoObject::OnMouseDown() {
    if (mainMenMan) mainMenMan->ShowInfoPanel(info);
    if (previewOnTap) PreviewPlanet();
}

// Acts on the change of the Sun's collider from disabled to enabled: the first words are shown
// once, and disabling the collider arms them again.
void SetInfoObject::Update() {
    if (gameObject()->name() != SUN_NAME) return;
    auto* collider = GetComponent<SphereCollider>();
    if (!collider) return;
    if (collider->enabled()) {
        if (isFirstDisplayedInfoDisplayed) return;
        isFirstDisplayedInfoDisplayed = true;
        if (mainMenMan) mainMenMan->ShowInfoPanel(firstDisplayedInfo);
    } else {
        isFirstDisplayedInfoDisplayed = false;
    }
}

void SetInfoObject::PreviewPlanet() {
    if (!mainMenMan || !mainMenMan->pointOfViewPos) return;
    // Another planet close up goes home first.
    if (mainMenMan->clickedPlanet && mainMenMan->clickedPlanet.get() != this)
        mainMenMan->clickedPlanet->gameObject()->SendMessage("ReturnToViewPoint");
    mainMenMan->clickedPlanet = this;
    MainMenuManager::isPreviewingPlanet = true;
    // The planet hangs below the axis, so an axis that kept turning would drag it along during the
    // flight.
    EnableParentPlanetAxeScript(false);
    // No streak across the sky on the way to the camera.
    if (myTrail) {
        myTrail->time = 0;
        myTrail->Clear();
    }
    canGo = true;
    if (!moving_.isDone()) StopCoroutine(moving_);
    moving_ = StartCoroutine(GoToViewPointAhead());
}

// Covers a share of the remaining distance each frame, so the planet slows as it nears the target.
// At 60 frames per second the share is 4/60, about 0.067: from 10 units away, about 9.33 remain
// after one frame. The target is read anew each frame and may move.
Routine SetInfoObject::GoToViewPointAhead() {
    while (canGo) {
        if (mainMenMan && mainMenMan->pointOfViewPos) {
            const Vector3 to = mainMenMan->pointOfViewPos->position();
            transform()->SetPosition(Vector3::Lerp(transform()->position(), to,
                                                   MOVE_FRACTION_PER_SECOND * Time::deltaTime()));
        }
        co_await NextFrame();
    }
}

void SetInfoObject::ReturnToViewPoint() {
    canGo = false;
    if (!moving_.isDone()) StopCoroutine(moving_);
    moving_ = StartCoroutine(ReturnHome());
}

Routine SetInfoObject::ReturnHome() {
    while (!canGo) {
        const Vector3 home = HomePosition();
        transform()->SetPosition(Vector3::Lerp(transform()->position(), home,
                                               MOVE_FRACTION_PER_SECOND * Time::deltaTime()));
        // Shrinking steps approach home without landing on it, so the last 0.1 units are jumped.
        // Only then do the trail and the axis come back.
        if (Vector3::Distance(transform()->position(), home) < HOME_SNAP_DISTANCE) {
            transform()->SetPosition(home);
            canGo = true;
            if (myTrail) {
                myTrail->Clear();
                myTrail->time = myTrailInitDuration;
            }
            MainMenuManager::isPreviewingPlanet = false;
            EnableParentPlanetAxeScript(true);
            // Another planet may have been selected during the flight, and its selection must
            // stay.
            if (mainMenMan && mainMenMan->clickedPlanet.get() == this)
                mainMenMan->clickedPlanet = nullptr;
            co_return;
        }
        co_await NextFrame();
    }
}

void SetInfoObject::EnableParentPlanetAxeScript(bool isActive) {
    Transform* parent = transform()->parent();
    if (!parent) return;
    if (auto* axe = parent->gameObject()->GetComponentInParent<PlanetAxe>())
        axe->SetEnabled(isActive);
}

}  // namespace rubo::ar
