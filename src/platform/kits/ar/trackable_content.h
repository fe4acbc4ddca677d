// The content placed on a target: shown while the target is found, hidden otherwise.
// Default_Trackable_Event_Handler is the kit's ready-made handler for targets whose content
// needs nothing more.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/kits/ar/trackable.h"

namespace kits::ar {

// Enables or disables every renderer, collider (2D and 3D) and canvas at and below `root`,
// inactive objects included.
void SetContentEnabled(engine::GameObject* root, bool enabled);

class Default_Trackable_Event_Handler : public engine::Behaviour, public ITrackableEventHandler {
public:
    void Start() override;
    void OnDestroy() override;
    void OnTrackableStateChanged(Status previousStatus, Status newStatus) override;

private:
    engine::Ref<TrackableBehaviour> trackable_;
};

}  // namespace kits::ar
