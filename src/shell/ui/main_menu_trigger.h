// Opens the main menu on its games area when another screen asked for it before loading the
// main menu (the map's last-level panel).
#pragma once

#include "platform/engine/component.h"

namespace rubo {

class ScrollSnap_New;

class MainMenu_Trigger : public engine::Behaviour {
public:
    static inline bool isGamesAreaTriggered = false;
    static constexpr int GAMES_AREA_INDEX = 4;

    engine::Ref<ScrollSnap_New> scrollSnap;

    void OnAttached() override;
    void Update() override;
};

}  // namespace rubo
