// The sound game's busiest moment: one frame of its last level's play scene on the real bundle
// with the most cards up (three distractors), the clock running and the health bar following.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/guess_the_sound/guess_the_sound_game.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

void BM_GuessTheSoundFullRowFrame(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-guess-the-sound-bench", "game_000460");
    PlayerPrefs::SetInt("000460", 0);
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 6;
    SceneManager::LoadScene("000460_2_MainGame");
    auto* game = static_cast<rubo::game_trainee_guessthesounds_GameManager*>(nullptr);
    for (int i = 0; i < 60 * 8 && !(game && !game->_lisOfcards.empty()); ++i) {
        Engine::Get().Tick(1.0f / 60.0f);
        game = GameObject::FindObjectOfType<rubo::game_trainee_guessthesounds_GameManager>();
    }
    if (!bundle || !game || game->_lisOfcards.empty()) {
        state.SkipWithError("the sound game's cards did not come up");
        return;
    }
    for (auto _ : state) {
        game->_timer = game->time;  // the clock keeps running without ever running out
        Bench_Frame();
    }
    state.counters["cards"] = static_cast<double>(game->_lisOfcards.size());
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_GuessTheSoundFullRowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
