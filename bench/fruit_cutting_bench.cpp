// The fruit-cutting game's busiest moment: the largest wave (five numbered fruits) in the air,
// splashes fading and halves flying, while the knife sweeps back and forth with its trail. One
// iteration is one frame: the updates, the physics step, the blade's sweep and everything drawn.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/tool/catalog.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/fruit_cutting/fruit_cutting_game.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/physics/physics2d.h"
#include "scenes/startup/startup_scenes.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The repository's catalog built once into a temporary storage tree.
fs::path BuiltCatalog(content_tool::Catalog& catalog) {
    const fs::path folder = fs::temp_directory_path() / "rubo-fruit-bench";
    std::vector<std::string> errors;
    content_tool::LoadCatalog(RUBO_BENCH_SOURCE_DIR "/content/catalog", catalog, errors);
    std::vector<content_tool::StagedFile> files;
    std::string error;
    content_tool::BuildStagingTree(catalog, folder.string(), files, error);
    return folder;
}

void BM_FruitCuttingBusiestFrame(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Engine::Reset();
    SceneManager::ClearRegistry();
    Random::InitState(1);
    content_tool::Catalog catalog;
    const fs::path storage = BuiltCatalog(catalog);
    Application::SetPersistentDataPath(storage.string());
    PlayerPrefs::Open((storage / "settings.db").string());
    rubo::scenes::RegisterContentScenes();
    const auto* item = catalog.Find("game_000150");
    if (!item) {
        state.SkipWithError("no fruit game in the catalog");
        return;
    }
    auto bundle = AssetBundle::LoadFromFile(
        (storage / item->folder() / item->names().contentName).string(), nullptr);
    rubo::Game_Over_Manager::levelIndex = 5;  // four wrong fruits beside the answer
    rubo::Game_Over_Manager::isLevel = true;
    SceneManager::LoadScene("000150_2_MainGame");
    const float dt = 1.0f / 60.0f;
    Engine::Get().Tick(dt);
    Engine::Get().Tick(dt);
    auto* game = GameObject::FindObjectOfType<rubo::Tarinee_FruityNumbers_Manager>();
    if (!bundle || !game) {
        state.SkipWithError("the fruit game's play scene did not open");
        return;
    }
    // Until the whole wave is up, then the fruits are held where the throw took them.
    for (int i = 0; i < 600; ++i) {
        Engine::Get().Tick(dt);
        if (static_cast<int>(
                GameObject::FindObjectsOfType<rubo::Tarinee_FruityNumbers_Fruit_Script>().size()) >=
            game->_listLenth)
            break;
    }
    auto fruits = GameObject::FindObjectsOfType<rubo::Tarinee_FruityNumbers_Fruit_Script>();
    float x = -6;
    for (auto* f : fruits) {
        auto* rb = f->GetComponent<Rigidbody2D>();
        rb->SetIsKinematic(true);
        rb->SetVelocity({0, 0});
        f->transform()->SetPosition({x, 2.5f, 0});
        x += 3;
    }
    // The knife goes down low on the screen, below the fruits, and sweeps.
    Camera* cam = Camera::main();
    auto screen = [&](float wx) {
        Vector3 s = cam->WorldToScreenPoint({wx, -3, 0});
        return Vector2{s.x, s.y};
    };
    Input::QueuePointerMove(screen(-7));
    Input::QueuePointerDown(screen(-7));
    Engine::Get().Tick(dt);
    int frame = 0;
    for (auto _ : state) {
        const float phase = static_cast<float>(frame++ % 60) / 60.0f;
        Input::QueuePointerMove(screen(-7 + 14 * (phase < 0.5f ? phase * 2 : 2 - phase * 2)));
        Engine::Get().Tick(dt);
        DrawList list;
        DrawRegistry::Collect(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["fruits"] = static_cast<double>(fruits.size());
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_FruitCuttingBusiestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
