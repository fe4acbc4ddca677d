/*
 * Lays out the usable canvases and feeds them to the DrawRegistry each frame through two engine
 * systems. The early one refreshes the layouts and then lets the current EventSystem process
 * input, so hit tests see this frame's rectangles. The render one lays out again, picking up what
 * handlers changed since, and syncs one producer per canvas. Drawing and hit testing both go
 * through Walk, which hands alpha, raycast blocking and clip down the tree, so both see the same
 * graphics in the same order. The canvas list and the producers share one static state, which the
 * reset callback empties.
 */
#include "platform/engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/scroll_rect.h"

namespace engine {

namespace {

// One DrawRegistry entry: `id` is needed to remove it, and `layer` is kept to notice a changed
// sortingOrder.
struct Producer {
    Ref<Canvas> canvas;
    int id = 0;
    int layer = 0;
};

struct UiState {
    // OnReset leaves this set, so a reset does not lead to the systems being added twice.
    bool systemsAdded = false;
    std::vector<Ref<Canvas>> canvases;  // every attached canvas, live or not
    // Keyed by the canvas's instance ID.
    std::map<int64_t, Producer> producers;
};

UiState& U() {
    static UiState s;
    return s;
}

// The entries leave the registry before the map is cleared, because the map holds the only ids
// they can be removed by.
void ForgetProducers() {
    for (auto& [id, p] : U().producers) DrawRegistry::Remove(p.id);
    U().producers.clear();
}

void CompactCanvases() {
    std::erase_if(U().canvases, [](const Ref<Canvas>& c) { return !c; });
}

// Keeps one producer per live canvas, at the layer of its current sortingOrder.
void SyncProducers() {
    CompactCanvases();
    // Unchanged producers move from the old map to `next`; whatever stays behind belongs to a
    // canvas that is gone, off or on another layer. A canvas going from sortingOrder 5 to 7 leaves
    // its layer 1005 entry behind and gets a new one at 1007.
    std::map<int64_t, Producer> next;
    for (Canvas* c : Canvas::AllLiveSorted()) {
        int layer = DrawRegistry::kScreenLayer + c->sortingOrder;
        auto it = U().producers.find(c->GetInstanceID());
        if (it != U().producers.end() && it->second.layer == layer && it->second.canvas) {
            next.emplace(it->first, it->second);
            U().producers.erase(it);
            continue;
        }
        // The callback holds a Ref, not a raw pointer, since the canvas can go before the next
        // sync removes its producer.
        Ref<Canvas> ref(c);
        int id = DrawRegistry::Add(layer, [ref](DrawList& out) {
            if (Canvas* live = ref.get()) live->Draw(out);
        });
        next.emplace(c->GetInstanceID(), Producer{ref, id, layer});
    }
    // Must come before the assignment, which would overwrite the leftover ids while their entries
    // were still registered.
    ForgetProducers();
    U().producers = std::move(next);
}

void LayoutAll() {
    for (Canvas* c : Canvas::AllLiveSorted()) c->RefreshLayout();
}

void EarlyUpdate() {
    CompactCanvases();
    auto canvases = Canvas::AllLiveSorted();
    if (canvases.empty()) return;
    for (Canvas* c : canvases) c->RefreshLayout();
    EventSystem* es = EventSystem::current();
    // A scene with a canvas but no active event system gets one here, so its widgets still receive
    // input.
    if (!es) es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    es->Process();
}

void Render() {
    LayoutAll();
    SyncProducers();
}

void OnReset() {
    ForgetProducers();
    U().canvases.clear();
}

// Accepts null. Disabled and inactive canvases stay in the list and are filtered here at each use,
// so switching one on or off needs no bookkeeping.
bool Usable(const Behaviour* b) {
    return b && !b->destroyed() && b->enabled() && b->gameObject() &&
           Engine::Get().IsLive(b->gameObject()) && b->gameObject()->activeInHierarchy();
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Disjoint rectangles give size 0, not a negative one: spans 0..100 and 150..200 give x1 - x0
    // = -50, taken as 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The object's live components that play `role` in the screen walk, without type tests.
template <class T, class F>
void ForEachWithRole(const GameObject* go, uint16_t role, F&& fn) {
    // The cast is unchecked, so a class may report a role bit only if it derives from the T used
    // with that bit.
    for (const auto& c : go->components())
        if ((c->uiRole() & role) && !c->destroyed()) fn(static_cast<T*>(c.get()));
}

bool ClipsChildren(const GameObject* go) {
    bool clips = false;
    ForEachWithRole<Behaviour>(go, Component::kUiMask | Component::kUiRectMask,
                               [&](Behaviour* b) { clips = clips || b->enabled(); });
    // A scroll area clips to its viewport, or to itself when it has none.
    ForEachWithRole<ScrollRect>(go, Component::kUiScrollRect, [&](ScrollRect* s) {
        clips = clips || (s->enabled() && !s->viewport);
    });
    // Only the direct parent is asked, so a viewport is recognised here as an immediate child of
    // its scroll area.
    if (const GameObject* p = go->parent())
        ForEachWithRole<ScrollRect>(p, Component::kUiScrollRect, [&](ScrollRect* s) {
            clips = clips || (s->enabled() && s->viewport && s->viewport->gameObject() == go);
        });
    return clips;
}

// `ctx` is passed by value, so what an object changes reaches its own subtree and not its
// siblings. An object's graphics come before its children, which therefore draw on top.
void Walk(const GameObject* go, Canvas::GraphicContext ctx, bool isRoot,
          const std::function<void(Graphic&, const Canvas::GraphicContext&)>& fn) {
    if (!go->activeInHierarchy()) return;
    bool nestedCanvas = false, hideOwn = false;
    for (const auto& c : go->components()) {
        const uint16_t role = c->uiRole();
        if (!role || c->destroyed()) continue;
        if (role & Component::kUiCanvas) nestedCanvas = !isRoot;  // drawn by its own producer
        if (role & Component::kUiCanvasGroup) {
            auto* g = static_cast<CanvasGroup*>(c.get());
            if (!g->enabled()) continue;
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner one ignores
            // its parents.
            ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
            // Once blocking is off it stays off further down, until a group that ignores its
            // parents turns it on again.
            if (!g->blocksRaycasts)
                ctx.blocksRaycasts = false;
            else if (g->ignoreParentGroups)
                ctx.blocksRaycasts = true;
        }
        if (role & Component::kUiMask) {
            auto* m = static_cast<Mask*>(c.get());
            hideOwn = hideOwn || (m->enabled() && !m->showMaskGraphic);
        }
    }
    if (nestedCanvas) return;
    if (!hideOwn)
        ForEachWithRole<Graphic>(go, Component::kUiGraphic, [&](Graphic* g) {
            if (g->enabled()) fn(*g, ctx);
        });
    // The clip is narrowed only after the object's own graphics were visited, so they are cut by
    // the ancestors' clip alone.
    if (ClipsChildren(go)) {
        auto* rt = go->rectTransform();
        if (!rt) return;
        Rect r = rt->WorldRect();
        ctx.clip = ctx.clipped ? Intersect(ctx.clip, r) : r;
        ctx.clipped = true;
        // Nothing below an empty clip can be seen or hit.
        if (ctx.clip.width <= 0 || ctx.clip.height <= 0) return;
    }
    for (auto& child : go->children()) Walk(child.get(), ctx, false, fn);
}

}  // namespace

namespace ui_detail {

void EnsureSystems() {
    if (U().systemsAdded) return;
    U().systemsAdded = true;
    Engine::Get().AddSystem(EnginePhase::EarlyUpdate, EarlyUpdate, 100, OnReset);
    Engine::Get().AddSystem(EnginePhase::Render, Render, -1000);
}

bool GroupsAllowInteraction(const GameObject* go) {
    // Climbs from the object itself; the first enabled group that forbids interaction, or that
    // ignores its parents, settles the answer. An interactable group with ignoreParentGroups thus
    // stays usable inside a disabled outer group.
    for (const GameObject* g = go; g; g = g->parent()) {
        for (const auto& c : g->components()) {
            if (!(c->uiRole() & Component::kUiCanvasGroup) || c->destroyed()) continue;
            auto* cg = static_cast<CanvasGroup*>(c.get());
            if (!cg->enabled()) continue;
            if (!cg->interactable) return false;
            if (cg->ignoreParentGroups) return true;
        }
    }
    return true;
}

bool ClipsSubtree(const GameObject* go) {
    return ClipsChildren(go);
}

}  // namespace ui_detail

// ---- Canvas ----

void Canvas::OnAttached() {
    ui_detail::EnsureSystems();
    U().canvases.emplace_back(this);
}

RectTransform* Canvas::rectTransform() const {
    return gameObject() ? gameObject()->rectTransform() : nullptr;
}

bool Canvas::isRootCanvas() const {
    auto* go = gameObject();
    // A parent without a RectTransform does not count, so a canvas under a plain object is still
    // sized to the screen.
    return go && !(go->parent() && go->parent()->rectTransform());
}

float Canvas::scaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    return scaler->ComputeScale(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

namespace {
// The object's first live canvas, found by its role bit rather than a type test per component.
Canvas* OwnCanvas(const GameObject* go) {
    // Only destroyed canvases are skipped; a disabled one still answers for its subtree.
    for (const auto& c : go->components())
        if ((c->uiRole() & Component::kUiCanvas) && !c->destroyed())
            return static_cast<Canvas*>(c.get());
    return nullptr;
}
}  // namespace

// The nearest canvas with an explicit direction wins. With none, or for a null object, the answer
// is right to left.
bool IsRightToLeft(const GameObject* go) {
    for (; go; go = go->parent())
        if (Canvas* c = OwnCanvas(go); c && c->layoutDirection != LayoutDirection::Inherit)
            return c->layoutDirection == LayoutDirection::RightToLeft;
    return true;
}

Canvas* Canvas::Of(const GameObject* go) {
    for (; go; go = go->parent())
        if (Canvas* c = OwnCanvas(go)) return c;
    return nullptr;
}

void Canvas::RefreshLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (isRootCanvas()) {
        float s = scaleFactor();
        Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        rt->hasRootSize = true;
        // Size times scale covers the screen: at 960x540 with a factor of 0.5 the canvas is
        // 1920x1080 units. The root's pose is rewritten on each refresh, so values set by hand do
        // not last.
        rt->rootSize = screen / s;
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = screen * 0.5f;
        rt->SetLocalScale({s, s, 1});
        rt->SetLocalRotation(Quaternion::identity());
    }
    // Runs after the root is sized, because the children are resolved against that size. A nested
    // canvas gets this step only.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    laidOutFrame_ = Time::frameCount();
}

void Canvas::ForEachGraphic(const std::function<void(Graphic&, const GraphicContext&)>& fn) const {
    // Starts from a fresh context, so a nested canvas takes no alpha, clip or raycast blocking
    // from the objects above it.
    if (gameObject()) Walk(gameObject(), GraphicContext{}, true, fn);
}

void Canvas::Draw(DrawList& out) {
    if (!Usable(this)) return;
    // The frame has laid the canvas out already unless the list is collected outside it.
    if (laidOutFrame_ != Time::frameCount()) RefreshLayout();
    ForEachGraphic([&](Graphic& g, const GraphicContext& ctx) {
        // Only drawing skips invisible graphics; the raycast does not look at alpha.
        if (ctx.alpha <= 0) return;
        const size_t first = out.size();
        g.Populate(out, ctx.alpha, ctx.clipped ? ctx.clip : Rect{});
        if (g.ambientMotion) out.MarkAmbientFrom(first);
    });
}

std::vector<Canvas*> Canvas::AllLiveSorted() {
    std::vector<Canvas*> out;
    for (auto& ref : U().canvases)
        if (Canvas* c = ref.get(); Usable(c)) out.push_back(c);
    // The sort is stable, so canvases with equal sortingOrder keep the order they were attached
    // in, the later one on top.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// ---- CanvasScaler ----

float CanvasScaler::ComputeScale(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms treats doubling and halving evenly: twice the reference width and half
    // its height give 1 at a match of 0.5, where a linear blend would give 1.25.
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine
