// The busiest moment of the face challenge: a frame of its drawing stage on the real bundle while
// the finger leads the pen round the face, its trail growing, the clock and the scrolling
// background running.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench_bundle.h"
#include "minigames/elements/connect_dots.h"
#include "minigames/elements/words_completer.h"
#include "minigames/elements/words_completer_rules.h"
#include "minigames/face_challenge/game_000440_game_manager.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/quiz_activities/slide_answer_activity.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

void Frames(int n) {
    for (int i = 0; i < n; ++i) Bench_Frame();
}

// Only the drawing is timed. The word and the eyebrows are played through before the loop, because
// the drawing stage comes after them; whatever is found missing on the way ends the run with an
// error instead of a measurement.
void BM_FaceDrawingStage(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-face-bench", "game_000440");
    if (!bundle) {
        state.SkipWithError("no face bundle");
        return;
    }
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 2;
    // The play scene is the second path in the bundle.
    SceneManager::LoadScene(bundle->GetAllScenePaths().at(1));
    Frames(3);
    auto* game = GameObject::FindObjectOfType<rubo::Game_000440_GameManager>();
    if (!game || !game->wordsCompleteMan || !game->sliderGameMaster) {
        state.SkipWithError("no face game");
        return;
    }
    // The word and the eyebrows done as a child would, by their elements' own operations.
    auto* words = game->wordsCompleteMan.get();
    // The scan does not stop at a match, so the last pressable tile is used. Without the break, a
    // word with no pressable tile left would keep this loop turning forever.
    while (words->Can_Fill_Words()) {
        rubo::Words_Completer_FilledLetter* tile = nullptr;
        for (auto& t : words->filledLetters)
            if (t && t->isPressable) tile = t.get();
        if (!tile) break;
        words->Fill_Word(tile);
    }
    // Set by hand; the 80 frames after it let the game move on to the next stage.
    words->isWin = true;
    Frames(80);
    auto* slide = game->sliderGameMaster.get();
    for (auto* o :
         slide->gameObject()->GetComponentsInChildren<rubo::SlideAnswer_Game_Suggestion>())
        if (o->isRightAnswer) {
            // The right suggestion is put on the drop area first, so the snap finds it in place.
            const Vector3 area = slide->dropAreaTransform->localPosition();
            o->Move_To({area.x, area.y});
            slide->Snap_Drop_Area_Behaviour(*o);
        }
    Frames(80);
    auto* dots = game->connectDotsMan.get();
    Camera* camera = Camera::main();
    if (!dots || !dots->arrow || !camera) {
        state.SkipWithError("no drawing");
        return;
    }
    // Dots and pen have world positions, while the pointer is queued in screen points.
    auto screen = [camera](Vector2 w) {
        const Vector3 s = camera->WorldToScreenPoint({w.x, w.y, 0});
        return Vector2{s.x, s.y};
    };
    const Vector2 start = screen(dots->arrow->Position());
    Input::QueuePointerMove(start);
    Input::QueuePointerDown(start);
    Bench_Frame();
    for (auto _ : state) {
        // Asked anew each frame, as the target changes while the drawing advances; with no target
        // the frame is still measured.
        if (rubo::FM_Connect_Dots_Dot* target = dots->Target_Dot()) {
            const Vector2 at = target->Position();
            // Aims 2% farther from the world origin than the dot: (1, 2) becomes (1.02, 2.04).
            Input::QueuePointerMove(screen(at * 1.02f));
        }
        Bench_Frame();
    }
    PlayerPrefs::Close();
}
// The trail grows frame by frame, so a fixed count keeps the measured work comparable between
// runs.
BENCHMARK(BM_FaceDrawingStage)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
