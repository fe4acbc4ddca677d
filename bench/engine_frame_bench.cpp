// One engine frame with 10,000 behaviours doing a trivial update and 1,000 routines
// suspended on waits that do not end during the run.
#include <benchmark/benchmark.h>

#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

// The update is a single addition, so the measured frame is mostly the engine's own cost of
// reaching each behaviour.
struct Spinner : Behaviour {
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
};

struct Waiter : Behaviour {
    int woke = 0;
    void Start() override { StartCoroutine(Sleep()); }
    Routine Sleep() {
        // A billion seconds is over 30 years of game time, so the routine stays suspended and woke
        // stays 0.
        co_await WaitForSeconds(1e9f);
        ++woke;
    }
};

void BM_Frame(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Engine::Reset();
    const int behaviours = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    for (int i = 0; i < behaviours; ++i) {
        GameObject* go = GameObject::Create("spin" + std::to_string(i));
        go->AddComponent<Spinner>();
    }
    for (int i = 0; i < routines; ++i)
        GameObject::Create("wait" + std::to_string(i))->AddComponent<Waiter>();
    Engine& e = Engine::Get();
    // An untimed first frame takes the start-up work, such as launching the routines, out of the
    // measurement.
    e.Tick(1.0f / 60.0f);
    for (auto _ : state) e.Tick(1.0f / 60.0f);
    // Both counts are read before the reset below clears the engine; they show that the intended
    // load was really there.
    state.counters["behaviours"] = static_cast<double>(e.liveBehaviourCount());
    state.counters["routines"] = static_cast<double>(e.liveRoutineCount());
    Engine::Reset();
}

}  // namespace

BENCHMARK(BM_Frame)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
