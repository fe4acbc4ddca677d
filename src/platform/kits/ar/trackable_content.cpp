/*
 * Switches a target's content on and off with its status. The handler registers with the
 * TrackableBehaviour on its own object at Start, applies the current status once, and then reacts
 * to changes until it is destroyed.
 */
#include "platform/kits/ar/trackable_content.h"

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/physics/physics3d.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/ui/canvas.h"

namespace kits::ar {

void SetContentEnabled(engine::GameObject* root, bool enabled) {
    if (!root) return;
    for (auto* r : root->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(enabled);
    for (auto* c : root->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(enabled);
    for (auto* c : root->GetComponentsInChildren<engine::Collider2D>(true)) c->SetEnabled(enabled);
    for (auto* c : root->GetComponentsInChildren<engine::Canvas>(true)) c->SetEnabled(enabled);
}

void Default_Trackable_Event_Handler::Start() {
    trackable_ = GetComponent<TrackableBehaviour>();
    if (trackable_) {
        trackable_->RegisterTrackableEventHandler(this);
        // Registering reports only later changes, so content of a target still at NO_POSE would
        // stay visible without this first call.
        SetContentEnabled(gameObject(), IsFound(trackable_->CurrentStatus()));
    }
}

void Default_Trackable_Event_Handler::OnDestroy() {
    // The reference is null if the target went first; then there is nothing to unregister from.
    if (trackable_) trackable_->UnregisterTrackableEventHandler(this);
}

void Default_Trackable_Event_Handler::OnTrackableStateChanged(Status, Status newStatus) {
    SetContentEnabled(gameObject(), IsFound(newStatus));
}

}  // namespace kits::ar
