#include "platform/engine/ui/event_system.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/input_field.h"

namespace engine {

namespace {

template <class H>
H* AsHandler(Component* c, EventTriggerType type) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || b->destroyed() || !b->isActiveAndEnabled()) return nullptr;
    H* h = dynamic_cast<H*>(c);
    return h && h->HandlesEvent(type) ? h : nullptr;
}

// Runs `f` on every handler of type H on `go`; true if there was one.
template <class H, class F>
bool ForHandlers(GameObject* go, EventTriggerType type, F&& f) {
    bool any = false;
    auto components = go->components();  // a handler may add components
    for (auto& c : components)
        if (H* h = AsHandler<H>(c.get(), type)) {
            any = true;
            f(*h);
        }
    return any;
}

bool HasHandler(GameObject* go, EventTriggerType type) {
    for (auto& c : go->components()) {
        Component* p = c.get();
        switch (type) {
            case EventTriggerType::PointerEnter:
                if (AsHandler<IPointerEnterHandler>(p, type)) return true;
                break;
            case EventTriggerType::PointerExit:
                if (AsHandler<IPointerExitHandler>(p, type)) return true;
                break;
            case EventTriggerType::PointerDown:
                if (AsHandler<IPointerDownHandler>(p, type)) return true;
                break;
            case EventTriggerType::PointerUp:
                if (AsHandler<IPointerUpHandler>(p, type)) return true;
                break;
            case EventTriggerType::PointerClick:
                if (AsHandler<IPointerClickHandler>(p, type)) return true;
                break;
            case EventTriggerType::BeginDrag:
                if (AsHandler<IBeginDragHandler>(p, type)) return true;
                break;
            case EventTriggerType::Drag:
                if (AsHandler<IDragHandler>(p, type)) return true;
                break;
            case EventTriggerType::EndDrag:
                if (AsHandler<IEndDragHandler>(p, type)) return true;
                break;
            case EventTriggerType::InitializePotentialDrag:
                if (AsHandler<IInitializePotentialDragHandler>(p, type)) return true;
                break;
        }
    }
    return false;
}

bool IsLiveObject(GameObject* go) {
    return go && !go->destroyed() && Engine::Get().IsLive(go) && go->activeInHierarchy();
}

}  // namespace

void EventSystem::OnAttached() {
    ui_detail::EnsureSystems();
}

EventSystem* EventSystem::current() {
    for (EventSystem* es : GameObject::FindObjectsOfType<EventSystem>())
        if (es->isActiveAndEnabled()) return es;
    return nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    std::vector<RaycastResult> hits;
    for (Canvas* canvas : Canvas::AllLiveSorted()) {
        int depth = 0;
        std::vector<RaycastResult> inCanvas;
        canvas->ForEachGraphic([&](Graphic& g, const Canvas::GraphicContext& ctx) {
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

GameObject* EventSystem::FindHandler(GameObject* go, EventTriggerType type) {
    for (; go; go = go->parent())
        if (HasHandler(go, type)) return go;
    return nullptr;
}

bool EventSystem::Execute(GameObject* go, EventTriggerType type, PointerEventData& d) {
    if (!go) return false;
    switch (type) {
        case EventTriggerType::PointerEnter:
            return ForHandlers<IPointerEnterHandler>(go, type,
                                                     [&](auto& h) { h.OnPointerEnter(d); });
        case EventTriggerType::PointerExit:
            return ForHandlers<IPointerExitHandler>(go, type, [&](auto& h) { h.OnPointerExit(d); });
        case EventTriggerType::PointerDown:
            return ForHandlers<IPointerDownHandler>(go, type, [&](auto& h) { h.OnPointerDown(d); });
        case EventTriggerType::PointerUp:
            return ForHandlers<IPointerUpHandler>(go, type, [&](auto& h) { h.OnPointerUp(d); });
        case EventTriggerType::PointerClick:
            return ForHandlers<IPointerClickHandler>(go, type,
                                                     [&](auto& h) { h.OnPointerClick(d); });
        case EventTriggerType::BeginDrag:
            return ForHandlers<IBeginDragHandler>(go, type, [&](auto& h) { h.OnBeginDrag(d); });
        case EventTriggerType::Drag:
            return ForHandlers<IDragHandler>(go, type, [&](auto& h) { h.OnDrag(d); });
        case EventTriggerType::EndDrag:
            return ForHandlers<IEndDragHandler>(go, type, [&](auto& h) { h.OnEndDrag(d); });
        case EventTriggerType::InitializePotentialDrag:
            return ForHandlers<IInitializePotentialDragHandler>(
                go, type, [&](auto& h) { h.OnInitializePotentialDrag(d); });
    }
    return false;
}

void EventSystem::Process() {
    Vector2 pos = Input::mousePosition();
    PointerEventData& d = pointer_;
    d.delta = hasLastPosition_ ? pos - lastPosition_ : Vector2{};
    d.position = pos;
    lastPosition_ = pos;
    hasLastPosition_ = true;

    auto hits = RaycastAll(pos);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* hit = d.pointerCurrentRaycast.gameObject;

    ProcessHover(hit);
    if (Input::GetMouseButtonDown(0)) ProcessPress(hit);
    if (pressed_) ProcessDrag();
    if (Input::GetMouseButtonUp(0)) ProcessRelease(hit);
}

void EventSystem::ProcessHover(GameObject* hit) {
    GameObject* enter = hit ? FindHandler(hit, EventTriggerType::PointerEnter) : nullptr;
    GameObject* old = pointer_.pointerEnter.get();
    if (enter == old) return;
    if (old) Execute(old, EventTriggerType::PointerExit, pointer_);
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
    InputField::NotifyPress(hit);
    GameObject* press = hit ? FindHandler(hit, EventTriggerType::PointerDown) : nullptr;
    // An object that only takes clicks still owns the press, so its click can be matched.
    if (!press && hit) press = FindHandler(hit, EventTriggerType::PointerClick);
    d.pointerPress = press;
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
        if (Vector2::Distance(d.position, d.pressPosition) < dragThreshold) return;
        d.dragging = true;
        Execute(drag, EventTriggerType::BeginDrag, d);
        // A drag is never a tap. When another object took the press, it lets go now.
        d.eligibleForClick = false;
        if (GameObject* press = d.pointerPress.get(); press && press != drag) {
            Execute(press, EventTriggerType::PointerUp, d);
            d.pointerPress = nullptr;
        }
    }
    if (d.delta.sqrMagnitude() > 0) Execute(drag, EventTriggerType::Drag, d);
}

void EventSystem::ProcessRelease(GameObject* hit) {
    PointerEventData& d = pointer_;
    pressed_ = false;
    GameObject* press = d.pointerPress.get();
    if (press) Execute(press, EventTriggerType::PointerUp, d);
    GameObject* clickTarget = hit ? FindHandler(hit, EventTriggerType::PointerClick) : nullptr;
    if (press && d.eligibleForClick && clickTarget == press && IsLiveObject(press)) {
        ++d.clickCount;
        Execute(press, EventTriggerType::PointerClick, d);
    }
    if (d.dragging) {
        if (GameObject* drag = d.pointerDrag.get()) Execute(drag, EventTriggerType::EndDrag, d);
    }
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.rawPointerPress = nullptr;
}

}  // namespace engine
