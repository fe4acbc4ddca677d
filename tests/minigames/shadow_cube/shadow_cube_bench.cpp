// The busiest moment of the shadow cube: a frame while the cube turns, all four textured faces
// and the lit body drawn through the perspective camera.
#include <benchmark/benchmark.h>

#include "bench_engine.h"
#include "minigames/shadow_cube/game_110_cube_rotator.h"
#include "minigames/shadow_cube/game_110_game_manager.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/physics/physics3d.h"
#include "platform/engine/rendering/mesh_renderer.h"

using namespace engine;

namespace {

// BuildCube sets this on every load of the scene. The benchmark loads the scene and ticks once
// before using it, so that it points into the cube just built.
rubo::Game_110_Cube_Rotator* rotator = nullptr;

void BuildCube(Scene&) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographic = false;
    cam->transform()->SetPosition({0, 0, -10});
    GameObject::Create("Light")->AddComponent<Light>();
    auto* game = GameObject::Create("Game")->AddComponent<rubo::Game_110_Game_Manager>();
    GameObject* cube = GameObject::Create("Cube");
    cube->transform()->SetLocalScale({2.4f, 2.4f, 2.4f});
    cube->AddComponent<BoxCollider>();
    GameObject::Create("Body", cube->transform())->AddComponent<MeshRenderer>(PrimitiveType::Cube);
    auto texture = std::make_shared<Texture2D>(256, 256);
    // Each face is turned a further -90 degrees about the vertical axis, and its offset is turned
    // with it: face 0 lies at z -0.505, towards the camera, and face 1 at x 0.505. The body
    // reaches 0.5 from its centre, so the extra 0.005 keeps the quads just outside it and their
    // pixels do not fight with the body's.
    for (int f = 0; f < 4; ++f) {
        GameObject* face = GameObject::Create("Face" + std::to_string(f), cube->transform());
        const Quaternion turn = Quaternion::Euler(0, -90.0f * static_cast<float>(f), 0);
        face->transform()->SetLocalRotation(turn);
        face->transform()->SetLocalPosition(turn * Vector3{0, 0, -0.505f});
        auto* rend = face->AddComponent<MeshRenderer>(PrimitiveType::Quad, Color::black());
        rend->texture = texture;
        rend->shading = Shading::Unlit;
        game->cubeSidesImgs.push_back(rend);
    }
    game->cubeShadow = cube;
    rotator = cube->AddComponent<rubo::Game_110_Cube_Rotator>();
    rotator->gameMan = game;
}

// Every pass loads the scene afresh and runs the turn to the same point, 20 ticks of 1/60 second,
// before one frame is timed. Without the reload, later passes would meet a cube at another angle
// or one that has stopped turning. Loading and the ticks before the measured frame are kept out of
// the time by the pause.
void BM_ShadowCubeTurning(benchmark::State& state) {
    Prepare_Bench_Engine("rubo-shadow-cube-bench");
    SceneManager::AddToBuild({"Cube", "", BuildCube});
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadScene("Cube");
        Engine::Get().Tick(1.0f / 60.0f);
        rotator->Rotate(true);
        for (int i = 0; i < 20; ++i) Engine::Get().Tick(1.0f / 60.0f);  // a third of the turn
        state.ResumeTiming();
        Bench_Frame();
    }
    PlayerPrefs::Close();
}
BENCHMARK(BM_ShadowCubeTurning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
