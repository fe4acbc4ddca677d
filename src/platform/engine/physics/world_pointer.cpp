/*
 * Turns the primary mouse button into OnMouseDown, OnMouseDrag and OnMouseUp calls on world
 * objects. Tick runs once registered and keeps one object in the shared state from press to
 * release. A press asks the blocker first, then Pick, which compares the nearest 3D and 2D hits
 * along the camera's ray. Later ticks message the remembered object without picking again, so it
 * keeps receiving drags when the pointer leaves it.
 */
#include "platform/engine/physics/world_pointer.h"

#include <limits>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/contacts.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/physics/physics3d.h"

namespace engine {

namespace {

struct PointerState {
    std::function<bool(Vector2)> blocker;
    Ref<GameObject> pressed;  // OnMouseDrag starts on the frame after the press
};

PointerState& S() {
    static PointerState s;
    return s;
}

void Send(GameObject* go, const char* what, void (Behaviour::*fn)()) {
    physics_detail::Deliver(physics_detail::Receivers(go, go), what,
                            [&](Behaviour& b) { (b.*fn)(); });
}

void Tick() {
    auto& s = S();
    if (Input::GetMouseButtonDown(0)) {
        s.pressed.reset();
        Vector2 at = Input::mousePosition();
        // The old press is already cleared, so a blocked press leaves nothing to drag or release.
        if (s.blocker && s.blocker(at)) return;
        if (GameObject* go = WorldPointer::Pick(at)) {
            // Stored before the message goes out, so pressedObject() already returns this object
            // inside OnMouseDown.
            s.pressed = go;
            Send(go, "OnMouseDown", &Behaviour::OnMouseDown);
        }
        return;
    }
    GameObject* go = s.pressed.get();
    if (!go) return;
    // The second test catches a release whose button-up frame was not seen here, such as a press
    // and release within one frame: OnMouseDown goes out now, OnMouseUp on the next tick.
    if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
        s.pressed.reset();
        Send(go, "OnMouseUp", &Behaviour::OnMouseUp);
        return;
    }
    Send(go, "OnMouseDrag", &Behaviour::OnMouseDrag);
}

}  // namespace

void WorldPointer::SetUiBlocker(std::function<bool(Vector2)> blocked) {
    S().blocker = std::move(blocked);
}

GameObject* WorldPointer::pressedObject() {
    return S().pressed.get();
}

GameObject* WorldPointer::Pick(Vector2 screen) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Ray ray = cam->ScreenPointToRay(screen);
    float reach = cam->farClipPlane - cam->nearClipPlane;
    GameObject* best = nullptr;
    // Infinity lets any 2D hit win when no 3D collider was hit; on equal distances the 3D hit
    // stays.
    float bestDistance = std::numeric_limits<float>::infinity();
    RaycastHit hit3;
    if (Physics::Raycast(ray, hit3, reach, cam->cullingMask)) {
        best = hit3.collider->gameObject();
        bestDistance = hit3.distance;
    }
    if (RaycastHit2D hit2 = Physics2D::GetRayIntersection(ray, reach, cam->cullingMask);
        hit2 && hit2.distance < bestDistance)
        best = hit2.collider->gameObject();
    return best;
}

void WorldPointer::EnsureRegistered() {
    // The flag makes repeated calls harmless; a second Tick would double every message.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // After the user-interface events of the frame (they run at order 0 of this phase).
    Engine::Get().AddSystem(EnginePhase::EarlyUpdate, Tick, 100, [] { S().pressed.reset(); });
}

}  // namespace engine
