// The engine repair's busiest moment: one frame of its play scene with a tool chosen (its places
// glowing, every piece recoloured), the smoke rising and a fix playing, on the game's real bundle.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/engine_repair/game_000170_game_manager.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

void BM_EngineRepairGlowingFrame(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-engine-repair-bench", "game_000170");
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 0;
    SceneManager::LoadScene("000170_2_MainGame");
    for (int i = 0; i < 3; ++i) Engine::Get().Tick(1.0f / 60.0f);
    auto* game = GameObject::FindObjectOfType<rubo::Game_000170_GameManager>();
    if (!bundle || !game) {
        state.SkipWithError("the engine repair's play scene did not open");
        return;
    }
    game->Tourne_A_Vis_Btn();
    game->Tool_Trigger_Btn(2);
    for (auto _ : state) Bench_Frame();
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_EngineRepairGlowingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
