// The cost of vector art: parsing a map chunk's SVG document (the largest the app draws), drawing
// it at the window's size (what the renderer does once for each new size), and drawing a 160-pixel
// button; and the frame after, when the drawing comes from the renderer's cache.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/draw_list.h"
#include "platform/engine/file.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/svg/svg_picture.h"

namespace {

std::string Document(const std::string& name) {
    auto text = engine::File::ReadAllText(std::string(RUBO_BENCH_ART_DIR) + "/" + name + ".svg");
    return text ? *text : std::string();
}

std::shared_ptr<render::SvgPicture> Parse(const std::string& doc) {
    return render::SvgPicture::FromBytes(reinterpret_cast<const uint8_t*>(doc.data()), doc.size());
}

void BM_ParseMapChunk(benchmark::State& state) {
    const std::string doc = Document("map_chunk_1");
    for (auto _ : state) benchmark::DoNotOptimize(Parse(doc));
}
BENCHMARK(BM_ParseMapChunk)->Unit(benchmark::kMillisecond);

void BM_DrawMapChunk1280x720(benchmark::State& state) {
    auto chunk = Parse(Document("map_chunk_1"));
    if (!chunk) return state.SkipWithError("no map chunk picture");
    for (auto _ : state) benchmark::DoNotOptimize(chunk->Draw(1280, 720));
}
BENCHMARK(BM_DrawMapChunk1280x720)->Unit(benchmark::kMillisecond);

void BM_DrawButton160(benchmark::State& state) {
    auto button = Parse(Document("button_play"));
    if (!button) return state.SkipWithError("no button picture");
    for (auto _ : state) benchmark::DoNotOptimize(button->Draw(160, 160));
}
BENCHMARK(BM_DrawButton160)->Unit(benchmark::kMicrosecond);

// A frame showing the chunk over the whole 1280x720 target once its drawing is cached.
void BM_FrameWithCachedChunk(benchmark::State& state) {
    auto renderer = render::SdlRenderer::CreateOffscreen(1280, 720);
    auto texture = render::SvgTexture(Parse(Document("map_chunk_1")), "map_chunk_1", 960, 540);
    if (!renderer || !texture) return state.SkipWithError("no renderer or picture");
    engine::DrawList list;
    list.AddRect({0, 0, 1280, 720}, engine::Color::white(), texture);
    renderer->Draw(list);
    for (auto _ : state) renderer->Draw(list);
    state.counters["drawings"] = static_cast<double>(renderer->vectorRasterizations());
}
BENCHMARK(BM_FrameWithCachedChunk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
