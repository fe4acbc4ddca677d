// The drawing choice's two bundle scenes. The menu: the title, a painting, the start that
// opens the level grid. The play scene: the level's painting in its frame with its spoken
// caption, the cards drawn one after another by their animation, and the result panels.
#include "minigames/drawing_choice/drawing_choice_scenes.h"

#include "minigames/drawing_choice/drawing_choice_rules.h"
#include "minigames/drawing_choice/game_160_game_manager.h"
#include "minigames/drawing_choice/game_160_menu.h"
#include "minigames/drawing_choice/game_160_sugg.h"
#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_back_key.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_helpers.h"
#include "minigames/framework/game_widgets.h"
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/framework/result_scene_template.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/engine_all.h"
#include "shell/services/scene_setup.h"
#include "shell/sounds.h"

namespace rubo {

using namespace engine;

namespace {

// One label per level button, indexed directly by level, so the list must hold at least
// Game_160_Rules::MAX_LEVELS entries. Both are 12; raising that limit means adding labels here.
const std::string kLevelNames[] = {"١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩", "١٠", "١١", "١٢"};
const Vector2 kCardSize{280, 330};

// What a scene builder needs from the bundle, held while it runs. The three picture lists run
// parallel to read.levels: entry i of each belongs to level i. A picture that fails to load still
// takes its place as a null pointer, so the indices stay aligned, but readable then turns false.
struct Drawing_Content {
    Game_Bundle_With_Levels<Drawing_Level> read;
    std::vector<std::shared_ptr<Sprite>> paintings, drawings, colored;
    std::shared_ptr<Sprite> pencil;
    bool readable = false;
};

// Serves both scenes, so menu and play judge a bundle by the same test: readable texts and three
// pictures for each level. A missing pencil does not count. Callers have to check readable before
// they use the lists.
Drawing_Content ReadBundle(Scene& scene) {
    Drawing_Content c{
        Read_Game_Bundle_With_Levels(scene, "drawing choice", Game_160_Rules::Parse_Levels),
        {},
        {},
        {},
        nullptr,
        false};
    c.readable = c.read.texts.contentReadable;
    const AssetBundle* b = c.read.bundle.get();
    for (const Drawing_Level& level : c.read.levels) {
        auto picture = [&](const std::string& kind) {
            auto sprite = Load_Bundle_Sprite(b, "Sprites/" + kind + "_" + level.name + ".png");
            if (!sprite) {
                Debug::LogError("drawing choice: no " + kind + " picture of " + level.name);
                // Loading goes on after a failure, so one run logs every level picture that is
                // missing, not just the first.
                c.readable = false;
            }
            return sprite;
        };
        c.paintings.push_back(picture("painting"));
        c.drawings.push_back(picture("drawing"));
        c.colored.push_back(picture("colored"));
    }
    c.pencil = Load_Bundle_Sprite(b, "Sprites/pencil.png");
    return c;
}

// Builds the opening view and the level grid together and leaves the grid hidden;
// Game_160_UIManager then only switches between the two.
void BuildMenu(Scene& scene) {
    Drawing_Content c = ReadBundle(scene);
    const AssetBundle* b = c.read.bundle.get();
    Result_Menu_Scene menu = Build_Result_Menu_Scene(b);
    GameObject* root = menu.canvas->gameObject();
    auto* ui = root->AddComponent<Game_160_UIManager>();
    auto* over = root->AddComponent<Game_160_Game_Over_Manager>();
    // Prefix of the PlayerPrefs keys the level buttons look up. BuildPlay takes it from the same
    // Game_Level_Id, so a level won there is found as solved here.
    over->levelMapGameName = Game_Level_Id(b);
    menu.back->onClick.AddPersistentListener(ui, &Game_160_UIManager::Leave_Btn);
    // The leave listener is attached before this check, so the back button of an unreadable
    // bundle's menu still works.
    if (!c.readable) {
        Show_Unreadable_Bundle(menu.instruction, b);
        return;
    }
    Image* preview = ui::MakeImage(menu.canvas, "Preview", Game_Picture("panel_white"), {0, 20},
                                   {560, 420}, false);
    preview->raycastTarget = false;
    ui::MakeImage(preview, "Painting", c.paintings.front(), {0, 0}, {500, 375})->raycastTarget =
        false;
    Button* start = Game_Round_Button(menu.canvas, "StartBtn", "button_play", {0, -350}, 220);
    start->onClick.AddPersistentListener(ui, &Game_160_UIManager::Start_Game_Btn);

    // The level grid, two rows read from the right, with its own back in the same corner.
    const int count = static_cast<int>(c.read.levels.size());
    // Up to six levels share one row; above that the count is halved, rounding up: 7 levels give
    // rows of 4 and 3, 12 give 6 and 6.
    const int perRow = count > 6 ? (count + 1) / 2 : count;
    for (int i = 0; i < count; ++i) {
        const int rowIndex = i / perRow, column = i % perRow;
        // With four in a row the columns stand at x 405, 135, -135 and -405, so level 0 is
        // rightmost and a shorter second row also starts from the right. Two rows lie at y 150 and
        // -150, a single row at 0.
        const Vector2 at{270.0f * (static_cast<float>(perRow - 1) / 2 - static_cast<float>(column)),
                         count > perRow ? 150.0f - 300.0f * static_cast<float>(rowIndex) : 0.0f};
        Button* button = Make_Level_Button_Face(menu.levels, "Level" + std::to_string(i),
                                                kLevelNames[i], at, {230, 230});
        auto* btn = button->gameObject()->AddComponent<Game_160_LevelBtn>();
        btn->gameOverMan = over;
        btn->levelIndex = i;
        btn->myBtn = button;
        btn->myImg = button->gameObject()->GetComponent<Image>();
        Transform* stars = button->transform()->Find("Stars");
        // The order matters: Game_160_LevelBtn::Start turns on entry s when s is below the number
        // of stars earned, so Star0 has to come first.
        for (int s = 0; s < 3; ++s)
            btn->filledStars.push_back(stars->Find("Star" + std::to_string(s))->gameObject());
        btn->starsPanel = stars->gameObject();
        button->onClick.AddPersistentListener(btn, &Game_160_LevelBtn::Start_Level);
    }
    Button* levelsBack =
        ui::MakeButton(menu.canvas, "LevelsBackBtn", Game_Picture("button_back"), {}, {130, 130});
    ui::PlaceBackButton(levelsBack->gameObject()->rectTransform(), {130, 130});
    levelsBack->onClick.AddPersistentListener(ui, &Game_160_UIManager::BackBtn);
    // The opening view: Start_Game_Btn hides these three together and BackBtn shows them again.
    // Anything added to that view belongs in this list too, or it stays on screen over the grid.
    ui->thingsToBeDisabled = {preview->gameObject(), start->gameObject(), menu.back->gameObject()};
    ui->levelContainer = menu.levels;
    ui->backBtn = levelsBack->gameObject();
    menu.levels->SetActive(false);
    levelsBack->gameObject()->SetActive(false);
    menu.backKey->Add_Panel(menu.levels, [ui] { ui->BackBtn(); });
}

// Makes the clips of one card. Tracks find their targets by child name, so "Pencil", "Colored" and
// "Answer" must match the names given in MakeCard; the empty path turns the card itself. The state
// names come from Game_160_Sugg, which plays them.
std::shared_ptr<AnimatorController> CardController() {
    constexpr float kDraw = 1.2f;
    auto draw = std::make_shared<AnimationClip>(Game_160_Sugg::DRAW_STATE, kDraw);
    draw->Active("Pencil", {{0, true}, {kDraw, false}});
    // The pencil sweeps from side to side while it sinks from y 90 to -100, about the height of
    // the art (135 down to -95), which Game_160_Sugg::Update uncovers from the top over the same
    // 1.2 seconds.
    draw->Track("Pencil", AnimProperty::AnchoredPositionX,
                {{0, 90}, {0.3f, -60}, {0.6f, 70}, {0.9f, -80}, {kDraw, 60}});
    draw->Track("Pencil", AnimProperty::AnchoredPositionY,
                {{0, 90}, {0.3f, 40}, {0.6f, -10}, {0.9f, -60}, {kDraw, -100}});
    // Keeps the drawing going: the name must match the message registered in the Game_160_Sugg
    // constructor. Its handler asks the manager for the next card or, after the last one, for the
    // picks to open.
    draw->AddEvent(kDraw, "Next_Draw");
    auto wrong = std::make_shared<AnimationClip>(Game_160_Sugg::WRONG_STATE, 0.5f);
    wrong->Track("", AnimProperty::LocalRotationZ,
                 {{0, 0}, {0.1f, 9}, {0.2f, -9}, {0.3f, 6}, {0.4f, -4}, {0.5f, 0}});
    // Lasts one second, as does the wait in Win_After_Colouring. Full colour is reached at 0.8 and
    // the caption shows from 0.5, so both are there before the win is reported.
    auto colour = std::make_shared<AnimationClip>(Game_160_Sugg::COLOR_STATE, 1);
    colour->Alpha("Colored", {{0, 0}, {0.8f, 1}});
    colour->Active("Answer", {{0, false}, {0.5f, true}});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Game_160_Card";
    controller->AddState("Idle");
    controller->AddState(Game_160_Sugg::DRAW_STATE, draw);
    controller->AddState(Game_160_Sugg::WRONG_STATE, wrong);
    controller->AddState(Game_160_Sugg::COLOR_STATE, colour);
    return controller;
}

Game_160_Sugg* MakeCard(Transform* parent, int index, Vector2 at,
                        const std::shared_ptr<Sprite>& pencil) {
    Button* button = ui::MakeButton(parent, "Card" + std::to_string(index),
                                    Game_Picture("card_entry"), at, kCardSize);
    auto* card = button->gameObject()->AddComponent<Game_160_Sugg>();
    card->artImg = ui::MakeImage(button, "Art", Color::white(), {0, 20}, {230, 230});
    card->artImg->preserveAspect = true;
    card->artImg->type = Image::Type::Filled;
    card->artImg->fillMethod = Image::FillMethod::Vertical;
    card->artImg->fillOrigin = 1;  // from the top down, as a drawing is made
    // Nothing of the drawing shows until Game_160_Sugg::Update raises this during the draw clip.
    card->artImg->fillAmount = 0;
    card->artImg->raycastTarget = false;
    // Has the same place and size as the art but alpha 0, so fading it in colours the drawing
    // where it stands.
    card->artImgColored = ui::MakeImage(button, "Colored", Color{1, 1, 1, 0}, {0, 20}, {230, 230});
    card->artImgColored->preserveAspect = true;
    card->artImgColored->raycastTarget = false;
    card->answerTxt = Game_Label(button, "Answer", "", 48, {0, -130}, {260, 70});
    card->answerTxt->gameObject()->SetActive(false);
    Image* pen = ui::MakeImage(button, "Pencil", pencil, {90, 90}, {110, 110});
    pen->raycastTarget = false;
    pen->gameObject()->SetActive(false);
    card->myAnim = button->gameObject()->AddComponent<Animator>(CardController());
    button->onClick.AddPersistentListener(card, &Game_160_Sugg::Select_My_Draw);
    return card;
}

void BuildPlay(Scene& scene) {
    Drawing_Content c = ReadBundle(scene);
    const AssetBundle* b = c.read.bundle.get();
    Begin_Scene(ScreenOrientation::LandscapeLeft, Color{0.98f, 0.96f, 0.9f, 1});
    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    Image* bg = ui::MakePanel(canvas, "Background", Color::white());
    bg->sprite = Game_Picture("bg_sky");
    bg->raycastTarget = false;
    Text* instruction =
        Game_Label(canvas, "Instruction", Load_Bundle_Text(b, "Texts/instruction.txt"), 56,
                   {330, 420}, {1100, 110});
    GameObject* board = ui::MakeObject(canvas, "Board", {0, 0}, {1920, 1080});

    auto* over = canvas->gameObject()->AddComponent<Game_160_Game_Over_Manager>();
    over->levelMapGameName = Game_Level_Id(b);
    auto* music =
        GameObject::Create("Music")->AddComponent<AudioSource>(LoadSound("music_loop"), true);
    music->volume = 0.35f;
    over->musicSource = music;
    Build_Result_Panels(canvas, over,
                        {Load_Bundle_Text(b, "Texts/how_to_play.txt"),
                         Load_Bundle_Sound(b, "Sounds/how_to_play.ogg")});
    // Moves the panels behind all other children of the canvas in sibling order, GameOverPanel
    // last. The painting and cards made below go under board, so they stay ahead of the panels.
    for (const char* panel : {"HowToPlayPanel", "PausedPanel", "GameOverPanel"})
        canvas->transform()->Find(panel)->SetAsLastSibling();
    if (!c.readable) {
        Show_Unreadable_Bundle(instruction, b);
        return;
    }
    Speak_When_Shown(instruction->gameObject(), Load_Bundle_Sound(b, "Sounds/instruction.ogg"));

    auto* game = board->AddComponent<Game_160_Game_Manager>();
    game->gameOverMan = over;
    // Captures a Ref and tests it, so a call that comes when the manager is gone does nothing.
    over->Current_Level_Incrementor = [game = Ref<Game_160_Game_Manager>(game)] {
        if (game) game->Current_Level_Incrementor();
    };
    game->origPaintSprites = c.paintings;
    game->blackAndWhiteAnswerSprites = c.drawings;
    game->coloredAnswerSprites = c.colored;
    // Entry i of both caption lists belongs to level i, as in the picture lists, because the
    // manager uses one index for all of them.
    for (const Drawing_Level& level : c.read.levels) {
        game->origAnswers.push_back(level.paintingCaption);
        game->answersTxt.push_back(level.answerCaption);
    }
    game->myAudioSource = Add_Effects_Player(board);
    game->drawAudioClip = Load_Bundle_Sound(b, "Sounds/draw.ogg");
    game->rightAudioClip = Load_Bundle_Sound(b, "Sounds/right.ogg");
    game->wrongAudioClip = Load_Bundle_Sound(b, "Sounds/wrong.ogg");

    // The painting on the right, where reading starts; its caption spoken as it shows.
    Image* frame =
        ui::MakeImage(board, "Painting", Game_Picture("panel_white"), {500, 40}, {700, 540}, false);
    frame->raycastTarget = false;
    game->painterImg = ui::MakeImage(frame, "Picture", Color::white(), {0, 0}, {600, 450});
    game->painterImg->raycastTarget = false;
    game->origPainterTxt = Game_Label(board, "PaintingTxt", "", 54, {500, -320}, {800, 90});
    // Same rule as Game_160_Game_Manager::Level, repeated because the voice is chosen while the
    // scene is being built. The index can equal the level count after the last level was won: with
    // five levels, 5 falls back to 0, and voice and painting still agree.
    const int level =
        Game_160_Game_Manager::currentLevelIndex >= 0 &&
                Game_160_Game_Manager::currentLevelIndex < static_cast<int>(c.read.levels.size())
            ? Game_160_Game_Manager::currentLevelIndex
            : 0;
    Speak_When_Shown(
        game->origPainterTxt->gameObject(),
        Load_Bundle_Sound(
            b, "Sounds/painting_" + c.read.levels[static_cast<size_t>(level)].name + ".ogg"));

    // The cards on the left, the first on the right.
    GameObject* cards = ui::MakeObject(board, "Cards", {-420, -20}, {1000, 400});
    for (int k = 0; k < Game_160_Rules::CARD_COUNT; ++k) {
        // Cards 0, 1 and 2 stand at x 320, 0 and -320, which leaves 40 between cards 280 wide.
        // Their order in suggestions is also the order they are drawn in, so drawing runs from
        // right to left.
        const Vector2 at{320.0f * (1 - static_cast<float>(k)), 0};
        game->suggestions.push_back(MakeCard(cards->transform(), k, at, c.pencil));
    }
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::drawing_choice {

void RegisterScenes() {
    // The reset passed here covers only currentLevelIndex; the stars go back to 3 whenever a card
    // is constructed.
    Register_Game_Scenes("drawing_choice", BuildMenu, BuildPlay,
                         &Game_160_Game_Manager::ResetStatics);
}

}  // namespace rubo::minigames::drawing_choice
