// The fruit-cutting game's busiest moment: the largest wave (five numbered fruits) in the air,
// splashes fading and halves flying, while the knife sweeps back and forth with its trail. One
// iteration is one frame: the updates, the physics step, the blade's sweep and everything drawn.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/fruit_cutting/fruit_cutting_game.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/physics/physics2d.h"

using namespace engine;

namespace {

void BM_FruitCuttingBusiestFrame(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-fruit-bench", "game_000120");
    Random::InitState(1);
    rubo::Game_Over_Manager::levelIndex = 5;  // four wrong fruits beside the answer
    rubo::Game_Over_Manager::isLevel = true;
    SceneManager::LoadScene("000120_2_MainGame");
    const float dt = 1.0f / 60.0f;
    Engine::Get().Tick(dt);
    Engine::Get().Tick(dt);
    auto* game = GameObject::FindObjectOfType<rubo::Tarinee_FruityNumbers_Manager>();
    if (!bundle || !game) {
        state.SkipWithError("the fruit game's play scene did not open");
        return;
    }
    // Until the whole wave is up, then the fruits are held where the throw took them.
    for (int i = 0; i < 600; ++i) {
        Engine::Get().Tick(dt);
        if (static_cast<int>(
                GameObject::FindObjectsOfType<rubo::Tarinee_FruityNumbers_Fruit_Script>().size()) >=
            game->_listLenth)
            break;
    }
    auto fruits = GameObject::FindObjectsOfType<rubo::Tarinee_FruityNumbers_Fruit_Script>();
    float x = -6;
    for (auto* f : fruits) {
        auto* rb = f->GetComponent<Rigidbody2D>();
        rb->SetIsKinematic(true);
        rb->SetVelocity({0, 0});
        f->transform()->SetPosition({x, 2.5f, 0});
        x += 3;
    }
    // The knife goes down low on the screen, below the fruits, and sweeps.
    Camera* cam = Camera::main();
    auto screen = [&](float wx) {
        Vector3 s = cam->WorldToScreenPoint({wx, -3, 0});
        return Vector2{s.x, s.y};
    };
    Input::QueuePointerMove(screen(-7));
    Input::QueuePointerDown(screen(-7));
    Engine::Get().Tick(dt);
    int frame = 0;
    for (auto _ : state) {
        const float phase = static_cast<float>(frame++ % 60) / 60.0f;
        Input::QueuePointerMove(screen(-7 + 14 * (phase < 0.5f ? phase * 2 : 2 - phase * 2)));
        Engine::Get().Tick(dt);
        DrawList list;
        DrawRegistry::Collect(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["fruits"] = static_cast<double>(fruits.size());
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_FruitCuttingBusiestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
