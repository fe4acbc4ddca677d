// The picture puzzle's busiest moment: a frame of the last level while a patch follows the
// finger over the picture of 25 pieces and the other patches, on the game's real bundle.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/missing_pieces/missing_pieces_game.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

void BM_MissingPiecesDraggingFrame(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-missing-pieces-bench", "game_000310");
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 8;
    SceneManager::LoadScene("000310_2_MainGame");
    for (int i = 0; i < 3; ++i) Engine::Get().Tick(1.0f / 60.0f);
    auto* game = GameObject::FindObjectOfType<rubo::Game_000310_Game_Manager>();
    if (!bundle || !game || game->generatedPuzzleSets.empty()) {
        state.SkipWithError("the picture puzzle's play scene did not open");
        return;
    }
    const Vector3 at = game->generatedPuzzleSets[0]->transform()->position();
    Input::QueuePointerMove({at.x, at.y});
    Input::QueuePointerDown({at.x, at.y});
    Engine::Get().Tick(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        const float dx = static_cast<float>(++frame % 60) * 4;  // back and forth over the board
        Input::QueuePointerMove({at.x - dx, at.y});
        Bench_Frame();
    }
    state.counters["pressed"] = game->generatedPuzzleSets[0]->isPressed ? 1 : 0;
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_MissingPiecesDraggingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
