// The melody game's busiest moment: one frame of the last level's play scene while the game
// plays the melody (a tile lit, its note and the message), on the game's real bundle.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/melody_memory/melody_memory_game.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

void BM_MelodyMemoryPlayingFrame(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-melody-memory-bench", "game_000230");
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 5;
    SceneManager::LoadScene("000230_2_MainGame");
    for (int i = 0; i < 150; ++i) Engine::Get().Tick(1.0f / 60.0f);  // into the first notes
    auto* game = GameObject::FindObjectOfType<rubo::Game_000230_Game_Manager>();
    if (!bundle || !game) {
        state.SkipWithError("the melody game's play scene did not open");
        return;
    }
    for (auto _ : state) Bench_Frame();
    state.counters["tiles"] = static_cast<double>(game->btnTiles.size());
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_MelodyMemoryPlayingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
