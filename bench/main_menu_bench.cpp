// Opening the main menu (building its objects and the first frame) and one steady frame of
// it: the per-frame updates of its behaviours and the collection of everything it draws.
#include <benchmark/benchmark.h>

#include "bench_engine.h"
#include "platform/engine/engine_all.h"
#include "scenes/main_menu/main_menu_scene.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"

using namespace engine;

namespace {

void Prepare() {
    Prepare_Bench_Engine("rubo-main-menu-bench");
    PlayerPrefs::SetInt(rubo::Constants::TUTORIAL_MAIN_MENU_FINISHED, 1);
    rubo::AlertPanel::SetProbe([](std::function<void(bool)> done) { done(true); });
    SceneManager::AddToBuild({rubo::Constants::SCENE_MAIN_MENU, "",
                              [](Scene& s) { rubo::scenes::BuildMainMenuScene(s); }});
}

void BM_MainMenuOpen(benchmark::State& state) {
    Prepare();
    Bench_Scene_Open(state, rubo::Constants::SCENE_MAIN_MENU);
}
BENCHMARK(BM_MainMenuOpen)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrame(benchmark::State& state) {
    Prepare();
    Bench_Scene_Frame(state, rubo::Constants::SCENE_MAIN_MENU);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
