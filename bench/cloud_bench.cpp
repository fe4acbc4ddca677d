// Read-once and merge throughput of the embedded backend through the client classes, as the
// app issues them (one task per operation, completed on the app's worker).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/cloud/cloud_all.h"
#include "platform/engine/log.h"

namespace {

// Holds the signed-in app and the account node that the three benchmarks share, so account
// creation and the first write happen once.
struct Fixture {
    Fixture() {
        engine::Debug::SetStderrEnabled(false);
        dir = std::filesystem::temp_directory_path() /
              ("rubo-cloud-bench-" + std::to_string(::getpid()));
        // Process ids get reused, so a folder left by an earlier run is cleared before the app
        // opens it.
        std::filesystem::remove_all(dir);
        cloud::CloudOptions o;
        o.folder = dir.string();
        o.pwhashOpsLimit = 1;
        o.pwhashMemLimit = 8192;
        app = cloud::App::Create(o);
        app->auth().CreateUserWithEmailAndPasswordAsync("bench@rubo.app", "bench-pass").Wait();
        node = app->database().GetReference("AccountsData/bench@ruboapp");
        cloud::Json user = {{"name", "Sara"},          {"surname", "B"},
                            {"birthDate", "1/1/2018"}, {"gender", "female"},
                            {"starsCollected", 12},    {"levelReached", "000110-000120-"}};
        node.SetValueAsync({{"User0", user}, {"parentName", "P"}, {"deviceID", "d"}}).Wait();
    }
    ~Fixture() {
        // Members are destroyed only after this body, so the app reference is dropped by hand
        // before its folder is deleted.
        app.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::shared_ptr<cloud::App> app;
    cloud::DatabaseReference node;
};

// Built on the first call and destroyed at program exit.
Fixture& F() {
    static Fixture f;
    return f;
}

void BM_ReadOnce(benchmark::State& state) {
    // Fetched before the loop so that building the fixture is not timed.
    auto& f = F();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            auto t = f.node.GetValueAsync();
            t.Wait();
            benchmark::DoNotOptimize(t.Result().childrenCount());
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

// 10,000 merges issued at once, then each awaited and checked: the queue kept full.
void BM_MergePipelined(benchmark::State& state) {
    auto& f = F();
    // Grows with each merge, so no two merges in this run write the same value.
    int64_t n = 0;
    std::vector<cloud::Task<cloud::Done>> merges;
    merges.reserve(10000);
    for (auto _ : state) {
        merges.clear();
        for (int i = 0; i < 10000; ++i)
            merges.push_back(f.node.Child("User0").UpdateChildrenAsync({{"starsCollected", n++}}));
        // SkipWithError does not leave this inner loop, so the remaining merges are still awaited.
        for (auto& m : merges)
            if (!m.Wait() || !m.IsCompletedSuccessfully()) state.SkipWithError("merge failed");
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

// 10,000 merges one by one, each awaited and checked before the next, as a screen saves.
void BM_MergeOneByOne(benchmark::State& state) {
    auto& f = F();
    int64_t n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            auto m = f.node.Child("User0").UpdateChildrenAsync({{"starsCollected", n++}});
            if (!m.Wait() || !m.IsCompletedSuccessfully()) state.SkipWithError("merge failed");
        }
    }
    // One iteration is 10,000 merges, so the reported rate is per merge.
    state.SetItemsProcessed(state.iterations() * 10000);
}

}  // namespace

// The work is done on the app's worker, which the main thread's processor time would miss, hence
// real time. A single iteration already covers 10,000 operations.
BENCHMARK(BM_ReadOnce)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_MergePipelined)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_MergeOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_MAIN();
