// The matching cylinders' two bundle scenes on the shared game template: the menu, and the play
// scene with the two cylinders in the world (each a ring of picture halves, a marker at the
// front that the chosen slot's ray meets) seen by a perspective camera under the template's
// panels, and above them the stop buttons with the glow that says a pair lines up, the matched
// element, the infinite mode's points and the first level's hint. Both read their pictures,
// texts and level table from the open bundle.
#include "minigames/matching_cylinders/matching_cylinders_scenes.h"

#include <cmath>

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/framework/game_widgets.h"
#include "minigames/matching_cylinders/game_000130_animation_names.h"
#include "minigames/matching_cylinders/game_000130_canvas_slot.h"
#include "minigames/matching_cylinders/game_000130_game_manager.h"
#include "minigames/matching_cylinders/matching_cylinders_rules.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/physics/physics3d.h"
#include "platform/engine/rendering/mesh_renderer.h"

namespace rubo {

using namespace engine;

namespace {

constexpr int kSlotsPerRing = 8;
constexpr float kRadius = 1.7f;
constexpr float kSlotWidth = 1.32f;
constexpr float kSlotHeight = 0.66f;
constexpr float kElementsMax = 64;

// The element pictures the bundle holds, in order (element_0, element_1, ...).
int Element_Count(const AssetBundle* b) {
    int n = 0;
    while (n < kElementsMax && b && b->Contains("Sprites/element_" + std::to_string(n) + ".png"))
        ++n;
    return n;
}

struct Cylinders_Bundle {
    Game_Bundle bundle;
    std::vector<Cylinders_Level> levels;
    int elements = 0;
};

Cylinders_Bundle ReadBundle(Scene& scene) {
    Cylinders_Bundle c{Read_Game_Bundle(scene), {}, 0};
    c.elements = Element_Count(c.bundle.bundle.get());
    auto levels =
        Matching_Cylinders_Rules::Parse_Levels(Load_Game_Level_Table(c.bundle), c.elements);
    if (levels) {
        c.levels = std::move(*levels);
    } else {
        Log_Unreadable_Level_Table("matching cylinders");
        c.bundle.texts.contentReadable = false;
    }
    c.bundle.texts.levelCount = static_cast<int>(c.levels.size());
    return c;
}

void BuildMenu(Scene& scene) {
    Build_Game_Menu_Scene(ReadBundle(scene).bundle.texts);
}

std::shared_ptr<Texture2D> Texture_Of(const std::shared_ptr<Sprite>& sprite) {
    return sprite ? sprite->texture() : nullptr;
}

// A cylinder at height `y`: its body and a ring of slots around it, the first at the front.
Transform* Cylinder(Transform* parent, const std::string& name, float y, Color body, bool upper,
                    Game_000130_GameManager* game,
                    std::vector<Ref<Game_000130_Canvas_Slot>>& slots) {
    GameObject* cylinder = GameObject::Create(name, parent);
    cylinder->transform()->SetPosition({0, y, 0});
    GameObject* shape = GameObject::Create("Body", cylinder->transform());
    shape->transform()->SetLocalScale({2 * kRadius, kSlotHeight / 2, 2 * kRadius});
    auto* mesh = shape->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, body);
    mesh->shading = Shading::Unlit;
    for (int i = 0; i < kSlotsPerRing; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / kSlotsPerRing;
        const float rad = angle * 3.14159265f / 180;
        GameObject* slot = GameObject::Create("Slot" + std::to_string(i), cylinder->transform());
        slot->transform()->SetLocalPosition(
            {-(kRadius + 0.03f) * std::sin(rad), 0, -(kRadius + 0.03f) * std::cos(rad)});
        slot->transform()->SetLocalEulerAngles({0, angle, 0});
        slot->transform()->SetLocalScale({kSlotWidth, kSlotHeight, 1});
        auto* face = slot->AddComponent<MeshRenderer>(PrimitiveType::Quad);
        face->shading = Shading::Unlit;
        face->sortingOrder = 1;
        auto* s = slot->AddComponent<Game_000130_Canvas_Slot>();
        s->myInnterImg = face;
        s->isUpperCanvasSlots = upper;
        s->gameMan = game;
        slots.push_back(s);
    }
    return cylinder->transform();
}

// The matched element pops up.
std::shared_ptr<AnimatorController> Result_Controller() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle");
    auto pop =
        std::make_shared<AnimationClip>(Game_000130_Animation_Names::CORRECT_ANSWER_ANIM, 1.5f);
    pop->Active("Element", {{0, true}, {1.45f, false}});
    pop->Scale("Element", {{0, 0.2f}, {0.3f, 1.25f}, {0.5f, 1}, {1.5f, 1}},
               Interpolation::EaseInOut);
    controller->AddState(Game_000130_Animation_Names::CORRECT_ANSWER_ANIM, pop);
    auto& back =
        controller->AddTransition(Game_000130_Animation_Names::CORRECT_ANSWER_ANIM, "Idle");
    back.hasExitTime = true;
    back.exitTime = 1;
    return controller;
}

void BuildPlay(Scene& scene) {
    Cylinders_Bundle c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.bundle.texts);
    const AssetBundle* b = c.bundle.bundle.get();
    play.instruction->text = Load_Bundle_Text(b, "Texts/instruction.txt");

    // The cylinders stand in the world, seen in perspective through the canvas above them.
    if (GameObject* bg = GameObject::Find("Canvas/Background")) bg->SetActive(false);
    Camera* cam = Set_Up_World_Camera({0, 0}, 3, Color{0.99f, 0.95f, 0.85f, 1});
    cam->orthographic = false;
    cam->fieldOfView = 40;
    cam->transform()->SetPosition({0, 0, -7});
    GameObject* world = GameObject::Create("Cylinders");
    GameObject* gameGo = GameObject::Create("Game", world->transform());
    auto* game = gameGo->AddComponent<Game_000130_GameManager>();
    game->gameOverMan = play.manager;
    game->mainCamera = cam;
    game->levels = c.levels;
    game->Upper_Cylinder = Cylinder(world->transform(), "Upper", kSlotHeight / 2 + 0.02f,
                                    Color{1, 0.8f, 0.5f, 1}, true, game, game->upperCanvasSlots);
    game->Lower_Cylinder =
        Cylinder(world->transform(), "Lower", -kSlotHeight / 2 - 0.02f,
                 Color{0.55f, 0.8f, 0.98f, 1}, false, game, game->lowerCanvasSlots);
    // The marker at the front: the only collider, in the way of a slot's ray at the front.
    GameObject* front = GameObject::Create("Front", world->transform());
    front->transform()->SetPosition({0, 0, -kRadius - 0.8f});
    front->AddComponent<BoxCollider>(Vector3{0.12f, 3, 0.1f});
    for (int k = 0; k < c.elements; ++k) {
        const std::string n = std::to_string(k);
        game->elementsSprites.push_back(Load_Bundle_Sprite(b, "Sprites/element_" + n + ".png"));
        game->upperCanvasSprites.push_back(
            Texture_Of(Load_Bundle_Sprite(b, "Sprites/upper_" + n + ".png")));
        game->lowerCanvasSprites.push_back(
            Texture_Of(Load_Bundle_Sprite(b, "Sprites/lower_" + n + ".png")));
    }
    game->myAudioSource = Add_Effects_Player(gameGo);
    game->rightChoiceSfx = Load_Bundle_Sound(b, "Sounds/right.ogg");
    game->wrongChoiceSfx = Load_Bundle_Sound(b, "Sounds/wrong.ogg");
    game->autoRotationSfx = Load_Bundle_Sound(b, "Sounds/turn.ogg");

    Transform* root = play.board->transform();
    // The front window, between an arrow above and one below.
    for (bool above : {true, false}) {
        Image* arrow = ui::MakeImage(
            root, above ? "ArrowAbove" : "ArrowBelow",
            Load_Bundle_Sprite(b, above ? "Sprites/arrow_down.png" : "Sprites/arrow_up.png"),
            {0, above ? 300.0f : -220.0f}, {90, 90});
        arrow->raycastTarget = false;
    }
    // The stop buttons beside their cylinders; the glow round the lower one.
    auto stopSprite = Load_Bundle_Sprite(b, "Sprites/stop.png");
    Image* glow = ui::MakeImage(root, "MatchGlow", Load_Bundle_Sprite(b, "Sprites/glow.png"),
                                {560, -58}, {190, 190});
    glow->raycastTarget = false;
    game->matchGlow = glow->gameObject();
    Button* upperStop = ui::MakeButton(root, "UpperStopBtn", stopSprite, {560, 138}, {140, 140});
    upperStop->onClick.AddPersistentListener(game, &Game_000130_GameManager::Fix_Upper_Rotation);
    Button* lowerStop = ui::MakeButton(root, "LowerStopBtn", stopSprite, {560, -58}, {140, 140});
    lowerStop->onClick.AddPersistentListener(game, &Game_000130_GameManager::Fix_Lower_Rotation);
    glow->transform()->SetSiblingIndex(lowerStop->transform()->GetSiblingIndex() + 1);

    // The matched element.
    GameObject* result = ui::MakeObject(root, "Result", {-730, 40}, {280, 280});
    game->resultedImg =
        ui::MakeImage(result, "Element", std::shared_ptr<Sprite>{}, {0, 0}, {260, 260});
    game->resultedImg->raycastTarget = false;
    game->canvasAnimator = result->AddComponent<Animator>(Result_Controller());

    // The infinite mode's points.
    GameObject* board = ui::MakeObject(root, "ScoreBoard", {-560, 430}, {360, 110});
    ui::MakeImage(board, "Card", Game_Picture("panel_yellow"), {0, 0}, {360, 110}, false)
        ->raycastTarget = false;
    game->scoreValueTxt = Game_Label(board, "Score", "0", 60, {0, 0}, {320, 100});
    game->scorePanel = board;

    // The first level's hint at the stop buttons.
    GameObject* hint = ui::MakeObject(root, "TutorialPanel", {560, -300}, {560, 170});
    ui::MakeImage(hint, "Card", Game_Picture("panel_white"), {0, 0}, {560, 160}, false)
        ->raycastTarget = false;
    Game_Label(hint, "Text", Load_Bundle_Text(b, "Texts/tutorial.txt"), 38, {-50, 0}, {440, 150});
    Image* finger = ui::MakeImage(hint, "Finger", Load_Bundle_Sprite(b, "Sprites/finger.png"),
                                  {220, 40}, {100, 100});
    finger->raycastTarget = false;
    game->TutorialPanel = hint;

    // The instruction is spoken as the cylinders appear.
    Speak_When_Shown(play.instruction->gameObject(),
                     Load_Bundle_Sound(b, "Sounds/instruction.ogg"));
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::matching_cylinders {

void RegisterScenes() {
    Register_Game_Scenes("matching_cylinders", BuildMenu, BuildPlay);
}

}  // namespace rubo::minigames::matching_cylinders
