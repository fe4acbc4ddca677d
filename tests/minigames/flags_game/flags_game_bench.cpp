// The flags game's busiest moment: the flag phase while a part flashes, a colour button slides
// out and the complete flag fades, one frame of it with its draw list.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/tool/catalog.h"
#include "minigames/flags_game/flags_game.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"
#include "scenes/startup/startup_scenes.h"

using namespace engine;

namespace {

// Only the loop at the end is timed; building the catalog, loading the bundle and opening the
// scene happen before it. Settings and the staged tree go into a temporary folder, apart from a
// player's own data.
void BM_FlagsColouringFrame(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Engine::Reset();
    SceneManager::ClearRegistry();
    const auto dir = std::filesystem::temp_directory_path() / "rubo-flags-bench";
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    PlayerPrefs::Open((dir / "settings.db").string());
    content_tool::Catalog catalog;
    std::vector<std::string> errors;
    std::vector<content_tool::StagedFile> files;
    std::string error;
    if (!content_tool::LoadCatalog(RUBO_BENCH_SOURCE_DIR "/content/catalog", catalog, errors) ||
        !content_tool::BuildStagingTree(catalog, (dir / "tree").string(), files, error)) {
        state.SkipWithError("the catalog does not build");
        return;
    }
    const auto* item = catalog.Find("game_000210");
    auto bundle = AssetBundle::LoadFromFile(
        (dir / "tree" / item->folder() / item->names().contentName).string(), &error);
    if (!bundle) {
        state.SkipWithError(error.c_str());
        return;
    }
    rubo::scenes::RegisterContentScenes();
    // Country and phase are static and are read by the scene, so they are set before it loads.
    // Phase 2 is the colouring.
    rubo::Flags_Game_Possibiliy_Manager::levelIndex = 0;
    rubo::Flags_Game_Possibiliy_Manager::levelPhase = 2;
    SceneManager::LoadScene("000210_2_MainGame");
    Engine::Get().Tick(1.0f / 60.0f);
    auto* game = GameObject::FindObjectOfType<rubo::Flags_Game_Possibiliy_Manager>();
    auto* flag = GameObject::Find("Canvas/Board/Flag0")->GetComponent<rubo::Flags_Game_Flag>();
    int colour = 0;
    for (auto _ : state) {
        // A new colour and part are chosen as soon as the game takes clicks again, which keeps its
        // animations running. The counter rises between the two calls: the first round takes
        // colour entry 0 and part 1, the next entry 1 and part 2, then entry 2 and part 0.
        if (game->canClick) {
            game->Color_Btn_Click(game->finalRandomColorIndexes[static_cast<size_t>(colour++ % 4)]);
            flag->Part_Btn_Select(colour % 3);
        }
        Engine::Get().Tick(1.0f / 60.0f);
        DrawList list;
        DrawRegistry::Collect(list);
        // Using the size keeps the compiler from dropping the collected list as unused work.
        benchmark::DoNotOptimize(list.size());
    }
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_FlagsColouringFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
