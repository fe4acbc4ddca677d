// The busiest moment of a connect-the-dots drawing: a frame while the finger leads the pen
// round a face of 24 dots, its trail growing behind it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_engine.h"
#include "minigames/elements/connect_dots_board.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

// Measures one frame per iteration while a held pointer leads the pen along the outline. The
// drawing is built once and goes on from iteration to iteration, so the frames differ as the trail
// grows.
void BM_ConnectDotsDrawing(benchmark::State& state) {
    Prepare_Bench_Engine("rubo-connect-dots-bench");
    SceneManager::AddToBuild({"Dots", "", [](Scene&) {
                                  GameObject* cam = GameObject::Create("Main Camera");
                                  // Camera::main() below finds the camera by this tag.
                                  cam->SetTag("MainCamera");
                                  auto* camera = cam->AddComponent<Camera>();
                                  camera->orthographic = true;
                                  camera->orthographicSize = 5;
                                  cam->transform()->SetPosition({0, 0, -10});
                              }});
    SceneManager::LoadScene("Dots");
    Bench_Frame();
    std::vector<Vector2> face;
    for (int i = 0; i < 24; ++i) {
        // 24 points 15 degrees apart on a circle of radius 3.5, which fits the camera's half
        // height of 5.
        const float a = static_cast<float>(i) * 6.2831853f / 24;
        face.push_back({3.5f * std::cos(a), 3.5f * std::sin(a)});
    }
    auto sprite = Sprite::FromTexture(std::make_shared<Texture2D>(16, 16));
    rubo::Connect_Dots_Look look;
    look.dot = look.pen = look.lastPoint = look.checkedPoint = look.hand = sprite;
    auto* dots = rubo::Build_Connect_Dots(nullptr, {face, {{-1, 1}, {1, 1}}, {}}, look);
    Bench_Frame();
    Camera* camera = Camera::main();
    // The pointer queue takes screen positions, while the dots are given in world units.
    auto screen = [camera](Vector2 w) {
        const Vector3 s = camera->WorldToScreenPoint({w.x, w.y, 0});
        return Vector2{s.x, s.y};
    };
    // The move comes before the press so that the press lands on the first dot, where the pen
    // waits.
    Input::QueuePointerMove(screen(face[0]));
    Input::QueuePointerDown(screen(face[0]));
    Bench_Frame();
    size_t target = 1;
    for (auto _ : state) {
        // The finger just beyond the target dot; it rests once the outline is drawn.
        if (dots->targetDotLayer == 0)
            target = static_cast<size_t>(dots->targetNextPointIndex) % face.size();
        // 1.05 times the radius of 3.5 is 3.675, so the finger stays 0.175 units outside the
        // target dot.
        const Vector2 ahead = face[target] * 1.05f;
        Input::QueuePointerMove(screen(ahead));
        Bench_Frame();
    }
    PlayerPrefs::Close();
}
// The count is fixed because each iteration advances the same drawing; a varying count would
// average over different lengths of trail.
BENCHMARK(BM_ConnectDotsDrawing)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
