// The letter snake's two bundle scenes on the shared game template: the menu, and the play
// scene with the board in the world (the snake, the letters, the obstacles) under the
// template's panels, the word with its picture and the health bar above the board, the
// infinite mode's letter and clock, the how-to-play panel that holds the snake still, and the
// spoken instruction. Both read their pictures, texts and word table from the open bundle.
#include "minigames/letter_snake/letter_snake_scenes.h"

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_back_key.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/letter_snake/snake_board.h"
#include "minigames/letter_snake/snake_controls.h"
#include "minigames/letter_snake/snake_game_manager.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/engine/rendering/text_mesh.h"

namespace rubo {

using namespace engine;

namespace {

// The camera shows the whole width of the wrap-around; the board is the middle band.
constexpr float kCameraHalfHeight = 15;

auto ReadBundle(Scene& scene) {
    return Read_Game_Bundle_With_Levels(scene, "letter snake", SnakeGame_Rules::Parse_Levels);
}

void BuildMenu(Scene& scene) {
    auto c = ReadBundle(scene);
    Build_Game_Menu_Scene(c.texts);
}

// A picture standing in the world, `size` world units wide, drawn at `order`.
SpriteRenderer* Look(Transform* parent, const std::shared_ptr<Sprite>& sprite, float size,
                     int order) {
    GameObject* look = GameObject::Create("Look", parent);
    auto* sr = look->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    if (sprite) {
        const Vector2 native = sprite->size();
        look->transform()->SetLocalScale({size / native.x, size / native.y, 1});
    }
    return sr;
}

Prefab Effect_Template(const std::shared_ptr<Sprite>& sprite) {
    Prefab p = Prefab::Create("Burst");
    Look(p.root()->transform(), sprite, 2.4f, 6);
    p.root()->AddComponent<SnakeGame_Effect>();
    return p;
}

Prefab Letter_Template(const AssetBundle* b, const Prefab& burst) {
    Prefab p = Prefab::Create("Letter");
    GameObject* root = p.root();
    root->SetTag("Latter");
    // The disc and the letter on it bob together.
    GameObject* body = GameObject::Create("Float", root->transform());
    Look(body->transform(), Load_Bundle_Sprite(b, "Sprites/letter.png"), 1.0f, 2);
    GameObject* glyph = GameObject::Create("Glyph", body->transform());
    auto* text = glyph->AddComponent<TextMesh>();
    text->characterSize = 1.0f;
    text->color = kGameInk;
    text->bold = true;
    text->sortingOrder = 3;
    root->AddComponent<CircleCollider2D>(0.5f)->isTrigger = true;
    // The letter to eat next bobs.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("isFloating", AnimatorController::ParameterType::Bool);
    controller->AddState("Still");
    auto floating = std::make_shared<AnimationClip>("Floating", 0.8f, true);
    floating->Scale("Float", {{0, 1}, {0.4f, 1.18f}, {0.8f, 1}}, Interpolation::EaseInOut);
    controller->AddState("Floating", floating);
    controller->AddTransition("Still", "Floating",
                              {{"isFloating", AnimatorCondition::Mode::If, 0}});
    controller->AddTransition("Floating", "Still",
                              {{"isFloating", AnimatorCondition::Mode::IfNot, 0}});
    auto* food = root->AddComponent<SnakeGame_FoodBehavior>();
    food->Mytext = text;
    food->myAnim = root->AddComponent<Animator>(controller);
    food->expotionEffect = burst;
    return p;
}

Prefab Segment_Template(const AssetBundle* b) {
    Prefab p = Prefab::Create("Segment");
    p.root()->SetTag("Segment");
    Look(p.root()->transform(), Load_Bundle_Sprite(b, "Sprites/segment.png"), 1.0f, 1);
    p.root()->AddComponent<CircleCollider2D>(0.45f)->isTrigger = true;
    return p;
}

Prefab Obstacle_Template(const AssetBundle* b, const Prefab& burst) {
    Prefab p = Prefab::Create("Obstacle");
    p.root()->SetTag("Obstacles");
    Look(p.root()->transform(), Load_Bundle_Sprite(b, "Sprites/obstacle.png"), 1.6f, 2);
    p.root()->AddComponent<SnakeGame_LocalScale>();
    p.root()->AddComponent<CircleCollider2D>(0.5f)->isTrigger = true;
    p.root()->AddComponent<SnakeGame_Obstacle>()->expotionEffect = burst;
    return p;
}

Text* Hud_Text(ui::Parent parent, const std::string& name, float size, Vector2 at, Vector2 box) {
    return Game_Label(parent, name, "", size, at, box);
}

// A bar of `color` over a pale back, filling from the right; returns the fill.
Image* Bar(ui::Parent parent, const std::string& name, Vector2 at, Color color) {
    GameObject* bar = ui::MakeObject(parent, name, at, {520, 56});
    ui::MakeImage(bar, "Back", Color{1, 1, 1, 0.7f}, {0, 0}, {520, 56})->raycastTarget = false;
    Image* fill = ui::MakeImage(bar, "Fill", color, {0, 0}, {510, 46});
    fill->type = Image::Type::Filled;
    fill->fillOrigin = 1;
    fill->raycastTarget = false;
    return fill;
}

void BuildPlay(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    const AssetBundle* b = c.bundle.get();
    const bool level = Game_Over_Manager::isLevel;
    play.instruction->text =
        Load_Bundle_Text(b, level ? "Texts/instruction.txt" : "Texts/instruction_infinite.txt");

    // The board lives in the world, seen through the canvas above it.
    if (GameObject* bg = GameObject::Find("Canvas/Background")) bg->SetActive(false);
    const Snake_Board geometry{SnakeGame_PlayerBehavior::Compute_X()};
    const float middle = (3.6f * geometry.x - 4.31f * geometry.x) / 2;
    Set_Up_World_Camera({0, middle}, kCameraHalfHeight, Color{0.55f, 0.78f, 0.4f, 1});
    GameObject* world = GameObject::Create("SnakeBoard");
    {
        GameObject* field = GameObject::Create("Field", world->transform());
        field->transform()->SetPosition({0, middle, 0});
        auto sprite = Load_Bundle_Sprite(b, "Sprites/board.png");
        auto* sr = field->AddComponent<SpriteRenderer>(sprite);
        sr->sortingOrder = 0;
        if (sprite) {
            const Vector2 native = sprite->size();
            const float w = 30 * geometry.x + 2, h = (3.6f + 4.31f) * geometry.x + 2;
            field->transform()->SetLocalScale({w / native.x, h / native.y, 1});
        }
    }
    GameObject* snakeParts = GameObject::Create("Snake", world->transform());
    GameObject* letters = GameObject::Create("Letters", world->transform());
    GameObject* obstacles = GameObject::Create("Obstacles", world->transform());
    const Prefab burst = Effect_Template(Load_Bundle_Sprite(b, "Sprites/burst.png"));

    // The swipes are read before the head steers in the same frame.
    world->AddComponent<SnakeGame_SwipeManager>();

    GameObject* headGo = GameObject::Create("Head", world->transform());
    headGo->SetTag("Player");
    Look(headGo->transform(), Load_Bundle_Sprite(b, "Sprites/head.png"), 1.15f, 4);
    headGo->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    headGo->AddComponent<CircleCollider2D>(0.5f)->isTrigger = true;
    auto* head = headGo->AddComponent<SnakeGame_PlayerBehavior>();
    head->segmentPrefab = Segment_Template(b);
    head->segmentContainer = snakeParts;
    head->expotionEffect = burst;

    // Above the board: the word, its picture and the health bar; the letter and the clock in
    // the infinite mode.
    // Everything of the game's own sits on the template's board, under its panels.
    Transform* root = play.board->transform();
    GameObject* hud = ui::MakeObject(root, "Hud", {0, 370}, {1920, 200});
    auto* gameGo = GameObject::Create("Game", world->transform());
    auto* audio = Add_Effects_Player(gameGo);
    auto* sprites = gameGo->AddComponent<SnakeGame_SpriteManager>();
    auto* game = gameGo->AddComponent<SnakeGame_Game_Manager>();
    SnakeGame_Game_Manager::audioSource = audio;
    game->word_Container = Hud_Text(hud, "Word", 120, {0, 0}, {700, 180});
    game->letterTxt = Hud_Text(hud, "Letter", 130, {0, 0}, {400, 180});
    Image* dark =
        ui::MakeImage(hud, "PictureDark", std::shared_ptr<Sprite>{}, {700, 20}, {190, 190});
    dark->color = Color{0.12f, 0.12f, 0.16f, 1};
    Image* picture =
        ui::MakeImage(hud, "Picture", std::shared_ptr<Sprite>{}, {700, 20}, {190, 190});
    picture->type = Image::Type::Filled;
    picture->fillMethod = Image::FillMethod::Vertical;
    picture->fillAmount = 0;
    for (Image* i : {dark, picture}) i->raycastTarget = false;
    game->darkImg = dark;
    game->wordPic = picture;
    game->healthBarImg = Bar(hud, "Health", {-560, 0}, Color{0.9f, 0.25f, 0.3f, 1});
    game->timerImg = Bar(hud, "Clock", {-560, 0}, Color{0.25f, 0.55f, 0.95f, 1});
    ui::MakeImage(game->healthBarImg->gameObject()->transform()->parent(), "Heart",
                  Load_Bundle_Sprite(b, "Sprites/heart.png"), {300, 0}, {90, 90})
        ->raycastTarget = false;
    ui::MakeImage(game->timerImg->gameObject()->transform()->parent(), "ClockIcon",
                  Load_Bundle_Sprite(b, "Sprites/clock.png"), {300, 0}, {90, 90})
        ->raycastTarget = false;
    game->foodPrefab = Letter_Template(b, burst);
    game->foodContainer = letters;
    game->spriteMan = sprites;
    game->Player = head;
    game->gameOverMang = play.manager;
    game->snakeHitSfx = Load_Bundle_Sound(b, "Sounds/body_hit.ogg");
    game->rightLetterSfx = Load_Bundle_Sound(b, "Sounds/right_letter.ogg");
    game->hitSfx = Load_Bundle_Sound(b, "Sounds/obstacle_hit.ogg");
    game->wrongLetterSfx = Load_Bundle_Sound(b, "Sounds/wrong_letter.ogg");
    head->gameMan = game;

    sprites->levels = c.levels;
    for (size_t i = 0; i < c.levels.size() * 3; ++i) {
        sprites->sprites.push_back(
            Load_Bundle_Sprite(b, "Sprites/picture_" + std::to_string(i) + ".png"));
        sprites->voices.push_back(
            Load_Bundle_Sound(b, "Sounds/word_" + std::to_string(i) + ".ogg"));
    }
    sprites->obstacles = {Obstacle_Template(b, burst)};
    sprites->obstacaleContainer = obstacles;
    sprites->gameMan = game;
    sprites->levelModeObjects = {
        game->word_Container->gameObject(), dark->gameObject(), picture->gameObject(),
        game->healthBarImg->gameObject()->transform()->parent()->gameObject()};
    sprites->infiniteModeObjects = {
        game->letterTxt->gameObject(),
        game->timerImg->gameObject()->transform()->parent()->gameObject()};

    // The ring over the letter to eat next.
    GameObject* ring = GameObject::Create("Marker", world->transform());
    Look(ring->transform(), Load_Bundle_Sprite(b, "Sprites/marker.png"), 3.2f, 1);
    ring->SetActive(false);
    auto* marker = world->AddComponent<SnakeGame_Next_Marker>();
    marker->gameMan = game;
    marker->ring = ring;

    // How to play, opened from the play: the snake stands still while it is open.
    Button* help =
        ui::MakeButton(root, "HelpBtn", Assets::LoadSprite("button_help"), {-690, 470}, {120, 120});
    // Its panel covers the whole screen, under the template's pause and result panels.
    Transform* canvas = play.canvas->transform();
    Image* howDim = ui::MakePanel(canvas, "SnakeHowToPlayPanel", Color{0, 0, 0, 0.55f});
    if (Transform* pause = canvas->Find("PauseBtn"))
        howDim->transform()->SetSiblingIndex(pause->GetSiblingIndex() + 1);
    Image* card = ui::MakeImage(howDim, "Card", Assets::LoadSprite("panel_white"), {0, 0},
                                {1300, 640}, false);
    Hud_Text(card, "Title", 64, {0, 230}, {1000, 100})->text = "كيف ألعب؟";
    Hud_Text(card, "Text", 54, {0, 20}, {1150, 300})->text = c.texts.howToPlay;
    Button* exit = ui::MakeButton(card, "CloseBtn", Assets::LoadSprite("button_close"), {590, 260},
                                  {100, 100});
    Speak_When_Shown(howDim->gameObject(), c.texts.howToPlayVoice);
    howDim->gameObject()->SetActive(false);
    play.manager->HowToPlayPanel = howDim->gameObject();
    help->onClick.AddPersistentListener(play.manager, &Game_Over_Manager::HowToPlayBtn, true);
    exit->onClick.AddPersistentListener(play.manager, &Game_Over_Manager::HowToPlayBtn, false);
    head->tutorialButton = help;
    head->exitButton = exit;
    Game_Over_Manager* manager = play.manager;
    play.back->Add_Panel(howDim->gameObject(), [manager] { manager->HowToPlayBtn(false); });

    // The instruction is spoken as the board appears.
    Speak_When_Shown(
        play.instruction->gameObject(),
        Load_Bundle_Sound(b, level ? "Sounds/instruction.ogg" : "Sounds/instruction_infinite.ogg"));
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::letter_snake {

void RegisterScenes() {
    Register_Game_Scenes("letter_snake", BuildMenu, BuildPlay,
                         &SnakeGame_Game_Manager::ResetAllStatics);
}

}  // namespace rubo::minigames::letter_snake
