// The path maze's busiest moment: one frame of its largest level (every cell with its walls),
// the finger pressed and moving across the board, on the game's real bundle.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/path_maze/game_000340_game_manager.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/input.h"

using namespace engine;

namespace {

void BM_PathMazeLargestBoardDragFrame(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-path-maze-bench", "game_000340");
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 7;
    SceneManager::LoadScene("000340_2_MainGame");
    for (int i = 0; i < 3; ++i) Engine::Get().Tick(1.0f / 60.0f);
    auto* game = GameObject::FindObjectOfType<rubo::Game_000340_Game_Manager>();
    if (!bundle || !game) {
        state.SkipWithError("the path maze's play scene did not open");
        return;
    }
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Input::QueuePointerMove({w / 2, h / 2});
    Input::QueuePointerDown({w / 2, h / 2});
    int frame = 0;
    for (auto _ : state) {
        // Back and forth over one row of cells: each frame the pointer moves.
        const float x = w * (0.35f + 0.3f * static_cast<float>(frame++ % 2));
        Input::QueuePointerMove({x, h / 2});
        Bench_Frame();
    }
    state.counters["cells"] = static_cast<double>(game->rowLength * game->columnLength);
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_PathMazeLargestBoardDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
