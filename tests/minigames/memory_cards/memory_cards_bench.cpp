// The busiest moment of the memory cards: a frame while all twelve cards of a level turn at
// once.
#include <benchmark/benchmark.h>

#include "bench_engine.h"
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/memory_cards/memory_game.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/ui_builders.h"

using namespace engine;

namespace {

void Prepare() {
    Prepare_Bench_Engine("rubo-memory-cards-bench");
}

// Builds the play scene in code, so the manager's pictures, card prefab and grid must be set here
// before its first tick.
void BuildMemory(Scene&) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    GameObject* grid = ui::MakeObject(canvas, "Cards", {0, 0}, {1700, 820});
    grid->AddComponent<GridLayoutGroup>()->cellSize = {200, 200};
    auto* game = GameObject::Create("Board")->AddComponent<rubo::Memory_Game_Manager>();
    auto face = Sprite::FromTexture(std::make_shared<Texture2D>(8, 8));
    // One blank texture serves as all twelve pictures and for all five sets, so the scene loads no
    // picture files.
    rubo::Card_Pictures set(12, face);
    game->cards_Sprites_Set_A = game->cards_Sprites_Set_B = game->cards_Sprites_Set_C =
        game->cards_Sprites_Set_D = game->cards_Sprites_Set_E = set;
    // The image and the card component share the prefab's root, and myImg has to be linked by
    // hand.
    game->Card_Game_Object = Prefab::Create("Card", true);
    auto* img = game->Card_Game_Object.root()->AddComponent<Image>();
    game->Card_Game_Object.root()->AddComponent<rubo::Memory_Game_Card>()->myImg = img;
    game->cardsSpawnPosition = grid;
}

void BM_MemoryAllCardsTurning(benchmark::State& state) {
    Prepare();
    SceneManager::AddToBuild({"Memory", "", BuildMemory});
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadScene("Memory");
        // Each pass reloads the scene and runs 62 ticks, about 1.03 s of game time, with the clock
        // paused. Only the one frame after that is timed, since the turn is soon over and cannot
        // be measured twice in one scene.
        for (int i = 0; i < 62; ++i) Engine::Get().Tick(1.0f / 60.0f);  // the covers start turning
        state.ResumeTiming();
        Bench_Frame();
    }
    PlayerPrefs::Close();
}
BENCHMARK(BM_MemoryAllCardsTurning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
