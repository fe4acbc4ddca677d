// The matching cylinders at their busiest: one frame of the play scene with both cylinders
// stopped and turning their chosen halves to the front (the turn, the slots' rays through the
// physics world, the nearest-slot search and the drawing of sixteen textured slots in
// perspective), on the game's real bundle. Each time both stand, they are freed and stopped
// again.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/matching_cylinders/game_000130_game_manager.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

void BM_MatchingCylindersFrameTurningToTheFront(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-matching-cylinders-bench", "game_000130");
    if (!bundle) {
        state.SkipWithError("the game's bundle could not be built");
        return;
    }
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 0;
    SceneManager::LoadScene("000130_2_MainGame");
    for (int i = 0; i < 3; ++i) Engine::Get().Tick(1.0f / 60.0f);
    auto* game = GameObject::FindObjectOfType<rubo::Game_000130_GameManager>();
    if (!game) {
        state.SkipWithError("no cylinders in the play scene");
        return;
    }
    // One cylinder stops, is freed and stops again: the other keeps spinning, so no pair is
    // ever checked and every frame turns, casts and searches.
    int stops = 0;
    for (auto _ : state) {
        if (!game->autoRotateUpper) {
            if (!game->canFixUpperRotation) game->Fix_Upper_Rotation();
            game->Fix_Upper_Rotation();
            ++stops;
        }
        Bench_Frame();
    }
    state.counters["stops"] = stops;
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_MatchingCylindersFrameTurningToTheFront)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
