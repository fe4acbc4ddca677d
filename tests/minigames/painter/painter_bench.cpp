// The painter's busiest moment: a stroke under the finger in the double mirror (five trails)
// over a board that already holds 2000 finished strokes, on the game's real bundle. Finished
// strokes are painted into the board's picture, so the frame does not grow with the drawing.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/painter/painter_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/input.h"

using namespace engine;

namespace {

Vector2 Screen(Vector2 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

void BM_PainterStrokeOver2000Strokes(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-painter-bench", "game_000580");
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 3;  // the double mirror
    SceneManager::LoadScene("000580_2_MainGame");
    for (int i = 0; i < 3; ++i) Engine::Get().Tick(1.0f / 60.0f);
    auto* game = GameObject::FindObjectOfType<rubo::Painter_Manager>();
    if (!bundle || !game || !Camera::main()) {
        state.SkipWithError("the painter's board did not open");
        return;
    }
    const int strokes = static_cast<int>(state.range(0));
    for (int i = 0; i < strokes; ++i) {
        const float x = 0.3f + static_cast<float>(i % 50) * 0.1f, y = 0.3f + (i / 50 % 30) * 0.12f;
        Input::QueuePointerMove(Screen({x, y}));
        Input::QueuePointerDown(Screen({x, y}));
        Engine::Get().Tick(1.0f / 60.0f);
        Input::QueuePointerMove(Screen({x + 0.8f, y + 0.5f}));
        Engine::Get().Tick(1.0f / 60.0f);
        Input::QueuePointerUp(Screen({x + 0.8f, y + 0.5f}));
        Engine::Get().Tick(1.0f / 60.0f);
    }
    Input::QueuePointerMove(Screen({1, 1}));
    Input::QueuePointerDown(Screen({1, 1}));
    Engine::Get().Tick(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 120) / 120.0f;
        Input::QueuePointerMove(Screen({1 + 3 * t, 1 + 2 * t}));
        Bench_Frame();
    }
    state.counters["strokes"] = strokes;
    state.counters["live trails"] = static_cast<double>(game->Current_Strokes().size());
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_PainterStrokeOver2000Strokes)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
