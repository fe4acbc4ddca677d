// Opening the level map (building every chunk and node and the first frame) and one frame of
// it while the child's node glows and the map scrolls to it: the busiest moment of the map.
#include <benchmark/benchmark.h>

#include "accounts/account.h"
#include "bench_engine.h"
#include "platform/engine/engine_all.h"
#include "scenes/map/map_scene.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"

using namespace engine;

namespace {

void Prepare() {
    Prepare_Bench_Engine("rubo-map-bench");
    PlayerPrefs::SetInt(rubo::Constants::TUTORIAL_MAP_SCENE, 1);
    rubo::AlertPanel::SetProbe([](std::function<void(bool)> done) { done(true); });
    rubo::Account::GetInstance().user.levelReached = "000010-000110-000120-";
    PlayerPrefs::SetString(rubo::Constants::LEVEL_REACHED, "000010-000110-000120-");
    SceneManager::AddToBuild(
        {rubo::Constants::SCENE_MAP_SCENE, "", [](Scene& s) { rubo::scenes::BuildMapScene(s); }});
}

void BM_MapOpen(benchmark::State& state) {
    Prepare();
    Bench_Scene_Open(state, rubo::Constants::SCENE_MAP_SCENE);
}
BENCHMARK(BM_MapOpen)->Unit(benchmark::kMillisecond);

void BM_MapFrame(benchmark::State& state) {
    Prepare();
    Bench_Scene_Frame(state, rubo::Constants::SCENE_MAP_SCENE);
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
