// The busiest moment of a quiz: a frame of the match question while a line is drawn from an
// item, every item watching the pointer.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/quiz_activities/quiz_game_manager.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

void BM_QuizMatchLineDrawn(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-quiz-bench", "quiz_000430");
    if (!bundle) {
        state.SkipWithError("no quiz bundle");
        return;
    }
    const std::string scene = bundle->GetAllScenePaths().front();
    rubo::Quiz_Game_Manager::Count_In(bundle);
    rubo::Quiz_Game_Manager::currentLevelIndex = 2;  // the match question
    SceneManager::LoadScene(scene);
    for (int i = 0; i < 3; ++i) Bench_Frame();
    GameObject* item = GameObject::Find("Canvas/Questions/Question2/Column1/0");
    if (!item) {
        state.SkipWithError("no match item");
        return;
    }
    const Vector3 at = item->transform()->position();
    Input::QueuePointerMove({at.x, at.y});
    Input::QueuePointerDown({at.x, at.y});
    Bench_Frame();
    float x = at.x;
    for (auto _ : state) {
        x = x > at.x - 300 ? x - 3 : at.x;  // toward the other column, never reaching it
        Input::QueuePointerMove({x, at.y + 40});
        Bench_Frame();
    }
    PlayerPrefs::Close();
}
BENCHMARK(BM_QuizMatchLineDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
