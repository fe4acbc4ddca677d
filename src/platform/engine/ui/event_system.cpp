/*
 * Turns the mouse position and button 0 into pointer events on game objects. The canvas module
 * calls Process after layout; when the pointer moved or the button changed, it casts a ray and
 * then runs hover, press, drag and release in that order. These steps share pointer_, so each
 * reads what the earlier ones stored. Targets are found by climbing from the hit object to the
 * nearest one with a handler. A press fixes the click and drag targets until release, though a
 * starting drag may pass to an outer scroll area and cancels the click.
 */
#include "platform/engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/scroll_rect.h"

namespace engine {

namespace {

// A component counts only while active and enabled, and HandlesEvent lets one that implements the
// interface still decline a type.
template <class H>
H* AsHandler(Component* c, EventTriggerType type) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || b->destroyed() || !b->isActiveAndEnabled()) return nullptr;
    H* h = dynamic_cast<H*>(c);
    return h && h->HandlesEvent(type) ? h : nullptr;
}

// With a null `d` this only answers whether there is a handler; nothing is delivered.
template <class H, class F>
bool Call(Component* c, EventTriggerType type, PointerEventData* d, F&& f) {
    H* h = AsHandler<H>(c, type);
    if (h && d) f(*h, *d);
    return h != nullptr;
}

// Whether `c` handles `type`; with `d`, also delivers the event to it.
bool Deliver(Component* c, EventTriggerType type, PointerEventData* d) {
    using T = EventTriggerType;
    switch (type) {
        case T::PointerEnter:
            return Call<IPointerEnterHandler>(c, type, d,
                                              [](auto& h, auto& e) { h.OnPointerEnter(e); });
        case T::PointerExit:
            return Call<IPointerExitHandler>(c, type, d,
                                             [](auto& h, auto& e) { h.OnPointerExit(e); });
        case T::PointerDown:
            return Call<IPointerDownHandler>(c, type, d,
                                             [](auto& h, auto& e) { h.OnPointerDown(e); });
        case T::PointerUp:
            return Call<IPointerUpHandler>(c, type, d, [](auto& h, auto& e) { h.OnPointerUp(e); });
        case T::PointerClick:
            return Call<IPointerClickHandler>(c, type, d,
                                              [](auto& h, auto& e) { h.OnPointerClick(e); });
        case T::BeginDrag:
            return Call<IBeginDragHandler>(c, type, d, [](auto& h, auto& e) { h.OnBeginDrag(e); });
        case T::Drag:
            return Call<IDragHandler>(c, type, d, [](auto& h, auto& e) { h.OnDrag(e); });
        case T::EndDrag:
            return Call<IEndDragHandler>(c, type, d, [](auto& h, auto& e) { h.OnEndDrag(e); });
        case T::InitializePotentialDrag:
            return Call<IInitializePotentialDragHandler>(
                c, type, d, [](auto& h, auto& e) { h.OnInitializePotentialDrag(e); });
    }
    return false;
}

bool HasHandler(GameObject* go, EventTriggerType type) {
    for (auto& c : go->components())
        if (Deliver(c.get(), type, nullptr)) return true;
    return false;
}

// Handlers can destroy or deactivate objects in the middle of a press, so stored targets are
// checked again before use.
bool IsLiveObject(GameObject* go) {
    return go && !go->destroyed() && Engine::Get().IsLive(go) && go->activeInHierarchy();
}

}  // namespace

void EventSystem::OnAttached() {
    // An event system may be attached before any canvas; repeated calls do nothing.
    ui_detail::EnsureSystems();
}

EventSystem* EventSystem::current() {
    // Asked every frame: the scene is searched only when the one found last is gone or off.
    static Ref<EventSystem> found;
    if (found && found->isActiveAndEnabled()) return found.get();
    found = nullptr;
    for (EventSystem* es : GameObject::FindObjectsOfType<EventSystem>())
        if (es->isActiveAndEnabled()) return (found = es).get();
    return nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    std::vector<RaycastResult> hits;
    for (Canvas* canvas : Canvas::AllLiveSorted()) {
        int depth = 0;
        std::vector<RaycastResult> inCanvas;
        canvas->ForEachGraphic([&](Graphic& g, const Canvas::GraphicContext& ctx) {
            // Counted before the filters, so the depth is the graphic's place in the drawing order
            // even when earlier graphics take no hits.
            int d = depth++;
            if (!g.raycastTarget || !ctx.blocksRaycasts) return;
            if (ctx.clipped && !ctx.clip.Contains(p)) return;
            if (!g.ContainsScreenPoint(p)) return;
            inCanvas.push_back({g.gameObject(), &g, canvas, canvas->sortingOrder, d, p});
        });
        hits.insert(hits.end(), inCanvas.begin(), inCanvas.end());
    }
    // Canvases came bottom-most first and graphics in drawing order: the last is on top.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// The search starts at `go` itself, then climbs.
GameObject* EventSystem::FindHandler(GameObject* go, EventTriggerType type) {
    for (; go; go = go->parent())
        if (HasHandler(go, type)) return go;
    return nullptr;
}

GameObject* EventSystem::DragTaker(GameObject* drag, Vector2 moved) {
    // The larger component decides, and a tie counts as horizontal. A move of (30, 5) on a
    // vertical-only list goes on to the next drag handler above it, such as a horizontal pager.
    const bool alongX = std::abs(moved.x) >= std::abs(moved.y);
    while (drag) {
        const ScrollRect* scroll = drag->GetComponent<ScrollRect>();
        // A drag handler without a ScrollRect keeps the drag whatever its direction.
        if (!scroll || (alongX ? scroll->horizontal : scroll->vertical)) return drag;
        GameObject* outer =
            drag->parent() ? FindHandler(drag->parent(), EventTriggerType::Drag) : nullptr;
        // With nobody further out to take it, the scroll area keeps the drag even along an axis it
        // does not scroll.
        if (!outer) return drag;
        drag = outer;
    }
    return drag;
}

bool EventSystem::Execute(GameObject* go, EventTriggerType type, PointerEventData& d) {
    if (!go) return false;
    bool any = false;
    auto components = go->components();  // a handler may add components
    // Deliver stands left of the ||, so each component gets the event; the other way round,
    // delivery would stop after the first handler.
    for (auto& c : components) any = Deliver(c.get(), type, &d) || any;
    return any;
}

void EventSystem::Process() {
    Vector2 pos = Input::mousePosition();
    PointerEventData& d = pointer_;
    d.delta = hasLastPosition_ ? pos - lastPosition_ : Vector2{};
    d.position = pos;
    // The first call counts as a move, so hover is settled even if the pointer never stirs.
    const bool moved = !hasLastPosition_ || d.delta.sqrMagnitude() > 0;
    lastPosition_ = pos;
    hasLastPosition_ = true;

    const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    if (!moved && !down && !up) {
        // The pointer did nothing: no ray is cast, what it was over stays as it was.
        if (pressed_) ProcessDrag();
        // As a result, an object that slides under a resting pointer gets no enter event until the
        // pointer moves or the button changes.
        return;
    }
    ++hitTests_;
    auto hits = RaycastAll(pos);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* hit = d.pointerCurrentRaycast.gameObject;

    ProcessHover(hit);
    // Press and release are tested separately, so a tap that begins and ends within one frame
    // still gives a click.
    if (down) ProcessPress(hit);
    if (pressed_) ProcessDrag();
    if (up) ProcessRelease(hit);
}

void EventSystem::ProcessHover(GameObject* hit) {
    GameObject* enter = hit ? FindHandler(hit, EventTriggerType::PointerEnter) : nullptr;
    GameObject* old = pointer_.pointerEnter.get();
    // Compares handlers, not hit graphics: moving from a button's label to its background raises
    // no exit and enter.
    if (enter == old) return;
    if (old) Execute(old, EventTriggerType::PointerExit, pointer_);
    // Changed between the two events, so the exit handler still sees the old object here and the
    // enter handler the new one.
    pointer_.pointerEnter = enter;
    if (enter) Execute(enter, EventTriggerType::PointerEnter, pointer_);
}

void EventSystem::ProcessPress(GameObject* hit) {
    PointerEventData& d = pointer_;
    pressed_ = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.dragging = false;
    d.eligibleForClick = true;
    d.rawPointerPress = hit;
    // Also called with null when the press lands on nothing.
    InputField::NotifyPress(hit);
    GameObject* press = hit ? FindHandler(hit, EventTriggerType::PointerDown) : nullptr;
    // An object that only takes clicks still owns the press, so its click can be matched.
    if (!press && hit) press = FindHandler(hit, EventTriggerType::PointerClick);
    d.pointerPress = press;
    // Looked up apart from the press, so a button in a scroll area can own the press while the
    // scroll area owns the drag.
    d.pointerDrag = hit ? FindHandler(hit, EventTriggerType::Drag) : nullptr;
    if (press) Execute(press, EventTriggerType::PointerDown, d);
    if (GameObject* drag = d.pointerDrag.get())
        Execute(drag, EventTriggerType::InitializePotentialDrag, d);
}

void EventSystem::ProcessDrag() {
    PointerEventData& d = pointer_;
    GameObject* drag = d.pointerDrag.get();
    if (!drag || !IsLiveObject(drag)) return;
    if (!d.dragging) {
        // Measured from the press position, not per frame, so slow moves add up. With a threshold
        // of 10, an offset of (6, 8) is exactly 10 and starts the drag.
        if (Vector2::Distance(d.position, d.pressPosition) < dragThreshold) return;
        d.dragging = true;
        drag = DragTaker(drag, d.position - d.pressPosition);
        // Stored before BeginDrag, so later Drag and EndDrag events go to the same object.
        d.pointerDrag = drag;
        Execute(drag, EventTriggerType::BeginDrag, d);
        // A drag is never a tap. When another object took the press, it lets go now.
        d.eligibleForClick = false;
        if (GameObject* press = d.pointerPress.get(); press && press != drag) {
            Execute(press, EventTriggerType::PointerUp, d);
            // Cleared so that the release does not send a second PointerUp. An object that owns
            // both press and drag keeps its press until then.
            d.pointerPress = nullptr;
        }
    }
    // The frame that starts a drag also sends its first Drag, right after BeginDrag.
    if (d.delta.sqrMagnitude() > 0) Execute(drag, EventTriggerType::Drag, d);
}

void EventSystem::ProcessRelease(GameObject* hit) {
    PointerEventData& d = pointer_;
    pressed_ = false;
    GameObject* press = d.pointerPress.get();
    // The press owner gets PointerUp wherever the pointer is released, so it can leave its pressed
    // state.
    if (press) Execute(press, EventTriggerType::PointerUp, d);
    GameObject* clickTarget = hit ? FindHandler(hit, EventTriggerType::PointerClick) : nullptr;
    // A click needs the release to resolve to the same object as the press; sliding off a button
    // before letting go cancels it. PointerUp ran just before, so the object must also still be
    // live.
    if (press && d.eligibleForClick && clickTarget == press && IsLiveObject(press)) {
        ++d.clickCount;
        Execute(press, EventTriggerType::PointerClick, d);
    }
    if (d.dragging) {
        if (GameObject* drag = d.pointerDrag.get()) Execute(drag, EventTriggerType::EndDrag, d);
    }
    // Cleared only after the events above, whose handlers can still read the press and drag state.
    // pointerEnter is kept, since hover outlasts the release.
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.rawPointerPress = nullptr;
}

}  // namespace engine
