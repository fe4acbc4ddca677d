// The device's back key (Escape on the desktop) in every game scene: it closes the topmost
// open panel, else does what the screen's back button does.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rubo {

class Game_Back_Key : public engine::Behaviour {
public:
    struct Panel {
        engine::Ref<engine::GameObject> object;
        std::function<void()> close;  // what the panel's own close button does
    };
    // Bottom to top: of the open ones (active in the scene), the last is closed.
    std::vector<Panel> panels;
    // The screen's back button (the menu's way out, the play scene's pause).
    std::function<void()> back;

    void Add_Panel(engine::GameObject* object, std::function<void()> close);
    void Update() override;
    // What one press does (the key, or a test).
    void Press();
};

}  // namespace rubo
