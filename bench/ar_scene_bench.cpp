// One steady frame of the busiest AR scenes with their target in view: the planets (six
// spinning orbits with trails and labels, the Sun) and the farm (an animal walking on
// physics): every update, the physics steps and the collection of everything drawn.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/engine_all.h"
#include "platform/kits/ar/ar_tracker.h"
#include "scenes/ar/ar_scenes.h"

using namespace engine;

namespace {

void Open(const std::string& name, SceneBuilder builder, const std::string& target) {
    Debug::SetStderrEnabled(false);
    Engine::Reset();
    SceneManager::ClearRegistry();
    const auto dir = std::filesystem::temp_directory_path() / "rubo-ar-bench";
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    PlayerPrefs::Open((dir / "settings.db").string());
    SceneManager::AddToBuild({name, "", std::move(builder)});
    SceneManager::LoadScene(name);
    for (int i = 0; i < 3; ++i) Engine::Get().Tick(1.0f / 60.0f);
    kits::ar::ArTracker::SetStatus(target, kits::ar::Status::TRACKED);
    for (int i = 0; i < 60; ++i) Engine::Get().Tick(1.0f / 60.0f);
}

void Frames(benchmark::State& state) {
    for (auto _ : state) {
        Engine::Get().Tick(1.0f / 60.0f);
        DrawList list;
        DrawRegistry::Collect(list);
        benchmark::DoNotOptimize(list.size());
    }
    PlayerPrefs::Close();
}

void BM_ArPlanetsFrame(benchmark::State& state) {
    Open(rubo::scenes::kArPlanetsScene, rubo::scenes::BuildArPlanetsScene, "planets");
    Frames(state);
}
BENCHMARK(BM_ArPlanetsFrame)->Unit(benchmark::kMillisecond);

void BM_ArFarmFrame(benchmark::State& state) {
    Open(rubo::scenes::kArFarmScene, rubo::scenes::BuildArFarmScene, "farm");
    Frames(state);
}
BENCHMARK(BM_ArFarmFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
