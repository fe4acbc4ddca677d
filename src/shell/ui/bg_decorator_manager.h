// A moving, colour-cycling 3D background: the background object's texture scrolls, the light
// turns, the camera background fades from colour to colour, and flashes on a wrong answer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/rendering/mesh_renderer.h"

namespace rubo {

class BG_Decorator_Manager : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> bg_Cube_Rend;
    engine::Ref<engine::Light> directionalLight;
    engine::Ref<engine::Camera> cam;  // the main camera when unset
    std::vector<engine::Color> bgColorsPack;
    engine::Color wrongCol{0.9f, 0.22f, 0.2f, 1};
    float movingBGSpeed = 0.2f;
    float siwtchingBGSpeed = 5;
    float colorsSwitchingTimer = 2;
    bool autoSwitchColor = false;
    float currentTimer = 0;
    float targetTime = 0;

    static inline int32_t currentCamIndex = 0;

    void OnAttached() override;
    void Start() override;
    void Update() override;

    void Switch_Cam_Col();
    void Wrong_Answer_Color_Switch();

private:
    engine::Camera* Target() const;
    engine::Color PackColor() const;
    void AdvanceIndex();
    // Replaces any fade in progress.
    void StartFade(engine::Routine fade);
    engine::Routine FadeTo(engine::Color target, float speed);
    engine::Routine SwitchThenAdvance();
    engine::Routine WrongAnswerFlash();
    float startTime_ = 0;
};

}  // namespace rubo
