// The busiest moments of the letter games: a frame of letter tracing while the finger drags
// over the dots (the trigger pass over every dot and wrong spot), and a frame of the memory
// cards while all twelve cards of a level turn at once.
#include <benchmark/benchmark.h>

#include "bench_engine.h"
#include "content/art/picture.h"
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/letter_tracing/draw_letter_game.h"
#include "minigames/memory_cards/memory_game.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/ui_builders.h"

using namespace engine;

namespace {

void Prepare() {
    Prepare_Bench_Engine("rubo-letter-games-bench");
}

void BuildTracing(Scene&) {
    const auto frame = rubo::Draw_Letter_Game_Rules::Frame_For(32, 32);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({frame.centre.x, frame.centre.y, -10});
    cam->AddComponent<Camera>()->orthographicSize = frame.orthographicSize;
    auto* game = GameObject::Create("Letter")->AddComponent<rubo::Draw_Letter_Game_Game_Manager>();
    game->letterTextures = {art::RenderLetterDots("ج", 32, 32)};
    game->pointPrefab = Prefab::Create("Dot");
    game->pointPrefab.root()->AddComponent<CircleCollider2D>(0.5f)->isTrigger = true;
    game->pointPrefab.root()->AddComponent<rubo::Draw_Letter_Game_Game_Dot>();
    game->touchScreenPrefabPoint = Prefab::Create("TouchPoint");
    game->touchScreenPrefabPoint.root()->SetTag(rubo::Draw_Letter_Game_Game_Manager::PLAYER_TAG);
    game->touchScreenPrefabPoint.root()->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    game->touchScreenPrefabPoint.root()->AddComponent<CircleCollider2D>(0.8f)->isTrigger = true;
}

// The scene gets one tick before the press, so its objects exist when the pointer goes down, and a
// second tick to take in the press. The pointer is never released, so every timed frame is part of
// one long drag.
void BM_TracingDragFrame(benchmark::State& state) {
    Prepare();
    SceneManager::AddToBuild({"Tracing", "", BuildTracing});
    SceneManager::LoadScene("Tracing");
    Engine::Get().Tick(1.0f / 60.0f);
    Input::QueuePointerDown({640, 360});
    Engine::Get().Tick(1.0f / 60.0f);
    float x = 400;
    for (auto _ : state) {
        // Sweeps the finger from left to right and jumps back: the first move is to 404, the
        // values climb by 4 to 884, which is the first one above 880, and the next is 400 again.
        // One full sweep is 122 frames at a constant height of 360.
        x = x > 880 ? 400 : x + 4;
        Input::QueuePointerMove({x, 360});
        Engine::Get().Tick(1.0f / 60.0f);
    }
    PlayerPrefs::Close();
}
BENCHMARK(BM_TracingDragFrame)->Unit(benchmark::kMicrosecond);

void BuildMemory(Scene&) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    GameObject* grid = ui::MakeObject(canvas, "Cards", {0, 0}, {1700, 820});
    grid->AddComponent<GridLayoutGroup>()->cellSize = {200, 200};
    auto* game = GameObject::Create("Board")->AddComponent<rubo::Memory_Game_Manager>();
    auto face = Sprite::FromTexture(std::make_shared<Texture2D>(8, 8));
    // All five sets get the same twelve entries, each pointing to one shared 8 by 8 sprite, so the
    // choice of set makes no difference to the pictures shown.
    rubo::Card_Pictures set(12, face);
    game->cards_Sprites_Set_A = game->cards_Sprites_Set_B = game->cards_Sprites_Set_C =
        game->cards_Sprites_Set_D = game->cards_Sprites_Set_E = set;
    game->Card_Game_Object = Prefab::Create("Card", true);
    // The image is added before the card behaviour because the card's myImg is set to point at it.
    auto* img = game->Card_Game_Object.root()->AddComponent<Image>();
    game->Card_Game_Object.root()->AddComponent<rubo::Memory_Game_Card>()->myImg = img;
    game->cardsSpawnPosition = grid;
}

void BM_MemoryAllCardsTurning(benchmark::State& state) {
    Prepare();
    SceneManager::AddToBuild({"Memory", "", BuildMemory});
    for (auto _ : state) {
        // Every iteration reloads the scene to reach the same moment again, with the clock
        // stopped. The 62 ticks are about 1.03 seconds of game time, and only the single frame
        // after them is timed. Changing the delay before the cards turn means changing the 62 as
        // well.
        state.PauseTiming();
        SceneManager::LoadScene("Memory");
        for (int i = 0; i < 62; ++i) Engine::Get().Tick(1.0f / 60.0f);  // the covers start turning
        state.ResumeTiming();
        Bench_Frame();
    }
    PlayerPrefs::Close();
}
BENCHMARK(BM_MemoryAllCardsTurning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
