/*
 * Runs the frame loop, the lifecycle hooks of behaviours, their routines, and the cloning and
 * destruction of objects. ActivateTree wakes behaviours and enters them in behaviours_ and
 * pendingStart_, from where Tick starts and updates them. Hooks can create or destroy objects in
 * the middle of a pass, so passes walk by index or over copies, destroyed behaviours leave null
 * slots, and detached objects wait in graveyard_ until the frame ends. Routines are polled at
 * three points of Tick, according to what they wait for.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/async_operation.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
// Runs one lifecycle call; a throwing behaviour is logged and the frame goes on.
template <class F>
void Guarded(Behaviour* b, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(what) + " of " +
                        (b->gameObject() ? b->gameObject()->name() : "?") + " failed: " + e.what());
    }
}

// Tests destroyed() just before each call, so a behaviour that an earlier hook destroyed is
// skipped although it is still in the copy.
template <class F>
void ForEachBehaviour(GameObject* go, F&& f) {
    // Copy: a hook may add or remove components.
    auto comps = go->components();
    for (auto& c : comps)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->destroyed()) f(b);
}
}  // namespace

Engine& Engine::Get() {
    static Engine* engine = new Engine();  // never destroyed: no teardown order at exit
    return *engine;
}

bool Engine::IsLive(const GameObject* go) const {
    return go && !go->destroyed() && go->scene() && go->scene()->isLoaded();
}

// ---- lifecycle ----

void Engine::CallEnable(Behaviour* b) {
    if (b->enableCalled_) return;
    // Set before the hook runs, so a nested activation from inside OnEnable does not call it
    // again. The flag also pairs the hooks: OnDisable runs only after an OnEnable.
    b->enableCalled_ = true;
    Guarded(b, "OnEnable", [&] { b->OnEnable(); });
}

void Engine::CallDisable(Behaviour* b) {
    if (!b->enableCalled_) return;
    b->enableCalled_ = false;
    Guarded(b, "OnDisable", [&] { b->OnDisable(); });
}

void Engine::OnComponentAttached(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    GameObject* go = c->gameObject();
    if (!IsLive(go) || !go->activeInHierarchy()) return;
    // Walking the whole tree again does no harm: behaviours already awake skip Awake, and
    // CallEnable ignores those already enabled.
    ActivateTree(go);
}

void Engine::ActivateTree(GameObject* root) {
    if (!IsLive(root)) return;
    // The tree is listed before any hook runs, because a hook may change the hierarchy. Each
    // object is then checked again, as an earlier hook may have destroyed or deactivated it.
    std::vector<GameObject*> order;
    root->ForEachInTree([&](GameObject* g) { order.push_back(g); }, false);
    for (GameObject* go : order) {
        if (go->destroyed() || !go->activeInHierarchy()) continue;
        ForEachBehaviour(go, [&](Behaviour* b) {
            if (!b->awoken_) {
                // The flag and both lists are set before Awake, so an Awake that activates this
                // tree again cannot register the behaviour twice. Awake runs even when enabled_ is
                // false; only OnEnable depends on it. One behaviour gets Awake and OnEnable back
                // to back, before the next one wakes.
                b->awoken_ = true;
                b->registered_ = true;
                b->registryIndex_ = behaviours_.size();
                behaviours_.push_back(b);
                pendingStart_.push_back(b);
                Guarded(b, "Awake", [&] { b->Awake(); });
            }
            if (b->enabled_ && !b->destroyed() && go->activeInHierarchy()) CallEnable(b);
        });
    }
}

void Engine::OnActiveChanged(GameObject* root) {
    if (!IsLive(root)) return;
    if (root->activeInHierarchy()) {
        ActivateTree(root);
        return;
    }
    std::vector<GameObject*> order;
    root->ForEachInTree([&](GameObject* g) { order.push_back(g); }, true);
    for (GameObject* go : order)
        ForEachBehaviour(go, [&](Behaviour* b) {
            CallDisable(b);
            // Deactivating an object ends its routines for good: activating it again calls
            // OnEnable but does not bring them back.
            StopRoutinesOf(b);
        });
}

void Engine::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Behaviour*> batch;
    // Swapped out so that a Start may activate new behaviours: they land in the emptied
    // pendingStart_ and start at the next call, without disturbing this loop.
    batch.swap(pendingStart_);
    std::vector<Behaviour*> later;
    for (Behaviour* b : batch) {
        if (!b || b->started_) continue;
        if (!b->isActiveAndEnabled()) {
            later.push_back(b);  // starts when first enabled
            continue;
        }
        b->started_ = true;
        Guarded(b, "Start", [&] { b->Start(); });
    }
    // Behaviours still disabled go back in the queue, behind those added meanwhile, and are tried
    // again at each later call.
    pendingStart_.insert(pendingStart_.end(), later.begin(), later.end());
}

void Engine::DestroyTreeNow(GameObject* root, bool detach) {
    if (!root || root->destroyed()) return;
    std::vector<GameObject*> order;
    root->ForEachInTree([&](GameObject* g) { order.push_back(g); }, true);
    // Teardown goes in whole passes over the tree: first OnDisable everywhere, then OnDestroy, and
    // only then the marking as destroyed. An OnDestroy can therefore still reach other objects of
    // the same tree before they are marked.
    for (GameObject* go : order) ForEachBehaviour(go, [&](Behaviour* b) { CallDisable(b); });
    for (GameObject* go : order)
        ForEachBehaviour(go, [&](Behaviour* b) {
            StopRoutinesOf(b);
            // A behaviour that never woke gets no OnDestroy, so OnDestroy can rely on Awake having
            // been called.
            if (b->awoken_) Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
        });
    for (GameObject* go : order) {
        for (auto& c : go->components()) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) Unregister(b);
            if (!c->destroyed()) c->OnDetached();
            c->MarkDestroyed();
        }
        go->MarkDestroyed();
    }
    // Without detach the tree is marked destroyed but stays linked to its parent or scene, and the
    // caller has to let go of it.
    if (!detach) return;
    if (GameObject* p = root->parent()) {
        auto& sibs = p->children_;
        auto it = std::find_if(sibs.begin(), sibs.end(), [&](auto& c) { return c.get() == root; });
        if (it != sibs.end()) {
            // The graveyard must take its reference before the erase, which could otherwise free
            // root while it is still used below.
            graveyard_.push_back(*it);  // freed at the end of the frame
            sibs.erase(it);
            root->parent_ = nullptr;
        }
    } else if (root->scene()) {
        if (auto keep = root->scene()->RemoveRoot(root)) graveyard_.push_back(keep);
    }
}

void Engine::Unregister(Behaviour* b) {
    if (b->registered_) {
        // The slot is emptied rather than erased, because Tick may be walking behaviours_ by
        // index. Destroying B in [A, B, C] leaves [A, null, C], and C keeps its registryIndex_ of
        // 2 until Compact.
        behaviours_[b->registryIndex_] = nullptr;
        b->registered_ = false;
        needsCompact_ = true;
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), b, static_cast<Behaviour*>(nullptr));
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (!go || c->destroyed()) return;
    if (c == go->transform()) {
        Debug::LogError("a transform cannot be destroyed; destroy its game object instead");
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        CallDisable(b);
        StopRoutinesOf(b);
        if (b->awoken()) Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
        Unregister(b);
    }
    c->OnDetached();
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    if (it == comps.end()) return;
    // Keeps the component allocated after the erase, both for the line that marks it and for
    // callers still holding a raw pointer this frame.
    graveyard_.push_back(*it);
    comps.erase(it);
    c->MarkDestroyed();
}

void Engine::ScheduleDestroy(Object* obj, float delaySeconds) {
    if (!obj || obj->destroyed()) return;
    // Only a weak reference is kept, so a pending destroy does not prolong the object's life. A
    // negative delay counts as zero, and scheduling an object twice is harmless, since
    // FlushDestroys skips targets that are gone or already destroyed.
    destroys_.push_back({obj->weak_from_this(), Time::time() + std::max(0.0f, delaySeconds)});
}

void Engine::FlushDestroys() {
    // An OnDestroy may schedule further destroys. Each round takes the entries that are due, and
    // new ones are picked up by the next round. The limit of 16 ends a chain that keeps feeding
    // itself; what is left waits for the next flush.
    for (int guard = 0; guard < 16 && !destroys_.empty(); ++guard) {
        std::vector<PendingDestroy> due, later;
        double now = Time::time();
        for (auto& d : destroys_) (d.atTime <= now + 1e-9 ? due : later).push_back(d);
        destroys_.swap(later);
        if (due.empty()) break;
        for (auto& d : due) {
            auto obj = d.target.lock();
            if (!obj || obj->destroyed()) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj.get())) {
                DestroyTreeNow(go, true);
            } else if (auto* c = dynamic_cast<Component*>(obj.get())) {
                DestroyComponentNow(c);
            }
        }
    }
}

void Engine::Compact() {
    if (!needsCompact_) return;
    // Closes the gaps in place and keeps the update order: [A, null, C] becomes [A, C], with C's
    // registryIndex_ going from 2 to 1. This moves entries, so it must not run while a loop is
    // walking behaviours_.
    size_t w = 0;
    for (size_t r = 0; r < behaviours_.size(); ++r) {
        Behaviour* b = behaviours_[r];
        if (!b) continue;
        b->registryIndex_ = w;
        behaviours_[w++] = b;
    }
    behaviours_.resize(w);
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr),
                        pendingStart_.end());
    needsCompact_ = false;
}

// ---- routines ----

Coroutine Engine::StartRoutine(Behaviour* owner, Routine routine) {
    // Take empties the Routine, so its destructor no longer frees the frame. From here on each
    // early exit must do that itself, as the refusal below does.
    auto state = routine.Take();
    if (!state) return {};
    GameObject* go = owner->gameObject();
    if (!go || owner->destroyed() || !go->activeInHierarchy()) {
        Debug::LogWarning("routine not started: " + (go ? go->name() : std::string("?")) +
                          " is inactive or destroyed");
        state->DestroyFrame();
        return {};
    }
    state->owner = owner;
    routines_.push_back(state);
    auto& list = owner->routines_;
    // The owner's list holds weak references that expire as routines end. Pruning only above 32
    // entries keeps it from growing without a sweep at every start.
    if (list.size() > 32)
        list.erase(std::remove_if(list.begin(), list.end(), [](auto& w) { return w.expired(); }),
                   list.end());
    list.push_back(state);
    // Runs the body at once up to its first wait, so the returned handle may already be done.
    Resume(state);
    return Coroutine(state);
}

void Engine::Resume(const std::shared_ptr<RoutineState>& r) {
    if (r->done || r->stopped || !r->handle) return;
    // Drops the old predicate and shared pointers before the body goes on; its next co_await fills
    // the record anew.
    r->wait = WaitState{};
    // While this is set, StopRoutine only marks the routine. Destroying the frame of a body that
    // is still executing would be undefined behaviour, so that is left to the check after resume
    // returns.
    r->running = true;
    r->handle.resume();
    r->running = false;
    if (r->error) {
        try {
            std::rethrow_exception(r->error);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("routine failed: ") + e.what());
        } catch (...) {
            Debug::LogError("routine failed");
        }
        r->error = nullptr;
        r->done = true;
    }
    if (r->done || r->stopped) {
        r->DestroyFrame();
        // Routines waiting for this one go on in the same pass.
        for (size_t i = 0; i < routines_.size(); ++i) {
            auto w = routines_[i];
            if (w != r && !w->done && !w->stopped && !w->running &&
                w->wait.kind == WaitState::Kind::Routine && w->wait.other == r)
                Resume(w);
        }
    }
}

void Engine::StopRoutine(const Coroutine& c) {
    auto s = c.state();
    if (!s || s->done || s->stopped) return;
    s->stopped = true;
    // Waiters are not resumed from here. The next frame-wait pass finds the stopped routine
    // through its Routine case and lets them go on.
    if (!s->running) s->DestroyFrame();
}

void Engine::StopRoutinesOf(Behaviour* b) {
    for (auto& w : b->routines_)
        if (auto s = w.lock()) StopRoutine(Coroutine(s));
    b->routines_.clear();
}

void Engine::ResumeRoutines(WaitState::Kind phase) {
    const int64_t frame = Time::frameCount();
    const double now = Time::time();
    const double realNow = Time::unscaledTime();
    // Index loop: routines started while resuming are appended and wait for a later pass.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, not a reference: Resume may start routines, and the push_back
        // could move the array.
        auto r = routines_[i];
        if (r->done || r->stopped) continue;
        const WaitState& w = r->wait;
        bool ready = false;
        if (phase == WaitState::Kind::FixedUpdate || phase == WaitState::Kind::EndOfFrame) {
            // These two phases ignore afterFrame, so a WaitForEndOfFrame begun in Update resumes
            // at the end of the same frame. The remaining kinds are handled by the NextFrame pass.
            ready = w.kind == phase;
        } else if (frame > w.afterFrame) {
            switch (w.kind) {
                case WaitState::Kind::NextFrame:
                    ready = true;
                    break;
                case WaitState::Kind::Seconds:
                    ready = now >= w.until - 1e-5;  // the clock is read as float
                    break;
                case WaitState::Kind::Realtime:
                    ready = realNow >= w.until - 1e-5;
                    break;
                case WaitState::Kind::Until:
                    ready = w.predicate();
                    break;
                case WaitState::Kind::While:
                    ready = !w.predicate();
                    break;
                case WaitState::Kind::Routine:
                    ready = !w.other || w.other->done || w.other->stopped;
                    break;
                case WaitState::Kind::Async:
                    ready = !w.async || w.async->isDone();
                    break;
                default:
                    break;
            }
        }
        if (ready) Resume(r);
    }
    // Ended routines are swept out only after the loop, so the indices and count above stay valid
    // while routines run.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](auto& r) { return r->done || r->stopped; }),
                    routines_.end());
}

// ---- systems ----

Engine::SystemHandle Engine::AddSystem(EnginePhase phase, std::function<void()> fn, int order,
                                       std::function<void()> onReset) {
    int id = nextSystemId_++;
    systems_.push_back({id, phase, order, std::move(fn), std::move(onReset)});
    // The sort is stable, so systems of equal order run in the order they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const System& a, const System& b) { return a.order < b.order; });
    return {id};
}

void Engine::RemoveSystem(SystemHandle h) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                  [&](const System& s) { return s.id == h.id; }),
                   systems_.end());
}

void Engine::RunSystems(EnginePhase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase != phase || !systems_[i].fn) continue;
        // Copied because fn may add or remove systems, which could move or free the stored
        // function during its own call.
        auto fn = systems_[i].fn;
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("engine system failed: ") + e.what());
        }
    }
}

size_t Engine::liveBehaviourCount() const {
    return static_cast<size_t>(
        std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b; }));
}

size_t Engine::liveRoutineCount() const {
    // Includes routines that have ended since the last ResumeRoutines, as only that pass removes
    // them.
    return routines_.size();
}

// ---- the frame ----

void Engine::Tick(float unscaledDeltaSeconds) {
    Time::BeginFrame(unscaledDeltaSeconds);
    Input::BeginFrame();
    MainThreadQueue::Drain();
    SceneManager::ProcessLoads();
    RunSystems(EnginePhase::EarlyUpdate);
    RunPendingStarts();

    const double step = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    fixedStepsLastFrame_ = 0;
    // Spends the frame's time in whole steps and carries the rest over: with a step of 0.02 and a
    // delta of 0.05, two steps run and 0.01 stays. The small tolerance keeps rounding from
    // delaying a step that is due.
    while (fixedAccumulator_ + 1e-7 >= step) {
        if (fixedStepsLastFrame_ >= maxFixedStepsPerFrame) {
            // At the step limit the backlog is thrown away. Carrying it over would make the next
            // frame slower still, and the simulation might not catch up.
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= step;
        ++fixedStepsLastFrame_;
        Time::BeginFixedStep();
        // Lets behaviours created in the previous step start before their first FixedUpdate.
        RunPendingStarts();
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && !b->destroyed() && b->isActiveAndEnabled())
                Guarded(b, "FixedUpdate", [&] { b->FixedUpdate(); });
        }
        RunSystems(EnginePhase::FixedStep);
        ResumeRoutines(WaitState::Kind::FixedUpdate);
        Time::EndFixedStep();
    }

    // Needed again, since fixed steps may have created behaviours. Those woken during Update wait
    // for the next frame's starts, so they get no LateUpdate in this one.
    RunPendingStarts();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && !b->destroyed() && b->isActiveAndEnabled())
            Guarded(b, "Update", [&] { b->Update(); });
    }
    ResumeRoutines(WaitState::Kind::NextFrame);
    RunSystems(EnginePhase::PostUpdate);
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && !b->destroyed() && b->isActiveAndEnabled())
            Guarded(b, "LateUpdate", [&] { b->LateUpdate(); });
    }
    RunSystems(EnginePhase::Render);
    ResumeRoutines(WaitState::Kind::EndOfFrame);
    RunSystems(EnginePhase::EndOfFrame);
    // Destruction comes after rendering, so an object passed to Destroy during Update is still
    // there for the rest of the frame. The graveyard is emptied last, once the hooks run by the
    // flush are over.
    FlushDestroys();
    Compact();
    graveyard_.clear();
    Time::EndFrame();
}

void Engine::Reset() {
    Engine& e = Get();
    SceneManager::Reset();
    for (auto& r : e.routines_) {
        r->stopped = true;
        // If Reset is called from inside a routine, that routine's frame is left to Resume, which
        // destroys it when the body returns control.
        if (!r->running) r->DestroyFrame();
    }
    e.routines_.clear();
    e.behaviours_.clear();
    e.pendingStart_.clear();
    e.destroys_.clear();
    e.graveyard_.clear();
    e.fixedAccumulator_ = 0;
    e.needsCompact_ = false;
    MainThreadQueue::Clear();
    Time::Reset();
    Screen::Reset();
    Input::Reset();
    Handheld::Reset();
    Application::ResetQuit();
    // Systems stay registered across a reset and only have their onReset called. The copy lets a
    // callback add or remove systems.
    auto systems = e.systems_;
    for (auto& s : systems)
        if (s.onReset) s.onReset();
    for (auto* reset : e.resetHooks_) reset();
}

void Engine::AddResetHook(void (*reset)()) {
    // Hooks are compared by function address, so adding the same one again has no effect.
    if (std::find(resetHooks_.begin(), resetHooks_.end(), reset) == resetHooks_.end())
        resetHooks_.push_back(reset);
}

// ---- free functions ----

void Destroy(Object* obj, float delaySeconds) {
    Engine::Get().ScheduleDestroy(obj, delaySeconds);
}

void DestroyImmediate(Object* obj) {
    // The hooks run before this returns, but a detached object's memory is kept until the end of
    // the frame.
    if (!obj || obj->destroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj))
        Engine::Get().DestroyTreeNow(go, true);
    else if (auto* c = dynamic_cast<Component*>(obj))
        Engine::Get().DestroyComponentNow(c);
}

namespace {
std::shared_ptr<GameObject> CloneTree(const GameObject* src, CloneContext& ctx) {
    auto copy = std::make_shared<GameObject>();
    copy->SetName(src->name());
    copy->SetTag(src->tag());
    copy->SetLayer(src->layer());
    // Each original is paired with its copy as the tree is walked. References are remapped only
    // after the walk, because a component may point to an object that is cloned later.
    ctx.Map(src, copy);
    for (auto& c : src->components()) {
        if (c->destroyed()) continue;
        auto cc = c->CloneComponent();
        ctx.Map(c.get(), cc);
        if (c.get() == src->transform())
            copy->ReplaceTransform(std::static_pointer_cast<Transform>(cc));
        else
            copy->AttachComponentForClone(cc);
    }
    copy->SetActiveSelfForClone(src->activeSelf());
    for (auto& ch : src->children()) {
        if (ch->destroyed()) continue;
        auto cch = CloneTree(ch.get(), ctx);
        copy->AdoptChildForClone(cch);
    }
    return copy;
}
}  // namespace

namespace {
GameObject* InstantiateImpl(const GameObject* original, Transform* parent, bool worldPositionStays,
                            const Vector3* position, const Quaternion* rotation) {
    if (!original || original->destroyed()) {
        Debug::LogError("Instantiate of an empty or destroyed object");
        return nullptr;
    }
    std::shared_ptr<GameObject> copy;
    {
        CloneContext ctx;
        copy = CloneTree(original, ctx);
        ctx.RemapAll();
    }
    GameObject* raw = copy.get();
    Vector3 wp = original->transform()->position();
    Quaternion wr = original->transform()->rotation();
    raw->PlaceForClone(copy, parent);
    // Keeps the original's world pose under the new parent: an original at x = 5 below an
    // unrotated, unscaled parent at x = 2 ends with a local x of 3.
    if (worldPositionStays && parent) {
        raw->transform()->SetPosition(wp);
        raw->transform()->SetRotation(wr);
    }
    if (position) raw->transform()->SetPosition(*position);
    if (rotation) raw->transform()->SetRotation(*rotation);
    // Activation comes last, so Awake and OnEnable already see the final parent, pose and remapped
    // references.
    if (raw->activeInHierarchy()) Engine::Get().ActivateTree(raw);
    return raw;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return InstantiateImpl(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return InstantiateImpl(original, parent, false, &position, &rotation);
}

}  // namespace engine
