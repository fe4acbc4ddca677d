// The shapes memory game's two bundle scenes on the shared game template: the menu, whose play
// button starts the endless run at once, and the play scene with the beach board, its sea wave,
// the grid of shapes, the end display of every pick, the score and the spoken how-to-play
// panel. Both read their pictures, texts and shape groups from the open bundle.
#include "minigames/memorize_my_shape/memorize_my_shape_scenes.h"

#include <string>

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_back_key.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/framework/game_widgets.h"
#include "minigames/memorize_my_shape/memorize_my_shape_game_manager.h"
#include "minigames/memorize_my_shape/memorize_my_shape_main_menu_manager.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"

namespace rubo {

using namespace engine;
using Manager = Memorize_My_Shape_Game_Manager;
using Element = Memorize_My_Shape_Element;

namespace {

auto ReadBundle(Scene& scene) {
    auto c = Read_Game_Bundle_With_Levels(
        scene, "shapes memory game", Memorize_My_Shape_Rules::Parse_Groups, "Levels/shapes.txt");
    c.texts.levelCount = 0;  // one endless run, no levels
    return c;
}

void BuildMenu(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Menu_Scene menu = Build_Game_Menu_Scene(c.texts);
    // On the canvas with the result manager, so it marks the game before the menu's buttons
    // look at the finished list.
    menu.canvas->gameObject()->AddComponent<Memorize_My_Shape_Main_Menu_Manager>()->gameOverMan =
        menu.manager;
    Transform* playBtn = menu.canvas->transform()->Find("PlayBtn");
    if (Button* play = playBtn ? playBtn->gameObject()->GetComponent<Button>() : nullptr) {
        play->onClick.RemoveAllPersistentListeners();
        play->onClick.AddPersistentListener(menu.manager, &Game_Over_Manager::Inifnite_Mode_Btn);
    }
}

std::shared_ptr<AnimationClip> Pop(const std::string& state, float length, float growth) {
    auto clip = std::make_shared<AnimationClip>(state, length);
    clip->Scale("Look", {{0, 1}, {length / 2, growth}, {length, 1}}, Interpolation::EaseInOut);
    return clip;
}

Prefab Shape_Template(const AssetBundle* b) {
    Prefab p = Prefab::Create("Shape", true);
    GameObject* root = p.root();
    root->rectTransform()->sizeDelta = {260, 260};
    // The whole cell takes the tap; the picture inside it pops.
    Image* hit = root->AddComponent<Image>();
    hit->color = Color{1, 1, 1, 0};
    root->AddComponent<Button>()->targetGraphic = hit;
    Image* look = ui::MakeImage(root, "Look", std::shared_ptr<Sprite>{}, {0, 0}, {240, 240});
    look->raycastTarget = false;
    look->preserveAspect = true;
    auto mark = [&](const char* name, const char* entry) {
        Image* m = ui::MakeImage(root, name, Load_Bundle_Sprite(b, entry), {-85, -85}, {96, 96});
        m->raycastTarget = false;
        m->gameObject()->SetActive(false);
        return m->gameObject();
    };
    auto* element = root->AddComponent<Element>();
    element->myImg = look;
    element->rightImg = mark("Right", "Sprites/right.png");
    element->wrongImg = mark("Wrong", "Sprites/wrong.png");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle");
    auto add = [&](const std::shared_ptr<AnimationClip>& clip) {
        controller->AddState(clip->name, clip);
    };
    add(Pop(Element::CORRECT_STATE, 0.4f, 1.25f));
    add(Pop(Element::WRONG_STATE, 0.6f, 0.75f));
    element->myAnim = root->AddComponent<Animator>(controller);
    return p;
}

std::shared_ptr<AnimatorController> Board_Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    // The wave runs in over the board, stays while the next turn is laid out, and runs out.
    auto sea = std::make_shared<AnimationClip>(Manager::SEA_STATE, 3.5f);
    sea->Track("Sea", AnimProperty::AnchoredPositionX,
               {{0, 2000}, {1, 0}, {2.6f, 0}, {3.5f, -2000}}, Interpolation::EaseInOut);
    c->AddState(sea->name, sea);
    // The picked shape shakes, then the board gives way to every pick.
    auto final = std::make_shared<AnimationClip>(Manager::FINAL_STATE, 1.2f);
    final->Active("Grid", {{0.8f, false}});
    final->Active("Final", {{0.8f, true}});
    // Every pick at half size, so that a long run fits.
    final->Scale("Final", {{0.8f, 0.1f}, {1.2f, 0.5f}}, Interpolation::EaseInOut);
    c->AddState(final->name, final);
    return c;
}

void BuildPlay(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    const AssetBundle* b = c.bundle.get();
    play.instruction->text = Load_Bundle_Text(b, "Texts/instruction.txt");
    Speak_When_Shown(play.instruction->gameObject(),
                     Load_Bundle_Sound(b, "Sounds/instruction.ogg"));

    GameObject* board = play.board;
    ui::MakeImage(board, "Sand", Load_Bundle_Sprite(b, "Sprites/board.png"), {0, 0}, {1560, 800},
                  false)
        ->raycastTarget = false;
    Image* sea = ui::MakeImage(board, "Sea", Load_Bundle_Sprite(b, "Sprites/sea.png"), {2000, 0},
                               {1720, 880});
    sea->raycastTarget = false;
    GameObject* grid = ui::MakeObject(board, "Grid", {0, 0}, {1500, 760});
    GameObject* final = ui::MakeObject(board, "Final", {0, 0}, {1500, 760});
    final->SetActive(false);
    Speak_When_Shown(final, Load_Bundle_Sound(b, "Sounds/repeated.ogg"));
    GameObject* picked = ui::MakeObject(board, "Picked");
    picked->SetActive(false);

    auto* game = board->AddComponent<Manager>();
    game->gameOverMan = play.manager;
    game->element = Shape_Template(b);
    game->elementsSpawnLocation = grid;
    game->finalElementsSpawnLocation = final;
    game->pickedElementsHolder = picked;
    game->Sea_Blocker = sea->gameObject();
    game->myAnim = board->AddComponent<Animator>(Board_Controller());
    std::vector<std::shared_ptr<Sprite>>* groups[] = {
        &game->Group_0_Sprites_Like, &game->Group_1_Sprites_Like, &game->Group_2_Sprites_Like,
        &game->Group_3_Sprites_Like, &game->Group_4_Sprites_Like, &game->Group_5_Sprites_Like};
    for (size_t g = 0; g < c.levels.size() && g < std::size(groups); ++g)
        for (const std::string& entry : c.levels[g])
            groups[g]->push_back(Load_Bundle_Sprite(b, entry));

    GameObject* hud = ui::MakeObject(play.canvas, "Hud", {780, 430}, {300, 110});
    ui::MakeImage(hud, "ScoreIcon", Game_Picture("star_filled"), {95, 0}, {90, 90})->raycastTarget =
        false;
    game->scoreTxt = Game_Label(hud, "Score", "0", 60, {-45, 0}, {180, 100});

    game->myAudioSource = Add_Effects_Player(board);
    game->myAudioSource1 = Add_Effects_Player(sea->gameObject());
    game->correctClip = Load_Bundle_Sound(b, "Sounds/correct.ogg");
    game->wrongClip = Load_Bundle_Sound(b, "Sounds/wrong.ogg");
    game->beachSea = Load_Bundle_Sound(b, "Sounds/sea.ogg");

    // How to play, opened as the run starts and spoken.
    GameObject* how = Game_Panel(play.canvas, "HowToPlayPanel", {1300, 640});
    Transform* card = how->transform()->Find("Card");
    Game_Label(card, "Title", "كيف ألعب؟", 64, {0, 230}, {1000, 100});
    Game_Label(card, "Text", c.texts.howToPlay, 54, {0, 20}, {1150, 300});
    Game_Round_Button(card, "CloseBtn", "button_close", {590, 260}, 100)
        ->onClick.AddPersistentListener(play.manager, &Game_Over_Manager::HowToPlayBtn, false);
    // Under the template's pause, result, message and loading panels.
    if (Transform* pause = play.canvas->transform()->Find("PausePanel"))
        how->transform()->SetSiblingIndex(pause->GetSiblingIndex());
    if (c.texts.howToPlayVoice) Speak_When_Shown(how, c.texts.howToPlayVoice);
    play.manager->HowToPlayPanel = how;
    Game_Over_Manager* m = play.manager;
    play.back->Add_Panel(how, [m] { m->HowToPlayBtn(false); });
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::memorize_my_shape {

void RegisterScenes() {
    Register_Game_Scenes("memorize_my_shape", BuildMenu, BuildPlay);
}

}  // namespace rubo::minigames::memorize_my_shape
