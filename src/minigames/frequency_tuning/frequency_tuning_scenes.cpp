// The tuning game's two bundle scenes on the shared game template: the menu, and the play
// scene with the board of the two curves, the sliders, the hand that shows the first level's
// move, the infinite run's score and timer, and its music loop. Both read their pictures,
// texts, music and level table from the open bundle.
#include "minigames/frequency_tuning/frequency_tuning_scenes.h"

#include <string>

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/framework/game_widgets.h"
#include "minigames/frequency_tuning/frequency_tuning_game.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"

namespace rubo {

using namespace engine;

namespace {

// The height is also the travel of the ticks, which are spread over it from bottom to top.
const Vector2 kSliderSize{150, 320};
// Equal to the curves' span of 8 board units at 200 pixels, so the row of sliders is as wide as
// the lines above it.
constexpr float kSlidersWidth = 1600;

auto ReadBundle(Scene& scene) {
    return Read_Game_Bundle_With_Levels(scene, "tuning game", Frequency_Tuning_Rules::Parse_Levels);
}

void BuildMenu(Scene& scene) {
    auto c = ReadBundle(scene);
    Build_Game_Menu_Scene(c.texts);
}

// One vertical slider of whole values -2 to 2 with a tick at each value ("Ticks/Tick<d>" for
// digit d: a tap there sets it), slider `index` of `count` across the board.
Slider* Make_Slider(Transform* parent, int index, int count, const AssetBundle* b) {
    // Splits the width into count + 1 equal gaps: one slider stands at 0, three stand at -400, 0
    // and 400.
    const float x = kSlidersWidth * static_cast<float>(index + 1) / static_cast<float>(count + 1) -
                    kSlidersWidth / 2;
    GameObject* root =
        ui::MakeObject(parent, "Slider" + std::to_string(index), {x, 0}, kSliderSize);
    // The track is 40 taller than the travel, so it reaches 20 pixels past the lowest and highest
    // tick.
    Image* track = ui::MakeImage(root, "Background", Load_Bundle_Sprite(b, "Sprites/track.png"),
                                 {0, 0}, {70, kSliderSize.y + 40}, false);
    (void)track;
    GameObject* ticks = ui::MakeObject(root, "Ticks", {0, 0}, kSliderSize);
    // Digit 0 lies at -160, digit 2 at 0 and digit 4 at 160. The ticks take no touches themselves,
    // so they don't come between a tap and the slider.
    for (int d = 0; d <= Frequency_Tuning_Rules::MAX_DIGIT; ++d)
        ui::MakeImage(ticks, "Tick" + std::to_string(d), Load_Bundle_Sprite(b, "Sprites/tick.png"),
                      {0, kSliderSize.y * (static_cast<float>(d) / 4 - 0.5f)}, {36, 36})
            ->raycastTarget = false;
    GameObject* area = ui::MakeObject(root, "Handle Slide Area");
    ui::Stretch(area->rectTransform());
    Image* handle =
        ui::MakeImage(area, "Handle", Load_Bundle_Sprite(b, "Sprites/knob.png"), {}, {110, 110});
    ui::Place(handle->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 110});
    auto* s = root->AddComponent<Slider>();
    s->direction = Slider::Direction::BottomToTop;
    // The range and the whole steps give the five heights that Written_Frequency turns into digits
    // 0 to 4; a wider range would be clamped there and the handle would no longer show what is
    // compared.
    s->minValue = -2;
    s->maxValue = 2;
    s->wholeNumbers = true;
    s->targetGraphic = handle;
    s->handleRect = handle->rectTransform();
    s->SetValueWithoutNotify(0);
    return s;
}

// The line's object sits at the centre of the graph, so board point (0, 0) is the middle of the
// picture. unit keeps its default for both lines: height 2 is 180 pixels up, inside the graph's
// half height of 220.
Game_000260_Curved_Line* Line(GameObject* graph, const std::string& name,
                              std::shared_ptr<Sprite> dot, Color color, float size) {
    GameObject* go = ui::MakeObject(graph, name, {0, 0}, {10, 10});
    auto* line = go->AddComponent<Game_000260_Curved_Line>();
    line->dotSprite = std::move(dot);
    line->color = color;
    line->dotSize = size;
    return line;
}

void BuildPlay(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    // With unreadable content the scene stays as the template built it, and the bundle is not
    // touched below.
    if (!c.texts.contentReadable) return;
    const AssetBundle* b = c.bundle.get();
    play.instruction->text = Load_Bundle_Text(b, "Texts/instruction.txt");
    Transform* root = play.instruction->transform()->parent();

    // Start reads the levels, the slider maker and the lines, so the fields filled below have to
    // be set before it runs.
    auto* game = play.canvas->gameObject()->AddComponent<Game_000260_GameManager>();
    game->gameOverMan = play.manager;
    game->levels = c.levels;

    Image* graph = ui::MakeImage(play.board, "Graph", Load_Bundle_Sprite(b, "Sprites/graph.png"),
                                 {0, 190}, {1760, 440}, false);
    graph->raycastTarget = false;
    const auto dot = Load_Bundle_Sprite(b, "Sprites/dot.png");
    // The target's dots are larger, 26 against 16, so its colour still shows around the child's
    // line where the two meet.
    game->generatedCurvedLine =
        Line(graph->gameObject(), "TargetLine", dot, Color{0.98f, 0.55f, 0, 1}, 26);
    game->myCurvedLine = Line(graph->gameObject(), "MyLine", dot, Color{0.12f, 0.47f, 0.9f, 1}, 16);
    // Centred like the two lines, because Generate_Line places the marks in the target line's own
    // pixel coordinates.
    game->targetPoints = ui::MakeObject(graph, "TargetPoints", {0, 0}, {10, 10});
    game->targetPointSprite = Load_Bundle_Sprite(b, "Sprites/target_point.png");

    GameObject* sliders = ui::MakeObject(play.board, "Sliders", {0, -250}, {kSlidersWidth, 340});
    game->slidersContainer = sliders;
    // Called again for each new set of sliders, long after this function has returned. It holds a
    // plain pointer, so the bundle has to stay loaded for as long as the game plays.
    game->slider = [b](Transform* parent, int index, int count) {
        return Make_Slider(parent, index, count, b);
    };

    // The first level's hand, moving the slider up again and again.
    Image* hand = ui::MakeImage(play.board, "TutorialHand",
                                Load_Bundle_Sprite(b, "Sprites/hand.png"), {70, -330}, {130, 130});
    // The hand lies over the slider it points at and must not catch the child's touch.
    hand->raycastTarget = false;
    auto handMoves = std::make_shared<AnimatorController>();
    auto up = std::make_shared<AnimationClip>("HandUp", 1.4f, true);
    // The upward move takes 1.1 of the clip's 1.4 seconds, which leaves a short rest at the top
    // before it repeats.
    up->AnchoredPosition("", {70, -380}, {70, -140}, 0, 1.1f);
    handMoves->AddState("HandUp", up);
    hand->gameObject()->AddComponent<Animator>(handMoves);
    // Level_Manager shows the hand for the first level only, and a win hides it.
    game->tutorialAnim = hand->gameObject();

    // "Well done" after each match of the infinite run.
    Text* goodJob = Game_Label(play.board, "GoodJob", Load_Bundle_Text(b, "Texts/good_job.txt"),
                               110, {0, 190}, {900, 160});
    Speak_When_Shown(goodJob->gameObject(), Load_Bundle_Sound(b, "Sounds/good_job.ogg"));
    // Hidden until the clip below switches it on, which is also what sets off its spoken sound.
    goodJob->gameObject()->SetActive(false);
    auto cheer = std::make_shared<AnimatorController>();
    // A state with nothing in it to rest in; the pop is played by name from Score_Inc.
    cheer->AddState("Idle");
    auto pop = std::make_shared<AnimationClip>("GoodJobAnim", 1.1f);
    // The path is the label's object name under the board, so the two have to change together. It
    // is gone after 1.1 seconds, inside the 1.2 that Next_Target waits.
    pop->Active("GoodJob", {{0, true}, {1.1f, false}});
    pop->Scale("GoodJob", {{0, 0.3f}, {0.25f, 1.15f}, {0.4f, 1}}, Interpolation::EaseInOut);
    cheer->AddState("GoodJobAnim", pop);
    game->myAnim = play.board->AddComponent<Animator>(cheer);

    GameObject* hud = ui::MakeObject(root, "InfiniteHud", {720, 440}, {520, 110});
    // Level_Manager hides this whole group when a level is played.
    game->inifniteModePanel = hud;
    ui::MakeImage(hud, "Back", Color{1, 1, 1, 0.8f}, {-60, 0}, {270, 46})->raycastTarget = false;
    Image* fill = ui::MakeImage(hud, "Timer", Color{0.26f, 0.63f, 0.28f, 1}, {-60, 0}, {260, 36});
    // The manager shrinks the bar through fillAmount, which acts on a filled image.
    fill->type = Image::Type::Filled;
    fill->raycastTarget = false;
    game->timerProgressImg = fill;
    game->scoreTxt = Game_Label(hud, "Score", "0", 60, {170, 0}, {180, 100});

    game->musicPlayer = play.manager->myMusicPlayer;
    // Set here because the manager's Start begins playing at once.
    if (game->musicPlayer) game->musicPlayer->clip = Load_Bundle_Sound(b, "Sounds/music.ogg");

    Speak_When_Shown(play.instruction->gameObject(),
                     Load_Bundle_Sound(b, "Sounds/instruction.ogg"));
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::frequency_tuning {

void RegisterScenes() {
    Register_Game_Scenes("frequency_tuning", BuildMenu, BuildPlay);
}

}  // namespace rubo::minigames::frequency_tuning
