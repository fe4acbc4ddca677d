// The engine: the frame loop, object lifecycle, destruction and instantiation.
//
// One frame (Engine::Tick):
//   1. clock advances; the main-thread queue is drained
//   2. scene loads are processed (an allowed activation swaps scenes here)
//   3. EarlyUpdate systems (input, user-interface events)
//   4. fixed steps: FixedUpdate, FixedStep systems (physics and contacts), fixed-update waits
//   5. Start for new behaviours, Update, frame waits of routines
//   6. PostUpdate systems (animators, audio), LateUpdate, Render systems
//   7. end-of-frame waits, EndOfFrame systems, pending destroys take effect
//
// Subsystems of the platform layer (renderer, physics, animator, audio, input) hook into the
// loop with AddSystem. Everything here is main-thread only (see main_thread_queue.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace engine {

enum class EnginePhase { EarlyUpdate, FixedStep, PostUpdate, Render, EndOfFrame };

class Engine {
public:
    static Engine& Get();

    // Advances one frame of `unscaledDeltaSeconds`.
    void Tick(float unscaledDeltaSeconds);

    // Drops every scene, object, routine and pending work and resets the clock; registered
    // scenes and systems stay. Systems' reset hooks run. Tests call it between cases.
    static void Reset();

    struct SystemHandle {
        int id = 0;
    };
    // `order` sorts systems of one phase (lower first). `onReset` runs on Engine::Reset.
    SystemHandle AddSystem(EnginePhase phase, std::function<void()> fn, int order = 0,
                           std::function<void()> onReset = nullptr);
    void RemoveSystem(SystemHandle h);
    // Runs `reset` on every Engine::Reset; asking again with the same function does nothing.
    // How a module's process-wide state starts afresh with the engine (tests, benchmarks),
    // with no work in the frame.
    void AddResetHook(void (*reset)());

    // Number of behaviours the engine updates (live, awake) — for tests and benchmarks.
    size_t liveBehaviourCount() const;
    size_t liveRoutineCount() const;
    int64_t fixedStepsLastFrame() const { return fixedStepsLastFrame_; }
    // Upper bound of fixed steps in one frame (guards against a spiral after a long frame).
    int maxFixedStepsPerFrame = 8;

    // Lifecycle internals used by GameObject, SceneManager and Behaviour.
    void OnComponentAttached(Component* c);
    void OnActiveChanged(GameObject* go);  // after activeInHierarchy changed on a subtree
    void ActivateTree(GameObject* root);   // Awake/OnEnable for a subtree entering a live scene
    void DestroyTreeNow(GameObject* go, bool detach);
    void StopRoutinesOf(Behaviour* b);
    Coroutine StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(const Coroutine& c);
    void ScheduleDestroy(Object* obj, float delaySeconds);
    void DestroyComponentNow(Component* c);
    void Unregister(Behaviour* b);
    void FlushDestroys();  // end of frame
    bool IsLive(const GameObject* go) const;
    void CallEnable(Behaviour* b);
    void CallDisable(Behaviour* b);

private:
    Engine() = default;
    void RunPendingStarts();
    void ResumeRoutines(WaitState::Kind phaseKind);
    void RunSystems(EnginePhase phase);
    void Compact();
    void Resume(const std::shared_ptr<RoutineState>& r);

    struct System {
        int id;
        EnginePhase phase;
        int order;
        std::function<void()> fn;
        std::function<void()> onReset;
    };
    struct PendingDestroy {
        std::weak_ptr<Object> target;
        double atTime;
    };

    std::vector<Behaviour*> behaviours_;  // registered (awoken, live); nullptr = removed
    std::vector<Behaviour*> pendingStart_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<PendingDestroy> destroys_;
    // Objects removed from the tree this frame; freed at its end so no running hook is left
    // with a dangling `this`.
    std::vector<std::shared_ptr<Object>> graveyard_;
    std::vector<System> systems_;
    std::vector<void (*)()> resetHooks_;
    int nextSystemId_ = 1;
    double fixedAccumulator_ = 0;
    int64_t fixedStepsLastFrame_ = 0;
    bool needsCompact_ = false;
    friend class Behaviour;
};

// Destroys an object (a game object with its children, or one component) at the end of the
// frame, or `delaySeconds` (scaled time) later. References read as empty afterwards.
void Destroy(Object* obj, float delaySeconds = 0);
inline void Destroy(const RefBase& ref, float delaySeconds = 0) {
    Destroy(ref.object(), delaySeconds);
}
void DestroyImmediate(Object* obj);

// Deep copy of `original` (its whole tree, every component) placed under `parent`, or as a
// root of the active scene. References inside the copied tree point into the copy. The copy
// is active when the original is; it wakes up at once when it lands in a live scene.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
inline GameObject* Instantiate(const Prefab& p, Transform* parent = nullptr) {
    return Instantiate(p.root(), parent);
}
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(component->gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

}  // namespace engine
