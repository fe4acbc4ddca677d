// The letter snake at its longest: one frame of the play scene with 30 segments added to the
// snake (the movement, the contacts of the physics step, the letters' animators, the marker
// and the collection of what the frame draws), in level mode on the game's real bundle.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/letter_snake/snake_board.h"
#include "minigames/letter_snake/snake_controls.h"
#include "minigames/letter_snake/snake_game_manager.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

// The play scene of level 1 with the snake grown to its longest.
rubo::SnakeGame_PlayerBehavior* StartLongSnake() {
    SceneManager::LoadScene("000380_2_MainGame");
    for (int i = 0; i < 3; ++i) Engine::Get().Tick(1.0f / 60.0f);
    auto* head = GameObject::FindObjectOfType<rubo::SnakeGame_PlayerBehavior>();
    if (!head) return nullptr;
    rubo::SnakeGame_FoodBehavior::canGrow = true;
    for (int i = 0; i < rubo::SnakeGame_Rules::MAX_ADDED_SEGMENTS; ++i) head->Grow();
    // Hits never end the level while it is measured.
    rubo::SnakeGame_Game_Manager::health = 1e9f;
    return head;
}

void BM_LetterSnakeFrame30Segments(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-letter-snake-bench", "game_000380");
    if (!bundle) {
        state.SkipWithError("the game's bundle could not be built");
        return;
    }
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 0;
    auto* head = StartLongSnake();
    if (!head) {
        state.SkipWithError("no snake in the play scene");
        return;
    }
    for (auto _ : state) {
        Bench_Frame();
        if (rubo::Game_Over_Manager::isOver) {  // the words were all eaten by chance
            state.PauseTiming();
            StartLongSnake();
            state.ResumeTiming();
        }
    }
    state.counters["parts"] = static_cast<double>(head ? head->_segment.size() : 0);
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_LetterSnakeFrame30Segments)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
