// The busiest moment of the drawing choice: a frame while every card is being drawn at once
// (its animator moving the pencil, the drawing's fill following it) beside the painting.
#include <benchmark/benchmark.h>

#include "bench_engine.h"
#include "minigames/drawing_choice/game_160_game_manager.h"
#include "minigames/drawing_choice/game_160_sugg.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/ui_builders.h"

using namespace engine;

namespace {

// Borrowed pointers into the loaded scene, which owns the cards; the benchmark reads them after
// each LoadScene.
std::vector<rubo::Game_160_Sugg*> cards;

// Scene builder handed to SceneManager::AddToBuild; it runs on each load and leaves three cards in
// the shared list, each with its own animator on one shared controller.
void BuildCards(Scene&) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    auto picture = Sprite::FromTexture(std::make_shared<Texture2D>(256, 256));
    ui::MakeImage(canvas, "Painting", picture, {500, 0}, {600, 450});
    auto draw = std::make_shared<AnimationClip>(rubo::Game_160_Sugg::DRAW_STATE, 1.2f);
    // The tracks find their target by name, so "Pencil" has to match the child image made under
    // each card below.
    draw->Track("Pencil", AnimProperty::AnchoredPositionX, {{0, 90}, {0.6f, -60}, {1.2f, 60}});
    draw->Track("Pencil", AnimProperty::AnchoredPositionY, {{0, 90}, {1.2f, -100}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle");
    controller->AddState(rubo::Game_160_Sugg::DRAW_STATE, draw);
    // The scene is loaded again for every iteration, so pointers from the previous load must go
    // before new ones are added.
    cards.clear();
    for (int k = 0; k < 3; ++k) {
        Button* b = ui::MakeButton(canvas, "Card" + std::to_string(k), picture,
                                   {-320.0f * static_cast<float>(k), 0}, {280, 330});
        auto* card = b->gameObject()->AddComponent<rubo::Game_160_Sugg>();
        card->artImg = ui::MakeImage(b, "Art", picture, {0, 20}, {230, 230});
        card->artImg->type = Image::Type::Filled;
        ui::MakeImage(b, "Pencil", picture, {90, 90}, {110, 110});
        card->myAnim = b->gameObject()->AddComponent<Animator>(controller);
        cards.push_back(card);
    }
}

void BM_DrawingChoiceCardsDrawn(benchmark::State& state) {
    Prepare_Bench_Engine("rubo-drawing-choice-bench");
    SceneManager::AddToBuild({"Cards", "", BuildCards});
    for (auto _ : state) {
        // Loading the scene and running the animation up to its middle stay outside the measured
        // time; only Bench_Frame is timed.
        state.PauseTiming();
        SceneManager::LoadScene("Cards");
        Engine::Get().Tick(1.0f / 60.0f);
        for (auto* card : cards) card->myAnim->Play(rubo::Game_160_Sugg::DRAW_STATE, -1, 0);
        // 30 ticks of 1/60 s make 0.5 s of the 1.2 s clip, so the pencil is still moving in the
        // timed frame.
        for (int i = 0; i < 30; ++i) Engine::Get().Tick(1.0f / 60.0f);  // halfway drawn
        state.ResumeTiming();
        Bench_Frame();
    }
    PlayerPrefs::Close();
}
BENCHMARK(BM_DrawingChoiceCardsDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
