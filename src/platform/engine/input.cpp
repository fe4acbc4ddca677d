/*
 * Turns a queue of pointer and key events into state that stays stable for a whole frame. The
 * Queue calls only append; BeginFrame clears the previous frame's edges, then applies events in
 * order, and the polling methods read the result. All of it shares one InputState without a lock,
 * so feeding and polling belong on the same thread. Acceleration bypasses the queue and takes
 * effect at once.
 */
#include "platform/engine/input.h"

#include <deque>
#include <set>

#include "platform/engine/log.h"

namespace engine {

namespace {

// The Queue calls fill this by position, so the order of the fields matters.
struct PointerEvent {
    enum Kind { Move, Down, Up, Key } kind;
    Vector2 position;
    KeyCode key = KeyCode::None;
    bool keyDown = false;
};

struct InputState {
    std::deque<PointerEvent> queue;
    Vector2 position;
    Vector2 lastFramePosition;
    bool pressed = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    std::set<KeyCode> held, downKeys, upKeys;
    Vector3 acceleration{0, 0, -1};  // lying flat, screen up
    int vibrations = 0;
};

InputState& S() {
    static InputState s;
    return s;
}

}  // namespace

Vector2 Input::mousePosition() {
    return S().position;
}
bool Input::GetMouseButtonDown(int b) {
    return b == 0 && S().downThisFrame;
}
// Still true in the release frame, when pressed is already false. touchCount does the same, so
// that GetTouch can report Ended.
bool Input::GetMouseButton(int b) {
    return b == 0 && (S().pressed || S().upThisFrame);
}
bool Input::GetMouseButtonUp(int b) {
    return b == 0 && S().upThisFrame;
}

int Input::touchCount() {
    return S().pressed || S().upThisFrame ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    Touch t;
    if (index != 0 || touchCount() == 0) return t;
    t.position = S().position;
    t.deltaPosition = S().position - S().lastFramePosition;
    // A press or release outranks movement: a touch that lands and moves in the same frame reports
    // Began, with the movement in deltaPosition.
    if (S().downThisFrame)
        t.phase = TouchPhase::Began;
    else if (S().upThisFrame)
        t.phase = TouchPhase::Ended;
    else if (t.deltaPosition.sqrMagnitude() > 0)
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
    return t;
}

bool Input::GetKeyDown(KeyCode k) {
    return S().downKeys.count(k) > 0;
}
bool Input::GetKey(KeyCode k) {
    return S().held.count(k) > 0;
}
bool Input::GetKeyUp(KeyCode k) {
    return S().upKeys.count(k) > 0;
}
Vector3 Input::acceleration() {
    return S().acceleration;
}

void Input::QueuePointerMove(Vector2 p) {
    S().queue.push_back({PointerEvent::Move, p});
}
void Input::QueuePointerDown(Vector2 p) {
    S().queue.push_back({PointerEvent::Down, p});
}
void Input::QueuePointerUp(Vector2 p) {
    S().queue.push_back({PointerEvent::Up, p});
}
void Input::QueueKey(KeyCode k, bool down) {
    S().queue.push_back({PointerEvent::Key, {}, k, down});
}
void Input::SetAcceleration(Vector3 g) {
    S().acceleration = g;
}

void Input::BeginFrame() {
    InputState& s = S();
    // Saved before any event is applied, so the delta covers all moves of this frame.
    s.lastFramePosition = s.position;
    s.downThisFrame = s.upThisFrame = false;
    s.downKeys.clear();
    s.upKeys.clear();
    // Apply moves freely, but at most one press or release per frame.
    bool edge = false;
    while (!s.queue.empty()) {
        PointerEvent e = s.queue.front();
        // Stops without popping, so this event and those behind it keep their order for the next
        // frame. With Move, Down, Up, Down queued, the first frame takes Move and Down, the second
        // Up, the third the last Down.
        if ((e.kind == PointerEvent::Down || e.kind == PointerEvent::Up) && edge) break;
        s.queue.pop_front();
        switch (e.kind) {
            case PointerEvent::Move:
                s.position = e.position;
                break;
            case PointerEvent::Down:
                s.position = e.position;
                // A repeated Down only moves the pointer and does not use up the frame's one edge;
                // an Up without a press behaves likewise.
                if (!s.pressed) {
                    s.pressed = true;
                    s.downThisFrame = true;
                    edge = true;
                }
                break;
            case PointerEvent::Up:
                s.position = e.position;
                if (s.pressed) {
                    s.pressed = false;
                    s.upThisFrame = true;
                    edge = true;
                }
                break;
            case PointerEvent::Key:
                // The check against held drops key repeats, so a key held down reports GetKeyDown
                // once.
                if (e.keyDown && !s.held.count(e.key)) {
                    s.held.insert(e.key);
                    s.downKeys.insert(e.key);
                } else if (!e.keyDown && s.held.count(e.key)) {
                    s.held.erase(e.key);
                    s.upKeys.insert(e.key);
                }
                break;
        }
    }
}

// Drops queued events and held keys but carries the vibration count over; Handheld::Reset clears
// that.
void Input::Reset() {
    int v = S().vibrations;
    S() = InputState{};
    S().vibrations = v;
}

bool Input::hasQueuedEvents() {
    return !S().queue.empty();
}

void Handheld::Vibrate() {
    ++S().vibrations;
    Debug::Log("device vibrates");
}
int Handheld::vibrationCount() {
    return S().vibrations;
}
void Handheld::Reset() {
    S().vibrations = 0;
}

}  // namespace engine
