// The heads-up game's busiest moment: one frame of its play with a word shown, the clock
// running and the device read for a tilt, on the game's real bundle.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/heads_up/heads_up_words_spawner.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/input.h"

using namespace engine;

namespace {

void BM_HeadsUpWordFrame(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-heads-up-bench", "game_000480");
    rubo::Game_Over_Manager::isLevel = false;
    SceneManager::LoadScene("000480_2_MainGame");
    Input::SetAcceleration({0, -1, 0});  // raised: the countdown, then the first word
    for (int i = 0; i < 60 * 5; ++i) Engine::Get().Tick(1.0f / 60.0f);
    auto* game = GameObject::FindObjectOfType<rubo::Trainee_Velmora_HeadsUp_WordsSpawner>();
    if (!bundle || !game || !game->timer_Is_Running) {
        state.SkipWithError("the heads-up play did not start");
        return;
    }
    for (auto _ : state) Bench_Frame();
    bundle->Unload(false);
    Input::SetAcceleration({0, 0, -1});
    PlayerPrefs::Close();
}
BENCHMARK(BM_HeadsUpWordFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
