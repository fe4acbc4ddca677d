// What automation costs on a busy screen: one expect-text check (every object's text and
// visibility, as the script runner does before each frame while an expect waits) and a full
// dump of the object tree, on a scrolling gallery of buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine_all.h"
#include "platform/engine/rendering/dump_registry.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/engine/ui_automation/ui_automation.h"

using namespace engine;

namespace {

void BuildGallery(int cells) {
    Engine::Reset();
    SceneManager::ClearRegistry();
    InstallUiAutomation();
    SceneManager::AddToBuild(
        {"Bench", "", [&](Scene&) {
             Canvas* c = ui::MakeCanvas("Canvas", {1920, 1080});
             ScrollRect* scroll = ui::MakeScrollView(c, "Gallery", {}, {1800, 1000}, false, true);
             GameObject* content = scroll->content->gameObject();
             auto* grid = content->AddComponent<GridLayoutGroup>();
             grid->cellSize = {280, 200};
             grid->spacing = {20, 20};
             for (int i = 0; i < cells; ++i)
                 ui::MakeButton(content, "Item" + std::to_string(i), "لعبة " + std::to_string(i));
         }});
    SceneManager::LoadScene("Bench");
    Engine::Get().Tick(1.0f / 60);
}

void BM_ExpectTextCheck(benchmark::State& state) {
    BuildGallery(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bool found = false;
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
            root->ForEachInTree(
                [&](GameObject* go) {
                    if (found) return;
                    auto t = DumpRegistry::TextOf(*go);
                    found = t && *t == "not on screen" && DumpRegistry::IsVisible(*go);
                },
                false);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ExpectTextCheck)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_DumpScene(benchmark::State& state) {
    BuildGallery(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DumpRegistry::DumpScene(SceneManager::GetActiveScene()).size());
}
BENCHMARK(BM_DumpScene)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
