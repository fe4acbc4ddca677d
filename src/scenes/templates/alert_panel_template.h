// The message panel every scene that talks to the user carries: all its panels, the loading
// indicator with the progress bar, the offline indicator and the parental-gate keypad, wired
// to one AlertPanel with its animator.
#pragma once

#include "platform/engine/math.h"
#include "shell/alert_panel.h"
#include "shell/back_key.h"

namespace rubo::scenes {

struct AlertPanelOptions {
    engine::Vector2 referenceResolution{1920, 1080};
    int sortingOrder = 50;
};

// Builds the panel on a canvas of its own (named "AlertCanvas") in the scene being built.
AlertPanel* BuildAlertPanel(const AlertPanelOptions& options = {});

// Adds the one-device check to the scene and wires the disconnect panel's button to it.
void AddDeviceCheck(AlertPanel* panel);

// The back key of a screen with a back button; its listeners are the button's.
Back_Key* AddBackKey(AlertPanel* panel);

// The back key of a screen with nowhere to go back to: it asks before leaving the app
// ("ExitPanel" on the panel's canvas, yes and no in a right-to-left row).
Exit_Confirmation* AddExitOnBackKey(AlertPanel* panel);

// The words shown for the gate's digits 0..9.
const std::vector<std::string>& ParentGateDigitWords();

// Shows an object while a boolean of an animator is true (the loading and offline
// indicators follow "isLoading" and "isNotConnected").
class AnimatorBoolIndicator : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    std::string parameter;
    engine::Ref<engine::GameObject> target;
    void LateUpdate() override;
};

}  // namespace rubo::scenes
