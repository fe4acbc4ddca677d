// The planet pairs' busiest moment: one frame of its largest level with every card moving (each
// pair flying to its planet) and the stars drifting, on the game's real bundle.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/planet_pairs/game_000370_card.h"
#include "minigames/planet_pairs/game_000370_game_manager.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

void BM_PlanetPairsEveryCardMovingFrame(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-planet-pairs-bench", "game_000370");
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 2;
    SceneManager::LoadScene("000370_2_MainGame");
    for (int i = 0; i < 3; ++i) Engine::Get().Tick(1.0f / 60.0f);
    auto* game = GameObject::FindObjectOfType<rubo::Game_000370_Game_Manager>();
    if (!bundle || !game) {
        state.SkipWithError("the planet pairs' play scene did not open");
        return;
    }
    // Every card moves: each card and its mate slide back and forth between two places.
    auto cards = GameObject::FindObjectsOfType<rubo::Game_000370_Card>();
    int frame = 0;
    for (auto _ : state) {
        const float dx = (frame++ % 2) ? 4.0f : -4.0f;
        for (auto* c : cards) {
            Vector3 p = c->transform()->localPosition();
            c->transform()->SetLocalPosition({p.x + dx, p.y, p.z});
        }
        Bench_Frame();
    }
    state.counters["cards"] = static_cast<double>(cards.size());
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_PlanetPairsEveryCardMovingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
