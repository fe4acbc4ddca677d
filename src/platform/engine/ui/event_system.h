// Pointer events for user-interface objects.
//
// Each frame (EarlyUpdate, after Input has applied its queue) the EventSystem hit-tests the
// primary pointer against the raycast-target graphics of every canvas and delivers, to the
// nearest object at or above the hit that handles each event: enter/exit, down, up, click
// (only when press and release land on the same handler), and begin-drag/drag/end-drag once
// the pointer has moved dragThreshold pixels from the press. A behaviour takes part by also
// deriving from the handler interfaces below.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace engine {

class Graphic;
class Canvas;

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
    InitializePotentialDrag
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // drawing index inside its canvas; higher is on top
    Vector2 screenPosition;
};

struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    int button = 0;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerEnter;     // handler object under the pointer
    Ref<GameObject> pointerPress;     // object that took the press
    Ref<GameObject> rawPointerPress;  // object hit at the press
    Ref<GameObject> pointerDrag;      // object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
    // A handler may decline events it has no use for at the moment (an EventTrigger without
    // entries for a kind lets that kind bubble on to its parents).
    virtual bool HandlesEvent(EventTriggerType) const { return true; }
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// Told at the press that a drag may follow (a scroll area stops gliding here).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class EventSystem : public Behaviour {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& o) : Behaviour(o), dragThreshold(o.dragThreshold) {}

    // Pixels the pointer must travel from the press before a drag begins.
    float dragThreshold = 10;

    // The scene's live event system, or nullptr.
    static EventSystem* current();
    // Every raycast-target graphic under `screenPosition`, top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // The top-most hit object, or nullptr.
    static GameObject* RaycastTop(Vector2 screenPosition);

    bool IsPointerOverGameObject() const { return static_cast<bool>(pointer_.pointerEnter); }
    const PointerEventData& pointer() const { return pointer_; }

    // Reads Input and delivers this frame's events (the frame calls it). The screen is
    // hit-tested only on a frame where the pointer moved, went down or came up.
    void Process();
    uint64_t hitTests() const { return hitTests_; }

    // The nearest object at or above `go` with an active handler of the kind, or nullptr.
    static GameObject* FindHandler(GameObject* go, EventTriggerType type);
    // Calls the handlers of `type` on every enabled component of `go`; true if any ran.
    static bool Execute(GameObject* go, EventTriggerType type, PointerEventData& data);
    // Who takes a drag that began on `drag` and has moved by `moved` so far: a scroll area
    // that does not scroll along the drag's main axis hands it to the nearest drag handler
    // above it (a row of items inside a vertical pager lets the pager take a vertical drag).
    static GameObject* DragTaker(GameObject* drag, Vector2 moved);

protected:
    void OnAttached() override;

private:
    void ProcessPress(GameObject* hit);
    void ProcessRelease(GameObject* hit);
    void ProcessDrag();
    void ProcessHover(GameObject* hit);

    PointerEventData pointer_;
    bool pressed_ = false;
    bool hasLastPosition_ = false;
    uint64_t hitTests_ = 0;
    Vector2 lastPosition_;
};

// Routes pointer events of its object to per-kind listener lists, for objects that need an
// event without a behaviour of their own.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    EventTrigger() = default;
    EventTrigger(const EventTrigger&) = default;

    Event<PointerEventData&>& Entry(EventTriggerType type) {
        return entries_[static_cast<size_t>(type)];
    }
    int AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
        return Entry(type).AddListener(std::move(fn));
    }

    bool HandlesEvent(EventTriggerType type) const override {
        return entries_[static_cast<size_t>(type)].listenerCount() > 0;
    }
    void OnPointerEnter(PointerEventData& d) override {
        Entry(EventTriggerType::PointerEnter).Invoke(d);
    }
    void OnPointerExit(PointerEventData& d) override {
        Entry(EventTriggerType::PointerExit).Invoke(d);
    }
    void OnPointerDown(PointerEventData& d) override {
        Entry(EventTriggerType::PointerDown).Invoke(d);
    }
    void OnPointerUp(PointerEventData& d) override { Entry(EventTriggerType::PointerUp).Invoke(d); }
    void OnPointerClick(PointerEventData& d) override {
        Entry(EventTriggerType::PointerClick).Invoke(d);
    }
    void OnBeginDrag(PointerEventData& d) override { Entry(EventTriggerType::BeginDrag).Invoke(d); }
    void OnDrag(PointerEventData& d) override { Entry(EventTriggerType::Drag).Invoke(d); }
    void OnEndDrag(PointerEventData& d) override { Entry(EventTriggerType::EndDrag).Invoke(d); }

private:
    std::array<Event<PointerEventData&>, 9> entries_;
};

}  // namespace engine
