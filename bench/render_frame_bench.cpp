// Frame cost of the world renderers and the offscreen SDL2 backend: 200 sprites and 100 text
// labels on a 1280x720 screen.
#include <benchmark/benchmark.h>

#include <map>

#include "platform/engine/engine_all.h"
#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/engine/rendering/text_mesh.h"
#include "platform/render/sdl_renderer.h"

using namespace engine;

namespace {

// Stands in for the shaping module: one cached picture per text, as a real shaper caches.
void InstallCachedTextStandIn() {
    // The cache is static so that the callbacks can use it without a capture and it outlives this
    // call. Its key is the text alone: requests for the same text in another size or colour get
    // the same picture.
    static std::map<std::string, std::shared_ptr<Texture2D>> cache;
    TextService::Install(
        {[](const TextRequest& r) {
             // The measured size depends only on the font size, not on the text: size 10 gives 40
             // by 13 for any label.
             return Vector2{r.fontSize * 4, r.fontSize * 1.3f};
         },
         [](const TextRequest& r) {
             // Indexing the map inserts a null pointer for a new text, which the next line fills;
             // a known text costs just the lookup.
             auto& t = cache[r.text];
             if (!t) t = std::make_shared<Texture2D>(120, 40, Color32{255, 255, 255, 200});
             return t;
         }});
}

// The benchmarks below share one scene. The library may call a benchmark function several times
// while it looks for an iteration count, and the static flag keeps those calls from registering
// and loading the scene again.
void BuildScene() {
    static bool built = false;
    if (built) return;
    built = true;
    Debug::SetStderrEnabled(false);
    Screen::SetSize(1280, 720);
    SceneManager::AddToBuild(
        {"Bench", "", [](Scene&) {
             GameObject* cam = GameObject::Create("Main Camera");
             cam->transform()->SetPosition({0, 0, -10});
             cam->AddComponent<Camera>();
             auto tex = std::make_shared<Texture2D>(64, 64, Color32{200, 80, 40, 255});
             auto sprite = Sprite::FromTexture(tex, 64);
             // The fixed seed gives the same layout in every run. Sprites take three random values
             // each and labels two from the same sequence, so a change to the sprite loop also
             // moves the labels.
             Random::InitState(1);
             for (int i = 0; i < 200; ++i) {
                 GameObject* go = GameObject::Create("S" + std::to_string(i));
                 // The ranges span 16 by 9 units, the same proportions as the 1280 by 720 screen.
                 go->transform()->SetPosition({Random::Range(-8.0f, 8.0f),
                                               Random::Range(-4.5f, 4.5f),
                                               Random::Range(0.0f, 5.0f)});
                 // Spreads the sprites over three sorting orders (67, 67 and 66 of them), so order
                 // and depth both vary within the scene.
                 go->AddComponent<SpriteRenderer>(sprite)->sortingOrder = i % 3;
             }
             for (int i = 0; i < 100; ++i) {
                 GameObject* go = GameObject::Create("T" + std::to_string(i));
                 go->transform()->SetPosition(
                     {Random::Range(-8.0f, 8.0f), Random::Range(-4.5f, 4.5f), 0});
                 go->AddComponent<TextMesh>("نص " + std::to_string(i % 20));
             }
         }});
    SceneManager::LoadScene("Bench");
    Engine::Get().Tick(1.0f / 60.0f);
    InstallCachedTextStandIn();
}

void BM_CollectWorld(benchmark::State& state) {
    BuildScene();
    for (auto _ : state) {
        // The list is new in each iteration, so the cost of growing it is part of the measured
        // time.
        DrawList list;
        DrawRegistry::Collect(list);
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_CollectWorld)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameOffscreen(benchmark::State& state) {
    BuildScene();
    auto renderer = render::SdlRenderer::CreateOffscreen(1280, 720);
    for (auto _ : state) {
        DrawList list;
        DrawRegistry::Collect(list);
        renderer->Draw(list);
    }
    // A rate counter is divided by the measured time when reported: 100 iterations in 2 seconds
    // show as 50.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond);

// A frame that shows what the last one showed: collected and compared, not drawn.
void BM_UnchangedFrame(benchmark::State& state) {
    BuildScene();
    auto renderer = render::SdlRenderer::CreateOffscreen(1280, 720);
    // This untimed frame gives the renderer something to compare with. Nothing ticks the engine in
    // the loop, so the scene stays as it was.
    renderer->RenderFrame();
    for (auto _ : state) benchmark::DoNotOptimize(renderer->RenderFrame());
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_ScreenshotToPng(benchmark::State& state) {
    BuildScene();
    auto renderer = render::SdlRenderer::CreateOffscreen(1280, 720);
    std::string path = "/tmp/rubo-bench-shot.png";
    // The path is the same each time, so repeated iterations do not leave a growing pile of files.
    for (auto _ : state) benchmark::DoNotOptimize(renderer->SaveScreenshot(path));
}
BENCHMARK(BM_ScreenshotToPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
