// Input: the primary pointer (mouse or first touch), keys standing in for device buttons,
// and device sensors (acceleration in units of gravity, vibration).
//
// Front ends and the automation driver feed events with the Queue* calls from the main
// thread; the engine applies them at the start of each frame. A press and its release are
// seen in two different frames even when they were queued together, so that a behaviour
// polling GetMouseButtonDown never misses a tap. Screen coordinates: pixels, origin at the
// bottom-left, y up.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static Vector2 mousePosition();
    // Button 0 is the primary pointer; other buttons are never pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount();
    static Touch GetTouch(int index);
    static bool touchSupported() { return true; }

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static Vector3 acceleration();

    // Feeding (main thread).
    static void QueuePointerMove(Vector2 position);
    static void QueuePointerDown(Vector2 position);
    static void QueuePointerUp(Vector2 position);
    static void QueueKey(KeyCode key, bool down);
    static void SetAcceleration(Vector3 gravityUnits);

    // Engine: applies queued events at the start of a frame.
    static void BeginFrame();
    static void Reset();
    // True when events are waiting (drivers wait for them to be consumed).
    static bool hasQueuedEvents();
};

// Device vibration. On this platform it is recorded (and logged) so tests can see it.
class Handheld {
public:
    static void Vibrate();
    static int vibrationCount();
    static void Reset();
};

}  // namespace engine
