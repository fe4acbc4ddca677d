// Frame cost of a busy screen: layout, hit-testing and drawing of a canvas with a grid of
// buttons inside a scroll area, and a set of animators playing panel states.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/animation/animator.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/ui_all.h"

using namespace engine;

namespace {

// Resets the engine and the scene registry first, so each call starts without the scene of the
// previous one.
ScrollRect* BuildGallery(int cells) {
    Engine::Reset();
    SceneManager::ClearRegistry();
    ScrollRect* scroll = nullptr;
    // The builder captures cells and scroll by reference, so it has to run before this function
    // returns. That is why the scene is loaded right here; loading "Bench" later would use locals
    // that are gone.
    SceneManager::AddToBuild(
        {"Bench", "", [&](Scene&) {
             Canvas* c = ui::MakeCanvas("Canvas", {1920, 1080});
             scroll = ui::MakeScrollView(c, "Gallery", {}, {1800, 1000}, false, true);
             GameObject* content = scroll->content->gameObject();
             auto* grid = content->AddComponent<GridLayoutGroup>();
             // With the spacing, a cell takes 300 by 220. Six columns need 6 * 280 + 5 * 20 =
             // 1780, which fits a width of 1800. In six columns 50 cells make 9 rows, 1960 high,
             // and 200 cells make 34 rows, 7460 high, both taller than the 1000 of the view.
             grid->cellSize = {280, 200};
             grid->spacing = {20, 20};
             // Lets the content's height follow what the grid asks for, so it grows with the
             // number of cells.
             content->AddComponent<ContentSizeFitter>()->verticalFit =
                 ContentSizeFitter::FitMode::PreferredSize;
             for (int i = 0; i < cells; ++i)
                 ui::MakeButton(content, "Item" + std::to_string(i), "لعبة " + std::to_string(i));
         }});
    SceneManager::LoadScene("Bench");
    // One tick before returning keeps the first frame of the new scene out of the callers' timing.
    Engine::Get().Tick(1.0f / 60);
    return scroll;
}

void BM_GalleryFrame(benchmark::State& state) {
    BuildGallery(static_cast<int>(state.range(0)));
    DrawList list;
    for (auto _ : state) {
        Engine::Get().Tick(1.0f / 60);
        // The list is cleared and reused instead of rebuilt; without the clear, entries would pile
        // up from frame to frame.
        list.Clear();
        DrawRegistry::Collect(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GalleryFrame)->Arg(50)->Arg(200);

void BM_RaycastAll(benchmark::State& state) {
    BuildGallery(static_cast<int>(state.range(0)));
    // Only the query is timed: the engine does not tick here, so the same point is tested against
    // an unchanged layout.
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll({640, 360}));
}
BENCHMARK(BM_RaycastAll)->Arg(50)->Arg(200);

void BM_Animators(benchmark::State& state) {
    Engine::Reset();
    SceneManager::ClearRegistry();
    auto controller = std::make_shared<AnimatorController>();
    auto clip = std::make_shared<AnimationClip>("Pulse", 1.0f, true);
    // Scale goes from 1 to 1.2 at half a second and back to 1, while alpha falls from 1 to 0.5
    // over the whole second, so each animator has two curves to evaluate.
    clip->Scale("", {{0, 1}, {0.5f, 1.2f}, {1, 1}}).Alpha("", {{0, 1}, {1, 0.5f}});
    controller->AddState("Pulse", clip);
    int count = static_cast<int>(state.range(0));
    // All the images share one controller and one clip. The captured locals stay alive because the
    // scene is loaded inside this same function.
    SceneManager::AddToBuild({"Anim", "", [&](Scene&) {
                                  Canvas* c = ui::MakeCanvas("Canvas");
                                  for (int i = 0; i < count; ++i)
                                      ui::MakeImage(c, "I" + std::to_string(i), Color::white())
                                          ->gameObject()
                                          ->AddComponent<Animator>(controller);
                              }});
    SceneManager::LoadScene("Anim");
    Engine::Get().Tick(1.0f / 60);
    for (auto _ : state) Engine::Get().Tick(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Animators)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
