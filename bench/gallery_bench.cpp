// A gallery of 200 games: the frames while the games section creates its buttons, one per
// frame, then steady frames of the full list. Reported, in main-thread processor time: the
// first and the last ten frames of the filling (their mean), how much a frame grows per
// button already made, the longest frame while it fills and a steady frame. A frame whose cost
// does not depend on the buttons made keeps last_over_first near 1; the goals are a longest
// frame <= 1 ms and a steady frame <= 0.15 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <vector>

#include "content/scroll_snap_new.h"
#include "platform/cloud/app.h"
#include "platform/engine/engine_all.h"
#include "scenes/gallery/gallery_scene.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"

using namespace engine;

namespace {

constexpr int kItems = 200;
constexpr int kEnds = 10;  // frames averaged at each end of the filling
constexpr int kSteady = 60;

void Prepare() {
    Debug::SetStderrEnabled(false);
    Engine::Reset();
    SceneManager::ClearRegistry();
    const auto dir = std::filesystem::temp_directory_path() / "rubo-gallery-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    cloud::Configure((dir / "cloud").string());
    PlayerPrefs::Open((dir / "settings.db").string());
    std::string saved;
    for (int i = 0; i < kItems; ++i) saved += "game_" + std::to_string(100000 + i * 10) + "-";
    PlayerPrefs::SetString(rubo::Constants::GAME_SAVED_KEY, saved);
    rubo::AlertPanel::SetProbe([](std::function<void(bool)> done) { done(true); });
    SceneManager::AddToBuild(
        {rubo::Constants::SCENE_GALLERY, "", [](Scene& s) { rubo::scenes::BuildGalleryScene(s); }});
}

// The main thread's own processor time: on a shared machine the wall clock also counts the
// time other processes held the core.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double FrameMs() {
    const double start = ThreadMs();
    Engine::Get().Tick(1.0f / 60.0f);
    DrawList list;
    DrawRegistry::Collect(list);
    benchmark::DoNotOptimize(list.size());
    return ThreadMs() - start;
}

void BM_GalleryOf200Games(benchmark::State& state) {
    Prepare();
    std::vector<double> frames, steady;
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadScene(rubo::Constants::SCENE_GALLERY);
        Engine::Get().Tick(1.0f / 60.0f);
        Engine::Get().Tick(1.0f / 60.0f);
        GameObject::FindObjectOfType<rubo::ScrollSnap_New>()->SnapToIndex(
            rubo::ScrollSnap_New::GAMES_SECTION);
        state.ResumeTiming();
        frames.clear();
        steady.clear();
        for (int i = 0; i < kItems; ++i) frames.push_back(FrameMs());
        for (int i = 0; i < kSteady; ++i) steady.push_back(FrameMs());
    }
    if (getenv("GALLERY_BENCH_FRAMES"))
        for (size_t i = 0; i < frames.size(); ++i) fprintf(stderr, "%zu %.2f\n", i, frames[i]);
    const auto mean = [](auto from, auto to) {
        return std::accumulate(from, to, 0.0) / static_cast<double>(to - from);
    };
    const double first = mean(frames.begin(), frames.begin() + kEnds);
    const double last = mean(frames.end() - kEnds, frames.end());
    std::sort(steady.begin(), steady.end());
    state.counters["first_ms"] = first;
    state.counters["last_ms"] = last;
    state.counters["last_over_first"] = last / first;
    state.counters["us_per_item_made"] = (last - first) * 1e3 / (kItems - kEnds);
    state.counters["max_ms"] = *std::max_element(frames.begin(), frames.end());
    state.counters["steady_ms"] = steady[steady.size() / 2];
    cloud::App::ResetDefaultInstance();
    PlayerPrefs::Close();
}
BENCHMARK(BM_GalleryOf200Games)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
