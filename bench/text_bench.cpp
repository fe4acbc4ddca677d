// Text shaping and rasterisation: 100 distinct Arabic texts from a cold cache, and the same
// texts answered from the cache.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/render/text/text_renderer.h"

namespace {

// Builds the same 100 requests on every call, which lets a warm-up pass and the timed loop ask for
// identical texts.
std::vector<engine::TextRequest> Texts() {
    static const char* words[] = {"مرحبا", "نجمة", "قطة", "تفاحة", "مدرسة",
                                  "أرنب",  "كتاب", "شمس", "بحر",   "قمر"};
    std::vector<engine::TextRequest> out;
    for (int i = 0; i < 100; ++i) {
        engine::TextRequest r;
        // The last digit picks the first word and the tens digit the second, so i = 37 joins
        // words[7], words[3] and "37". The number alone already makes each text unique.
        r.text = std::string(words[i % 10]) + " " + words[(i / 10) % 10] + " " + std::to_string(i);
        r.fontSize = 36;
        out.push_back(r);
    }
    return out;
}

void BM_RasterizeArabicCold(benchmark::State& state) {
    auto texts = Texts();
    engine::TextRenderer::Rasterize(texts[0]);  // fonts loaded outside the timing
    for (auto _ : state) {
        // Clearing is inside the timed loop, so each iteration pays for it and then for all 100
        // texts again.
        engine::TextRenderer::ClearCache();
        for (const auto& r : texts) benchmark::DoNotOptimize(engine::TextRenderer::Rasterize(r));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_RasterizeArabicCold)->Unit(benchmark::kMillisecond);

void BM_RasterizeArabicCached(benchmark::State& state) {
    auto texts = Texts();
    engine::TextRenderer::ClearCache();
    // One untimed pass fills the cache after it was cleared. The result stands for cached answers
    // only while the cache can hold all 100 texts at once.
    for (const auto& r : texts) engine::TextRenderer::Rasterize(r);
    for (auto _ : state)
        for (const auto& r : texts) benchmark::DoNotOptimize(engine::TextRenderer::Rasterize(r));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_RasterizeArabicCached)->Unit(benchmark::kMicrosecond);

void BM_MeasureArabicCached(benchmark::State& state) {
    auto texts = Texts();
    // Measures each text once before the timing, so first-time work stays out of the loop.
    for (const auto& r : texts) engine::TextRenderer::Measure(r);
    for (auto _ : state)
        for (const auto& r : texts) benchmark::DoNotOptimize(engine::TextRenderer::Measure(r));
    // Counts texts, not passes: each iteration adds 100 items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_MeasureArabicCached)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
