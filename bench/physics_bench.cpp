// The physics step with many bodies: 300 dynamic 2D balls in a closed box, each with a solid
// circle and a larger trigger circle on a child. "piled": under gravity the balls heap up and
// every trigger overlaps its neighbours (thousands of messages a step); "scattered": no
// gravity, balls drift apart and touch now and then. One engine frame runs one fixed step.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine_all.h"
#include "platform/engine/physics/physics.h"

using namespace engine;

namespace {

struct Counter : Behaviour {
    static inline long long messages = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++messages; }
    void OnTriggerStay2D(Collider2D&) override { ++messages; }
    void OnCollisionEnter2D(Collision2D&) override { ++messages; }
};

void Wall(Vector2 at, Vector2 size) {
    GameObject* w = GameObject::Create("wall");
    w->transform()->SetPosition(at);
    w->AddComponent<BoxCollider2D>(size);
}

void BM_Physics2DStep(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Engine::Reset();
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    const int count = static_cast<int>(state.range(0));
    const bool piled = state.range(1) != 0;
    Physics2D::gravity = piled ? Vector2{0, -9.81f} : Vector2{0, 0};
    Wall({0, -11}, {44, 2});
    Wall({0, 11}, {44, 2});
    Wall({-21, 0}, {2, 24});
    Wall({21, 0}, {2, 24});
    Random::InitState(1);
    for (int i = 0; i < count; ++i) {
        GameObject* b = GameObject::Create("ball" + std::to_string(i));
        // Piled: 30 columns by 10 rows, touching; scattered: 20 by 15 over the whole box.
        int columns = piled ? 30 : 20;
        Vector2 spacing = piled ? Vector2{1.2f, 1.2f} : Vector2{1.9f, 1.3f};
        b->transform()->SetPosition({-18.0f + (i % columns) * spacing.x,
                                     -9.0f + static_cast<float>(i / columns) * spacing.y, 0});
        auto* rb = b->AddComponent<Rigidbody2D>();
        rb->SetVelocity({Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f)});
        b->AddComponent<CircleCollider2D>(0.4f)->bounciness = 0.5f;
        b->AddComponent<Counter>();
        GameObject* sense = GameObject::Create("sense", b->transform());
        sense->AddComponent<CircleCollider2D>(piled ? 0.9f : 0.6f)->isTrigger = true;
    }
    Engine& e = Engine::Get();
    for (int i = 0; i < 60; ++i) e.Tick(1.0f / 60.0f);  // settle
    Counter::messages = 0;
    long long frames = 0;
    for (auto _ : state) {
        e.Tick(1.0f / 60.0f);
        ++frames;
    }
    state.counters["bodies"] = Physics2D::bodyCount();
    state.counters["messages/step"] = frames ? static_cast<double>(Counter::messages) / frames : 0;
    Engine::Reset();
}

void BM_Physics3DStep(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Engine::Reset();
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    const int count = static_cast<int>(state.range(0));
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -1, 0});
    ground->AddComponent<BoxCollider>(Vector3{60, 2, 60});
    for (int i = 0; i < count; ++i) {
        GameObject* b = GameObject::Create("body" + std::to_string(i));
        b->transform()->SetPosition(
            {-10.0f + (i % 10) * 2.0f, 1.0f + (i / 100) * 2.0f, -10.0f + ((i / 10) % 10) * 2.0f});
        b->AddComponent<Rigidbody>();
        b->AddComponent<SphereCollider>(0.5f);
        b->AddComponent<BoxCollider>(Vector3{1.5f, 1.5f, 1.5f})->isTrigger = true;
    }
    Engine& e = Engine::Get();
    for (int i = 0; i < 60; ++i) e.Tick(1.0f / 60.0f);
    for (auto _ : state) e.Tick(1.0f / 60.0f);
    state.counters["objects"] = Physics::objectCount();
    Engine::Reset();
}

}  // namespace

BENCHMARK(BM_Physics2DStep)
    ->ArgNames({"bodies", "piled"})
    ->Args({300, 1})
    ->Args({300, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics3DStep)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
