// The hook collector's two bundle scenes on the shared game template: the menu, and the play
// scene with the field in the world (the earth, the rope and hook on their pivot, the mascot
// at the reel, the items and the rocks) under the template's panels, and above it the wanted
// item with the next one, the clock, the dynamite, the infinite mode's points, the praise and
// the first level's hint. Both read their pictures, texts and tables from the open bundle.
#include "minigames/hook_collector/hook_collector_scenes.h"

#include <optional>

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/framework/game_widgets.h"
#include "minigames/hook_collector/game_000110_collectable.h"
#include "minigames/hook_collector/game_000110_game_manager.h"
#include "minigames/hook_collector/game_000110_player.h"
#include "minigames/hook_collector/hook_collector_rules.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/rendering/line_renderer.h"
#include "platform/engine/rendering/sprite_renderer.h"

namespace rubo {

using namespace engine;

namespace {

// In world units: the view is 14.4 high, from -7.2 to 7.2, and a hook thrown straight down from
// the pivot at 4.3 by the full reach of 11.3 turns back at about -7, still in view.
constexpr float kCameraHalfHeight = 7.2f;
constexpr float kPivotY = 4.3f;
constexpr float kItemSize = 1.5f;
constexpr float kRockSize = 1.7f;

struct Hook_Bundle {
    Game_Bundle bundle;
    std::vector<Hook_Kind> kinds;
    std::vector<Hook_Level> levels;
};

Hook_Bundle ReadBundle(Scene& scene) {
    Hook_Bundle c{Read_Game_Bundle(scene), {}, {}};
    auto kinds =
        Hook_Collector_Rules::Parse_Kinds(Load_Game_Level_Table(c.bundle, "Levels/kinds.txt"));
    std::optional<std::vector<Hook_Level>> levels;
    // Levels can be checked just when the kinds are known, because each entry must be below their
    // count. A failure of either table drops both.
    if (kinds)
        levels = Hook_Collector_Rules::Parse_Levels(Load_Game_Level_Table(c.bundle),
                                                    static_cast<int>(kinds->size()));
    if (kinds && levels) {
        c.kinds = std::move(*kinds);
        c.levels = std::move(*levels);
    } else {
        Log_Unreadable_Level_Table("hook collector");
        c.bundle.texts.contentReadable = false;
    }
    // Set after both outcomes: an unreadable table leaves no levels, so the count is 0 along with
    // contentReadable false.
    c.bundle.texts.levelCount = static_cast<int>(c.levels.size());
    return c;
}

void BuildMenu(Scene& scene) {
    Build_Game_Menu_Scene(ReadBundle(scene).bundle.texts);
}

// A picture standing in the world, `size` world units wide, drawn at `order`.
SpriteRenderer* Look(Transform* parent, const std::shared_ptr<Sprite>& sprite, float size,
                     int order, const std::string& name = "Look") {
    GameObject* look = GameObject::Create(name, parent);
    auto* sr = look->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    // One factor for both axes keeps the proportions: a sprite 3 units wide asked for at 1.5 is
    // scaled by 0.5. The scale is local, so a parent's scale multiplies it. Without a sprite the
    // renderer stays empty and the scale is left alone.
    if (sprite) {
        const Vector2 native = sprite->size();
        look->transform()->SetLocalScale({size / native.x, size / native.x, 1});
    }
    return sr;
}

// A thing of the field: its picture one unit wide under a root of `size`, a circle to catch.
Prefab Thing_Template(const std::string& name, const std::shared_ptr<Sprite>& sprite,
                      const std::string& myName, float weight, float size) {
    Prefab p = Prefab::Create(name);
    GameObject* root = p.root();
    root->transform()->SetLocalScale({size, size, 1});
    auto* c = root->AddComponent<Game_000110_Collectable>();
    c->mySpriteRendrer = Look(root->transform(), sprite, 1.0f, 2);
    // A radius of 0.45 stays just inside the picture's width, which is one unit under the same
    // root. As a trigger the circle reports the hook's touch without pushing it.
    auto* col = root->AddComponent<CircleCollider2D>(0.45f);
    col->isTrigger = true;
    c->myCollider = col;
    // For an item this is the kind's index as text, such as "3", and for a rock ROCK_NAME; the
    // kind's word is kept in the game's `kinds`.
    c->myName = myName;
    c->weight = weight;
    return p;
}

Prefab Effect_Template(const std::shared_ptr<Sprite>& sprite) {
    Prefab p = Prefab::Create("Effect");
    // Drawing orders in the world: ground 0, things 2, rope 3, reel and mascots 4, hook 5 and
    // effects 6, so an effect covers the hook it appears at.
    Look(p.root()->transform(), sprite, 1.6f, 6);
    p.root()->AddComponent<Game_000110_Effect>();
    return p;
}

Transform* Marker(Transform* parent, const std::string& name, Vector2 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition({at.x, at.y, 0});
    return go->transform();
}

// The praise that pops over the field after each right item.
std::shared_ptr<AnimatorController> Well_Done_Controller() {
    auto controller = std::make_shared<AnimatorController>();
    auto hidden = std::make_shared<AnimationClip>("Hidden", 0.1f, true);
    // The curves address the child by its name, so "Text" has to match the object BuildPlay puts
    // under the animator.
    hidden->Active("Text", {{0, false}});
    auto pop = std::make_shared<AnimationClip>(Game_000110_GameManager::WELL_DONE_ANIM, 1.4f);
    // The text goes off at 1.35, shortly before the clip ends at 1.4, so it is gone by the time
    // the state changes back.
    pop->Active("Text", {{0, true}, {1.35f, false}});
    pop->Scale("Text", {{0, 0.3f}, {0.25f, 1.2f}, {0.4f, 1}, {1.4f, 1}}, Interpolation::EaseInOut);
    controller->AddState("Hidden", hidden);
    controller->AddState(Game_000110_GameManager::WELL_DONE_ANIM, pop);
    auto& back = controller->AddTransition(Game_000110_GameManager::WELL_DONE_ANIM, "Hidden");
    back.hasExitTime = true;
    back.exitTime = 1;
    return controller;
}

void BuildPlay(Scene& scene) {
    Hook_Bundle c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.bundle.texts);
    const AssetBundle* b = c.bundle.bundle.get();
    play.instruction->text = Load_Bundle_Text(b, "Texts/instruction.txt");

    // The field lives in the world, seen through the canvas above it.
    if (GameObject* bg = GameObject::Find("Canvas/Background")) bg->SetActive(false);
    Set_Up_World_Camera({0, 0}, kCameraHalfHeight, Color{0.62f, 0.84f, 0.98f, 1});
    GameObject* world = GameObject::Create("HookField");
    {
        auto ground = Load_Bundle_Sprite(b, "Sprites/ground.png");
        SpriteRenderer* sr = Look(world->transform(), ground, 27, 0, "Ground");
        sr->transform()->SetPosition({0, -2.0f, 0});
    }
    Transform* field = GameObject::Create("Field", world->transform())->transform();

    GameObject* gameGo = GameObject::Create("Game", world->transform());
    auto* game = gameGo->AddComponent<Game_000110_GameManager>();
    game->gameOverMan = play.manager;
    game->field = field;
    game->myAudioSource = Add_Effects_Player(gameGo);
    game->collectItemRightSFX = Load_Bundle_Sound(b, "Sounds/right.ogg");
    game->collectItemWrongSFX = Load_Bundle_Sound(b, "Sounds/wrong.ogg");
    game->dragSFX = Load_Bundle_Sound(b, "Sounds/throw.ogg");
    game->explosionSFX = Load_Bundle_Sound(b, "Sounds/explosion.ogg");
    game->kinds = c.kinds;
    game->levels = c.levels;
    // Index i ties a kind together: its table row, picture, voice and template share it, and the
    // level sequences name kinds by it. Entry 3 is thus the fourth row, with kind_3.png and
    // kind_3.ogg. With unreadable tables the loop adds nothing.
    for (size_t i = 0; i < c.kinds.size(); ++i) {
        const std::string n = std::to_string(i);
        auto sprite = Load_Bundle_Sprite(b, "Sprites/kind_" + n + ".png");
        game->kindSprites.push_back(sprite);
        game->kindVoices.push_back(Load_Bundle_Sound(b, "Sounds/kind_" + n + ".ogg"));
        game->Collectables.push_back(
            Thing_Template("Item", sprite, n, c.kinds[i].weight, kItemSize));
    }
    // The rock's weight of 2.5 is fixed here, not read from the kinds table; at the default speed
    // of 10 it is reeled in at 4 units a second.
    game->ObstaclesCollectables.push_back(
        Thing_Template("Rock", Load_Bundle_Sprite(b, "Sprites/rock.png"),
                       Game_000110_Collectable::ROCK_NAME, 2.5f, kRockSize));
    // The bounds run from -9 to 9 and from -6.2 to 1.6, below the resting hook at 3.2. The lower
    // corners lie about 13.8 from the pivot, past the reach of 11.3, so being within the bounds
    // does not by itself make a spot reachable.
    game->boundsLeftX = Marker(world->transform(), "BoundsLeft", {-9, 0});
    game->boundsRightX = Marker(world->transform(), "BoundsRight", {9, 0});
    game->boundsLowerY = Marker(world->transform(), "BoundsLower", {0, -6.2f});
    game->boundsUpperY = Marker(world->transform(), "BoundsUpper", {0, 1.6f});

    // The reel at the top with its rope and hook; the mascot stands by it.
    GameObject* pivot = GameObject::Create("Pivot", world->transform());
    pivot->transform()->SetPosition({0, kPivotY, 0});
    Look(pivot->transform(), Load_Bundle_Sprite(b, "Sprites/reel.png"), 1.1f, 4, "Reel");
    auto* rope = pivot->AddComponent<LineRenderer>();
    rope->SetWidth(0.09f);
    rope->SetColor(Color{0.36f, 0.25f, 0.2f, 1});
    rope->sortingOrder = 3;
    GameObject* hook = GameObject::Create("Hook", pivot->transform());
    // Hanging 1.1 below its parent, the hook swings as the pivot turns. Player::Start takes this
    // offset as the rest position the reel-in returns to.
    hook->transform()->SetLocalPosition({0, -1.1f, 0});
    Look(hook->transform(), Load_Bundle_Sprite(b, "Sprites/hook.png"), 1.1f, 5);
    // Trigger events need a body on one side; a kinematic one is not pulled by gravity and leaves
    // the movement to Throw.
    hook->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    auto* hookCol = hook->AddComponent<CircleCollider2D>(0.4f);
    hookCol->isTrigger = true;
    GameObject* rubo = GameObject::Create("Rubo", world->transform());
    rubo->transform()->SetPosition({-2.1f, kPivotY + 0.3f, 0});
    Look(rubo->transform(), Game_Picture("rubo_pointing"), 2.2f, 4);
    GameObject* zimo = GameObject::Create("Zimo", world->transform());
    zimo->transform()->SetPosition({-2.1f, kPivotY + 0.3f, 0});
    Look(zimo->transform(), Load_Bundle_Sprite(b, "Sprites/zimo.png"), 2.2f, 4);
    // Both mascots stand on the same spot, so one of them starts hidden.
    zimo->SetActive(false);
    game->RuboGO = rubo;
    game->ZimoGO = zimo;

    auto* player = pivot->AddComponent<Game_000110_Player>();
    // Player::Start reads hookPosition, hookCol, the dynamite button and the container, so all of
    // these have to be set before it runs.
    player->gameMan = game;
    player->hookRotationCenterPosition = pivot->transform();
    player->hookPosition = hook->transform();
    player->myLine = rope;
    player->hookCol = hookCol;
    player->fireWorksEffect = Effect_Template(Load_Bundle_Sprite(b, "Sprites/fireworks.png"));
    player->rockBreakEffect = Effect_Template(Load_Bundle_Sprite(b, "Sprites/break.png"));
    player->explostionEffect = Effect_Template(Load_Bundle_Sprite(b, "Sprites/explosion.png"));
    // The trigger callback arrives at the object with the collider, so this small component passes
    // it on to the player on the pivot.
    hook->AddComponent<Game_000110_Hook>()->player = player;
    game->player = player;

    // Above the field: the wanted item and the next, its word, the clock.
    Transform* root = play.board->transform();
    GameObject* wanted = ui::MakeObject(root, "Wanted", {700, 390}, {460, 260});
    ui::MakeImage(wanted, "Card", Game_Picture("panel_white"), {0, 0}, {460, 250}, false)
        ->raycastTarget = false;
    game->previewOfDemandedImg =
        ui::MakeImage(wanted, "Demanded", std::shared_ptr<Sprite>{}, {90, 25}, {170, 170});
    game->previewOfNextImg =
        ui::MakeImage(wanted, "Next", std::shared_ptr<Sprite>{}, {-140, 35}, {100, 100});
    game->previewOfNextImg->color = Color{1, 1, 1, 0.6f};
    game->demandedNameTxt = Game_Label(wanted, "Name", "", 44, {90, -85}, {240, 60});
    Game_Label(wanted, "NextTxt", Load_Bundle_Text(b, "Texts/next.txt"), 34, {-140, -50},
               {150, 50});
    Image* clock = ui::MakeImage(root, "Clock", Color{1, 1, 1, 0.8f}, {700, 230}, {400, 44});
    Image* fill = ui::MakeImage(clock, "Fill", Color{0.2f, 0.55f, 0.95f, 1}, {0, 0}, {390, 34});
    // A filled image draws a share of itself, so the clock can run down without resizing the bar.
    fill->type = Image::Type::Filled;
    fill->fillOrigin = 1;
    game->timerImg = fill;
    // Player::Update drops a press when something of the interface lies under it. Pictures that
    // take no presses are therefore no raycast targets, or a tap on them would throw no hook.
    for (Image* i : {game->previewOfDemandedImg.get(), game->previewOfNextImg.get(), clock, fill})
        i->raycastTarget = false;

    // The infinite mode's points.
    GameObject* board = ui::MakeObject(root, "ScoreBoard", {-560, 430}, {360, 110});
    ui::MakeImage(board, "Card", Game_Picture("panel_yellow"), {0, 0}, {360, 110})->raycastTarget =
        false;
    game->scoreValueTxt = Game_Label(board, "Score", "0", 60, {0, 0}, {320, 100});
    game->scoreBoard = board;

    // The praise after each right item.
    GameObject* praise = ui::MakeObject(root, "WellDone", {0, 150}, {640, 230});
    GameObject* pop = ui::MakeObject(praise, "Text", {0, 0}, {640, 230});
    ui::MakeImage(pop, "Card", Game_Picture("panel_yellow"), {0, 0}, {640, 230}, false)
        ->raycastTarget = false;
    game->wellDoneTxt = Game_Label(pop, "Label", "", 80, {0, 0}, {620, 220});
    // The animator sits on the parent, which stays active while the clips turn the child "Text"
    // off and on; on the child itself it would be switched off along with it.
    game->canvasAnimator = praise->AddComponent<Animator>(Well_Done_Controller());

    // The dynamite: the button and the sticks held beside it.
    Button* blast =
        ui::MakeButton(root, "DynamiteBtn", Load_Bundle_Sprite(b, "Sprites/dynamite_button.png"),
                       {-800, -370}, {150, 150});
    // Explode_Item itself checks for a catch on the hook and a held dynamite, so a press at
    // another moment does nothing.
    blast->onClick.AddPersistentListener(player, &Game_000110_Player::Explode_Item);
    player->dynamiteBtn = blast;
    GameObject* sticks = ui::MakeObject(root, "Dynamite", {-640, -370}, {400, 100});
    player->DynamiteContainerTransform = sticks->transform();
    // Lay_Out_Dynamite moves just those children that have a RectTransform, so the stick has to be
    // an interface object. It spaces them 110 apart, which puts three at 0, 110 and 220.
    player->Dynamite = Prefab::Create("Stick", true);
    ui::MakeImage(player->Dynamite.root(), "Icon", Load_Bundle_Sprite(b, "Sprites/dynamite.png"),
                  {0, 0}, {90, 90})
        ->raycastTarget = false;

    // The first level's hint: a finger at the wanted item and what to do.
    GameObject* hint = ui::MakeObject(root, "TutorialPanel", {250, 370}, {400, 170});
    ui::MakeImage(hint, "Card", Game_Picture("panel_white"), {0, 0}, {400, 160}, false)
        ->raycastTarget = false;
    Game_Label(hint, "Text", Load_Bundle_Text(b, "Texts/tutorial.txt"), 38, {-45, 0}, {290, 150});
    Image* finger = ui::MakeImage(hint, "Finger", Load_Bundle_Sprite(b, "Sprites/finger.png"),
                                  {150, 0}, {100, 100});
    finger->raycastTarget = false;
    finger->transform()->SetLocalEulerAngles({0, 0, 90});  // at the wanted item
    game->tutorialPanel = hint;

    // The instruction is spoken as the field appears.
    Speak_When_Shown(play.instruction->gameObject(),
                     Load_Bundle_Sound(b, "Sounds/instruction.ogg"));
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::hook_collector {

// The reset function goes along because the game manager keeps process-wide values such as
// obstaclesLength, which outlive a scene.
void RegisterScenes() {
    Register_Game_Scenes("hook_collector", BuildMenu, BuildPlay,
                         &Game_000110_GameManager::ResetStatics);
}

}  // namespace rubo::minigames::hook_collector
