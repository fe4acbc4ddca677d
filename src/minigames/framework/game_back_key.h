// The device's back key (Escape on the desktop) in every game scene: it closes the topmost
// open panel, else does what the screen's back button does. Both scene templates put one on
// their canvas with their panels; a game adds the panels it builds itself.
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
    std::vector<Panel> panels;
    // The screen's back button (the menu's way out, the play scene's pause).
    std::function<void()> back;

    // Of the open panels (active in the scene), the one drawn last is closed first.
    void Add_Panel(engine::GameObject* object, std::function<void()> close);
    void Update() override;
    // What one press does (the key, or a test).
    void Press();
};

// The scene's back key (the one its template made), or null.
Game_Back_Key* Scene_Back_Key();

}  // namespace rubo
