// The device's back key (Escape on the desktop) and the question asked before the app is
// left from a screen that has nowhere to go back to.
#pragma once

#include <cstdint>

#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "shell/alert_panel.h"

namespace rubo {

// A panel that the back key closes while it is open (a content preview, the small settings
// menu): `onClose` does what the panel's own close button does.
class Back_Closable : public engine::Behaviour {
public:
    engine::Event<> onClose;
    void OnEnable() override;
    // When it was last opened: of the open ones, the last opened is on top.
    uint64_t openedAt() const { return openedAt_; }

private:
    uint64_t openedAt_ = 0;
};

// On the back key: closes the parental gate when it is open, else the panel opened last of the
// open Back_Closable ones, otherwise does what the screen's back button does (its listeners).
class Back_Key : public engine::Behaviour {
public:
    engine::Ref<AlertPanel> alertPanel;
    engine::Event<> onBack;
    void Update() override;
};

// "Leave the app?" with yes and no; yes ends the app.
class Exit_Confirmation : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    // Opens the question, or closes it when it is already open (a second back key).
    void Ask();
    void Yes_Btn();
    void No_Btn();
};

}  // namespace rubo
