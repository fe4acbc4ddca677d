// The shapes memory game's busiest moment: a turn of eight shapes growing in while the sea wave
// runs over the board, on the game's real bundle.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/memorize_my_shape/memorize_my_shape_game_manager.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

void BM_MemorizeMyShapeWaveOverEightShapes(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-memorize-my-shape-bench", "game_000570");
    rubo::Game_Over_Manager::isLevel = false;
    SceneManager::LoadScene("000570_2_MainGame");
    for (int i = 0; i < 3; ++i) Engine::Get().Tick(1.0f / 60.0f);
    auto* game = GameObject::FindObjectOfType<rubo::Memorize_My_Shape_Game_Manager>();
    if (!bundle || !game) {
        state.SkipWithError("the shapes game's play scene did not open");
        return;
    }
    // Ten right picks bring the turns of eight shapes.
    while (game->solvedPatterns < 10) {
        for (auto* shape : game->elementsSpawnLocation
                               ->GetComponentsInChildren<rubo::Memorize_My_Shape_Element>())
            if (!game->Is_Shape_Saved({shape->groupIndex, shape->myIndex})) {
                game->Save_Element(shape);
                break;
            }
        for (int i = 0; i < 220; ++i) Engine::Get().Tick(1.0f / 60.0f);
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 200 == 0) game->myAnim->Play(rubo::Memorize_My_Shape_Game_Manager::SEA_STATE);
        Bench_Frame();
    }
    state.counters["shapes"] =
        static_cast<double>(game->elementsSpawnLocation->transform()->childCount());
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_MemorizeMyShapeWaveOverEightShapes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
