// The equations game's busiest moment: one frame of its last level's play with every
// suggestion button in, the timer bar running and the board's animator, on the real bundle.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/equations/equations_game.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

void BM_EquationsQuestionFrame(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-equations-bench", "game_000410");
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 5;  // the longest equations
    SceneManager::LoadScene("000410_2_MainGame");
    for (int i = 0; i < 60; ++i) Engine::Get().Tick(1.0f / 60.0f);
    auto* game = GameObject::FindObjectOfType<rubo::Game_000410_GameManager>();
    if (!bundle || !game || game->suggBtnsList.empty()) {
        state.SkipWithError("the equations play scene did not open");
        return;
    }
    for (auto _ : state) Bench_Frame();
    state.counters["buttons"] = static_cast<double>(game->suggBtnsList.size());
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_EquationsQuestionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
