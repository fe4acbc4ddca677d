// Taps on world objects: a press of the primary pointer that lands on a collider (2D or 3D,
// seen through Camera::main(), orthographic or perspective) calls OnMouseDown() on the
// behaviours of the collider's object, OnMouseDrag() on each later frame while the pointer is
// held, and OnMouseUp() on release (wherever the pointer is then). The nearest collider along
// the camera's ray wins; between 2D and 3D colliders too.
//
// The user-interface event system installs a blocker: a press over a user-interface element
// reaches no world object. The blocker is configuration and survives Engine::Reset.
#pragma once

#include <functional>

#include "platform/engine/math.h"

namespace engine {

class GameObject;

class WorldPointer {
public:
    // `blocked(screenPosition)` returns true when a user-interface element is under it.
    static void SetUiBlocker(std::function<bool(Vector2)> blocked);
    // The object the pointer went down on and is still held over (null when none).
    static GameObject* pressedObject();
    // The object a press at `screenPosition` would reach (no blocker applied).
    static GameObject* Pick(Vector2 screenPosition);

    // Hooks the pointer into the frame loop once; colliders call it when first attached.
    static void EnsureRegistered();
};

}  // namespace engine
