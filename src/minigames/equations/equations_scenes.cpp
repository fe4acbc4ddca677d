// The equations game's two bundle scenes on the shared game template: the menu, and the play
// scene with the equation and the comparison on their cards, the suggestion buttons' row, the
// two judging buttons of the comparison step, the timer bar, the level's progress points or
// the infinite mode's score. The board's animator shows the step of "playerTurnCount".
#include "minigames/equations/equations_scenes.h"

#include "minigames/equations/equations_game.h"
#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/framework/game_widgets.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/text_anchor.h"
#include "platform/engine/ui/layout.h"

namespace rubo {

using namespace engine;
using Condition = AnimatorCondition;

namespace {

// Length of the clips that merely switch objects on and off; they have nothing to show in between.
constexpr float kStepSwitch = 0.01f;

auto ReadBundle(Scene& scene) {
    return Read_Game_Bundle_With_Levels(scene, "equations game", Equations_Rules::Parse_Levels);
}

// The answer step shows its line, the comparison step its line and the judging buttons;
// "Good_Job_Anim" pops Rubo over the answer step of the next question.
std::shared_ptr<AnimatorController> Board_Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter(Game_000410_GameManager::TURN_PARAMETER, AnimatorController::ParameterType::Int,
                    1);
    // Each step's clip sets both objects, one on and the other off, so the picture is right
    // whichever state came before.
    auto step = [](const std::string& name, bool answer) {
        auto clip = std::make_shared<AnimationClip>(name, kStepSwitch);
        clip->Active("AnswerStep", {{0, answer}});
        clip->Active("CompareStep", {{0, !answer}});
        return clip;
    };
    c->AddState("AnswerStep", step("AnswerStep", true));
    c->AddState("CompareStep", step("CompareStep", false));
    auto good = step(Game_000410_GameManager::GOOD_JOB_STATE, true);
    // The clip was made with the step length and needs the full 0.9 s of Rubo's appearance,
    // because the exit time below waits for its end.
    good->length = 0.9f;
    good->Active("GoodJob", {{0, true}, {0.9f, false}});
    good->Scale("GoodJob", {{0, 0.2f}, {0.3f, 1.15f}, {0.45f, 1}}, Interpolation::EaseInOut);
    c->AddState(good->name, good);
    const std::string& turn = Game_000410_GameManager::TURN_PARAMETER;
    // The game sets the turn to 2 when the answer is found and back to 1 with the next question;
    // these two transitions follow it.
    c->AddTransition("AnswerStep", "CompareStep", {{turn, Condition::Mode::Equals, 2}});
    c->AddTransition("CompareStep", "AnswerStep", {{turn, Condition::Mode::Equals, 1}});
    // Covers an answer found while Good_Job_Anim is still playing; without it the board would stay
    // in that state, since the turn is no longer 1.
    c->AddTransition(good->name, "CompareStep", {{turn, Condition::Mode::Equals, 2}});
    auto& back = c->AddTransition(good->name, "AnswerStep", {{turn, Condition::Mode::Equals, 1}});
    // The turn is already 1 while this state plays, so without waiting for the clip's end Rubo
    // would be gone at once.
    back.hasExitTime = true;
    return c;
}

// A suggestion button: the bundle's tile with its number; "BtnScaleDown" shrinks it away and
// removes it.
Prefab Suggestion_Template(const AssetBundle* b) {
    // The template carries only what all suggestions share; Buttons_Routine sets the number, the
    // manager and the tap's listener on each copy.
    Prefab p = Prefab::Create("SuggBtn", true);
    GameObject* root = p.root();
    root->rectTransform()->sizeDelta = {190, 190};
    Image* face = root->AddComponent<Image>(Load_Bundle_Sprite(b, "Sprites/tile.png"));
    root->AddComponent<Button>()->targetGraphic = face;
    auto* btn = root->AddComponent<Game_000410_SuggBtn>();
    btn->myBtnTxt = Game_Label(root, "Number", "", 96, {0, 0}, {180, 150});
    btn->myBtnTxt->rightToLeft = false;
    auto controller = std::make_shared<AnimatorController>();
    // The button rests here, with no clip, until Destroy_Me plays the shrinking state.
    controller->AddState("Idle");
    auto down = std::make_shared<AnimationClip>(Game_000410_SuggBtn::SCALE_DOWN_STATE, 0.25f);
    down->Scale("", {{0, 1}, {0.25f, 0}}, Interpolation::EaseInOut);
    // The event falls on the clip's last moment, so the button goes when its scale has reached 0.
    // The text has to match the name registered in the Game_000410_SuggBtn constructor.
    down->AddEvent(0.25f, "Destory_Me_For_Real");
    controller->AddState(down->name, down);
    btn->myAnim = root->AddComponent<Animator>(controller);
    return p;
}

Prefab Point_Template(const AssetBundle* b) {
    Prefab p = Prefab::Create("Point", true);
    GameObject* root = p.root();
    root->rectTransform()->sizeDelta = {64, 64};
    root->AddComponent<Image>(Load_Bundle_Sprite(b, "Sprites/point.png"))->raycastTarget = false;
    auto* point = root->AddComponent<Game_000410_Point>();
    Image* filled = ui::MakeImage(root, "Filled", Load_Bundle_Sprite(b, "Sprites/point_filled.png"),
                                  {}, {64, 64});
    filled->raycastTarget = false;
    // The filled picture has the size of the empty one beneath it and stays off until Fill shows
    // it.
    filled->gameObject()->SetActive(false);
    point->myFillerPoint = filled->gameObject();
    return p;
}

// A line of the board laid out exactly as composed (it reads from the right as the formula).
Text* Formula(ui::Parent parent, const std::string& name, float size, Vector2 at, Vector2 box) {
    Text* t = Game_Label(parent, name, "", size, at, box);
    t->rightToLeft = false;
    t->bold = true;
    return t;
}

void BuildMenu(Scene& scene) {
    auto c = ReadBundle(scene);
    Build_Game_Menu_Scene(c.texts);
}

void BuildPlay(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    const AssetBundle* b = c.bundle.get();
    // The two steps bring their own lines of text, so the template's single instruction is hidden.
    play.instruction->gameObject()->SetActive(false);
    GameObject* board = play.board;
    auto* game = play.canvas->gameObject()->AddComponent<Game_000410_GameManager>();
    game->gameOvMan = play.manager;

    // The level tables.
    std::vector<std::string>* equations[] = {&game->equation_0, &game->equation_1,
                                             &game->equation_2, &game->equation_3,
                                             &game->equation_4, &game->equation_5};
    // Same pairing as in Game_000410_GameManager::Level_Manager, which picks the lists again by
    // level index: the second level goes to equation_1 and rightAnswers_2. The two orders have to
    // change together.
    std::vector<int>* answers[] = {&game->rightAnswers_0, &game->rightAnswers_2,
                                   &game->rightAnswers_3, &game->rightAnswers_4,
                                   &game->rightAnswers_5, &game->rightAnswers_6};
    // The bound of 6 is the size of the two arrays; a level not in the bundle leaves its lists
    // empty.
    for (size_t i = 0; i < c.levels.size() && i < 6; ++i) {
        *equations[i] = c.levels[i].equations;
        *answers[i] = c.levels[i].answers;
    }

    // The progress points (level mode) or the score (infinite mode), and the timer bar.
    GameObject* points = ui::MakeObject(board, "LevelPanel", {0, 330}, {600, 70});
    auto* row = points->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 24;
    row->childAlignment = TextAnchor::MiddleCenter;
    // The points keep their own 64 units and stand close together in the middle: six take 6 x 64 +
    // 5 x 24 = 504 of the 600.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    game->levelPanel = points;
    game->point = Point_Template(b);
    // Stands on the same spot as the level panel; Start shows one of the two by the mode.
    GameObject* score = ui::MakeObject(board, "ScorePanel", {0, 330}, {400, 90});
    ui::MakeImage(score, "Star", Game_Picture("star_filled"), {90, 0}, {80, 80})->raycastTarget =
        false;
    game->scoreAmountTxt = Game_Label(score, "Score", "0", 70, {-40, 0}, {200, 90});
    game->scorePanel = score;
    ui::MakeImage(board, "TimerBack", Load_Bundle_Sprite(b, "Sprites/bar_back.png"), {0, 250},
                  {1000, 40}, false)
        ->raycastTarget = false;
    Image* bar = ui::MakeImage(board, "TimerBar", Load_Bundle_Sprite(b, "Sprites/bar.png"),
                               {0, 250}, {1000, 40}, false);
    bar->raycastTarget = false;
    // This type makes fillAmount cut the picture: with 15 of 60 s left it is 0.25, so 250 of the
    // 1000 units show.
    bar->type = Image::Type::Filled;
    bar->fillOrigin = 1;  // empties toward the right, where the line begins
    game->progressBarImg = bar;

    // The equation and the comparison.
    ui::MakeImage(board, "EquationCard", Load_Bundle_Sprite(b, "Sprites/card.png"), {0, 120},
                  {900, 190}, false)
        ->raycastTarget = false;
    game->equationTxt = Formula(board, "Equation", 120, {0, 120}, {880, 170});
    ui::MakeImage(board, "ComparisonCard", Load_Bundle_Sprite(b, "Sprites/card.png"), {0, -70},
                  {700, 160}, false)
        ->raycastTarget = false;
    game->comparisonTxt = Formula(board, "Comparison", 104, {0, -70}, {680, 150});

    // The suggestions' row.
    GameObject* suggestions = ui::MakeObject(board, "Suggestions", {0, -250}, {1500, 190});
    // The row centres itself anew as each button comes in, and six tiles take 6 x 190 + 5 x 50 =
    // 1390 of its 1500 units.
    auto* line = suggestions->AddComponent<HorizontalLayoutGroup>();
    line->spacing = 50;
    line->childAlignment = TextAnchor::MiddleCenter;
    line->childControlWidth = line->childControlHeight = false;
    line->childForceExpandWidth = line->childForceExpandHeight = false;
    game->suggestionBtnsLocation = suggestions->transform();
    game->suggBtn = Suggestion_Template(b);

    // The two steps' lines, spoken as each step shows, and the judging buttons.
    GameObject* answerStep = ui::MakeObject(board, "AnswerStep", {}, {1920, 900});
    Text* answerLine = Game_Label(answerStep, "Text", Load_Bundle_Text(b, "Texts/answer_step.txt"),
                                  60, {0, 420}, {1300, 100});
    Speak_When_Shown(answerLine->gameObject(), Load_Bundle_Sound(b, "Sounds/answer_step.ogg"));
    GameObject* compareStep = ui::MakeObject(board, "CompareStep", {}, {1920, 900});
    Text* compareLine =
        Game_Label(compareStep, "Text", Load_Bundle_Text(b, "Texts/compare_step.txt"), 60, {0, 420},
                   {1300, 100});
    Speak_When_Shown(compareLine->gameObject(), Load_Bundle_Sound(b, "Sounds/compare_step.ogg"));
    Button* yes = ui::MakeButton(compareStep, "TrueBtn", Load_Bundle_Sprite(b, "Sprites/true.png"),
                                 {200, -410}, {150, 150});
    // The fixed argument is the child's claim, which Comparison_Btn holds against
    // isCorrectComparaison.
    yes->onClick.AddPersistentListener(game, &Game_000410_GameManager::Comparison_Btn, true);
    Button* no = ui::MakeButton(compareStep, "FalseBtn", Load_Bundle_Sprite(b, "Sprites/false.png"),
                                {-200, -410}, {150, 150});
    no->onClick.AddPersistentListener(game, &Game_000410_GameManager::Comparison_Btn, false);
    // The first question begins with the answer step, so the other starts hidden.
    compareStep->SetActive(false);
    Image* goodJob =
        ui::MakeImage(board, "GoodJob", Game_Picture("rubo_happy"), {640, -60}, {260, 260});
    goodJob->raycastTarget = false;
    goodJob->gameObject()->SetActive(false);
    // The animator sits on the board because its clips name the board's own children.
    game->canvasAnimator = board->AddComponent<Animator>(Board_Controller());

    // Every result is said as it shows.
    Transform* root = play.canvas->transform();
    if (Transform* won = root->Find("LevelCompletePanel/Card/WinTxt"))
        Speak_When_Shown(won->gameObject(), "well_done");
    if (Transform* lost = root->Find("LevelCompletePanel/Card/LoseTxt"))
        Speak_When_Shown(lost->gameObject(), "try_again");
    // Looked up from the canvas, this is the result panel; the running score made above has the
    // same name but stands under the board.
    if (Transform* score = root->Find("ScorePanel"))
        Speak_When_Shown(score->gameObject(), Load_Bundle_Sound(b, "Sounds/result.ogg"));

    game->myAudioSource = Add_Effects_Player(play.canvas->gameObject());
    // A found answer and a right judgement have separate sounds, while both kinds of mistake share
    // the last one.
    game->correctPhaseSFX = Load_Bundle_Sound(b, "Sounds/solved.ogg");
    game->correctAnswerSFX = Load_Bundle_Sound(b, "Sounds/right.ogg");
    game->wrongSFX = Load_Bundle_Sound(b, "Sounds/wrong.ogg");
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::equations {

// Hands both builders over under the name "equations"; each reads the bundle for itself when it is
// called.
void RegisterScenes() {
    Register_Game_Scenes("equations", BuildMenu, BuildPlay);
}

}  // namespace rubo::minigames::equations
