// The hook collector at top speed: one frame of the infinite mode's play scene at its highest
// time scale (2.8) with three rocks on the field, the hook thrown again each time it is back
// (the swing, the throw, the contacts of the physics step, the rope and the clock), on the
// game's real bundle.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/hook_collector/game_000110_game_manager.h"
#include "minigames/hook_collector/game_000110_player.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

rubo::Game_000110_Player* StartFastRun() {
    SceneManager::LoadScene("000110_2_MainGame");
    for (int i = 0; i < 120; ++i) Engine::Get().Tick(1.0f / 60.0f);
    auto* game = GameObject::FindObjectOfType<rubo::Game_000110_GameManager>();
    auto* player = GameObject::FindObjectOfType<rubo::Game_000110_Player>();
    if (!game || !player) return nullptr;
    rubo::Game_000110_GameManager::obstaclesLength = 3;
    game->Spawn_Obstacles();
    Time::SetTimeScale(2.8f);
    return player;
}

void BM_HookCollectorFrameAtTopSpeed(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-hook-collector-bench", "game_000110");
    if (!bundle) {
        state.SkipWithError("the game's bundle could not be built");
        return;
    }
    rubo::Game_Over_Manager::isLevel = false;
    auto* player = StartFastRun();
    if (!player) {
        state.SkipWithError("no hook in the play scene");
        return;
    }
    int throws = 0;
    for (auto _ : state) {
        if (!player->isHooking) {
            // Throws to alternate sides of the field, so both catches and misses happen.
            player->Hook({(throws++ % 2 == 0) ? 5.0f : -5.0f, -5});
        }
        Bench_Frame();
        auto* game = GameObject::FindObjectOfType<rubo::Game_000110_GameManager>();
        if (rubo::Game_Over_Manager::isOver || !game) {
            state.PauseTiming();
            player = StartFastRun();
            state.ResumeTiming();
            if (!player) break;
        } else {
            game->timerLeft = rubo::Game_000110_GameManager::INIT_TIME_PER_ITEM;
        }
    }
    state.counters["throws"] = throws;
    Time::SetTimeScale(1);
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_HookCollectorFrameAtTopSpeed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
