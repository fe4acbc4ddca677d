// The balloon game's busiest moment: one frame of its last level's play scene, with every
// balloon and other picture on the board, the counters and the panels, on the game's real bundle.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/balloon_pop/balloon_pop_game.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

void BM_BalloonPopFullBoardFrame(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-balloon-pop-bench", "game_000450");
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 2;  // the most pictures on the board
    SceneManager::LoadScene("000450_2_MainGame");
    for (int i = 0; i < 3; ++i) Engine::Get().Tick(1.0f / 60.0f);
    auto* game = GameObject::FindObjectOfType<rubo::Balloon_Pop_Game>();
    if (!bundle || !game) {
        state.SkipWithError("the balloon game's play scene did not open");
        return;
    }
    for (auto _ : state) Bench_Frame();
    state.counters["pictures"] =
        static_cast<double>(game->board ? game->board->transform()->childCount() : 0);
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_BalloonPopFullBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
