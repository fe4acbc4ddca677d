// Download of a 50 MB object from the embedded storage against copying the same file. The
// download makes its file and folder durable (fsync) before it reports success, so the fair
// comparison is a copy followed by `sync` (BM_PlainFileCopyThenSync); the plain copies show
// what the durability costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/cloud/app.h"
#include "platform/cloud/embedded_backend.h"
#include "platform/cloud/storage.h"
#include "platform/cloud/task.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kSize = 50u << 20;

struct Fixture {
    Fixture() {
        dir = fs::temp_directory_path() / ("rubo-content-bench-" + std::to_string(getpid()));
        fs::create_directories(dir);
        source = (dir / "source").string();
        std::ofstream out(source, std::ios::binary);
        std::string chunk(1 << 20, 'x');
        for (size_t i = 0; i < kSize / chunk.size(); ++i)
            out.write(chunk.data(), std::streamsize(chunk.size()));
        out.close();
        cloud::CloudOptions options;
        options.folder = (dir / "cloud").string();
        app = cloud::App::Create(options);
        app->embedded()->PutObject(cloud::kDefaultBucket, "Games/big/gm_An_big", source);
    }
    ~Fixture() { fs::remove_all(dir); }
    fs::path dir;
    std::string source;
    std::shared_ptr<cloud::App> app;
};

Fixture& F() {
    static Fixture f;
    return f;
}

// Deleting the 50 MB result is no part of either transfer (and costs more when another
// thread wrote the pages), so it stays out of the timing.
void RemoveUntimed(benchmark::State& state, const std::string& file) {
    state.PauseTiming();
    fs::remove(file);
    state.ResumeTiming();
}

void BM_StorageDownloadToFile(benchmark::State& state) {
    auto ref = F().app->storage().GetReference("Games/big/gm_An_big");
    const std::string dest = (F().dir / "downloaded").string();
    for (auto _ : state) {
        auto task = ref.GetFileAsync(dest);
        task.Wait(120);
        if (!task.IsCompletedSuccessfully()) state.SkipWithError("download failed");
        RemoveUntimed(state, dest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}
BENCHMARK(BM_StorageDownloadToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainFileCopy(benchmark::State& state) {
    const std::string dest = (F().dir / "copied").string();
    for (auto _ : state) {
        fs::copy_file(F().source, dest, fs::copy_options::overwrite_existing);
        RemoveUntimed(state, dest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}
BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// `cp` followed by `sync`: the copy made durable, as the download's is.
void BM_PlainFileCopyThenSync(benchmark::State& state) {
    const std::string dest = (F().dir / "copied-synced").string();
    for (auto _ : state) {
        fs::copy_file(F().source, dest, fs::copy_options::overwrite_existing);
        ::sync();
        RemoveUntimed(state, dest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}
BENCHMARK(BM_PlainFileCopyThenSync)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same copy made on a cloud worker thread, where downloads run: on this machine a copy
// there costs more than on the main thread, which is the floor a download can reach.
void BM_PlainFileCopyOnWorker(benchmark::State& state) {
    const std::string dest = (F().dir / "copied-on-worker").string();
    for (auto _ : state) {
        cloud::Task<bool> copied;
        cloud::workers::Run([dest, copied]() mutable {
            std::error_code ec;
            fs::copy_file(F().source, dest, fs::copy_options::overwrite_existing, ec);
            copied.Complete(!ec);
        });
        copied.Wait(120);
        if (!copied.IsCompletedSuccessfully() || !copied.Result())
            state.SkipWithError("copy failed");
        RemoveUntimed(state, dest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}
BENCHMARK(BM_PlainFileCopyOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
