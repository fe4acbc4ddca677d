// The busiest moment of letter tracing: a frame while the finger drags over the dots (the
// trigger pass over every dot and wrong spot).
#include <benchmark/benchmark.h>

#include "bench_engine.h"
#include "content/art/picture.h"
#include "minigames/letter_tracing/draw_letter_game.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/physics/physics2d.h"

using namespace engine;

namespace {

void Prepare() {
    Prepare_Bench_Engine("rubo-letter-tracing-bench");
}

// Builds the smallest scene that can be traced, without a bundle. The camera frame and the letter
// picture must be given the same size, here 32 by 32. A dot has radius 0.5 and the finger 0.8, so
// at scale 1 they touch when their centres are less than 1.3 apart.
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

// One frame starts the scene and a second takes the press, both before the timing begins, so the
// loop measures dragging alone. The finger is not lifted in between.
void BM_TracingDragFrame(benchmark::State& state) {
    Prepare();
    SceneManager::AddToBuild({"Tracing", "", BuildTracing});
    SceneManager::LoadScene("Tracing");
    Engine::Get().Tick(1.0f / 60.0f);
    Input::QueuePointerDown({640, 360});
    Engine::Get().Tick(1.0f / 60.0f);
    float x = 400;
    for (auto _ : state) {
        // The finger sweeps right in steps of 4 pixels up to 884, the first value above 880, and
        // then jumps back to 400.
        x = x > 880 ? 400 : x + 4;
        Input::QueuePointerMove({x, 360});
        Engine::Get().Tick(1.0f / 60.0f);
    }
    PlayerPrefs::Close();
}
BENCHMARK(BM_TracingDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
