// The AR scenes' own manager: turns the screen and opens build scenes by index (the AR menu's
// buttons, and the way back). The device's back key opens `backSceneIndex`.
#pragma once

#include "platform/engine/component.h"

namespace rubo::ar {

class MainArSceneManager : public engine::Behaviour {
public:
    // Scene data: where the back key goes (-1: nowhere).
    int backSceneIndex = -1;
    // Scene data of a menu of AR scenes: the scenes it opens come back to it (their menu's
    // back button and back key).
    bool recordsWayBack = false;

    void Start() override;
    void Update() override;
    void LoadScene(int indexNumber);

private:
    bool leaving_ = false;
};

}  // namespace rubo::ar
