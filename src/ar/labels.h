// Labels that always face the camera (with a button that opens their full text), objects
// that turn on themselves, and world objects that act when tapped.
#pragma once

#include <string>

#include "platform/engine/animation/animator.h"
#include "platform/engine/rendering/text_mesh.h"
#include "platform/engine/transform.h"

namespace rubo::ar {

class LookTowardsCamera : public engine::Behaviour {
public:
    static inline const std::string ANIM_FULL_INFOS_HIDE = "FullInfosHide";
    static inline const std::string ANIM_FULL_INFOS_DISPLAY = "FullInfosDisplay";

    LookTowardsCamera();

    engine::Ref<engine::Transform> camPos;
    engine::Ref<engine::GameObject> plusBtn;
    engine::Ref<engine::TextMesh> fullInfosTxt;
    engine::Ref<engine::Animator> myAnim;
    bool isOpen = false;

    void Start() override;
    void Update() override;
    void ShowHideFullInfosPanel();
};

class Rotate : public engine::Behaviour {
public:
    static constexpr float DEGREES_PER_SECOND = 20.0f;
    void Update() override;
};

// Sends `message` to `receiver` when the object's collider is tapped (a button in the world).
class Tap_Message : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> receiver;
    std::string message;
    void OnMouseDown() override;
};

}  // namespace rubo::ar
