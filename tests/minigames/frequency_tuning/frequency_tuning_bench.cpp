// The tuning game's busiest moment: a frame of the last level (four points) in which the
// child's curve is drawn again because a slider moved, beside the target curve, on the
// game's real bundle.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/frequency_tuning/frequency_tuning_game.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

void BM_FrequencyTuningCurvesFrame(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-frequency-tuning-bench", "game_000260");
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 8;
    SceneManager::LoadScene("000260_2_MainGame");
    for (int i = 0; i < 3; ++i) Engine::Get().Tick(1.0f / 60.0f);
    auto* game = GameObject::FindObjectOfType<rubo::Game_000260_GameManager>();
    if (!bundle || !game || game->sliders.size() != 4) {
        state.SkipWithError("the tuning game's play scene did not open with four sliders");
        return;
    }
    // The first slider swings between two values that never match the target.
    const float a = game->generatedFrequency[0] == '0' ? 1.0f : -2.0f;
    const float b = game->generatedFrequency[0] == '1' ? 2.0f : -1.0f;
    int frame = 0;
    for (auto _ : state) {
        game->sliders[0]->SetValue(++frame % 2 ? a : b);
        Bench_Frame();
    }
    state.counters["points"] = static_cast<double>(game->sliders.size());
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_FrequencyTuningCurvesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
