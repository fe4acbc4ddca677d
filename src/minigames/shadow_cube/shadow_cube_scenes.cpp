// The shadow cube's three bundle scenes. The menu: the title, the instruction and the start.
// The start scene: a picture beside its black silhouette and the start button. The play
// scene: the row of question pictures on a canvas over the world, where a lit cube with four
// picture faces turns in front of a perspective camera, and the result panels.
#include "minigames/shadow_cube/shadow_cube_scenes.h"

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_helpers.h"
#include "minigames/framework/game_widgets.h"
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/framework/result_scene_template.h"
#include "minigames/shadow_cube/game_110_cube_rotator.h"
#include "minigames/shadow_cube/game_110_game_manager.h"
#include "minigames/shadow_cube/game_110_menus.h"
#include "minigames/shadow_cube/game_110_question.h"
#include "minigames/shadow_cube/shadow_cube_rules.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/physics/physics3d.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "shell/services/scene_setup.h"
#include "shell/sounds.h"

namespace rubo {

using namespace engine;

namespace {

const Color kSky{0.88f, 0.95f, 1.0f, 1};
constexpr float kCubeSide = 2.4f;
constexpr float kQuestionSize = 230;

// What a scene needs from its bundle. The pictures run parallel to read.levels, so question i has
// picture i; readable turns false when the content or one of the pictures could not be read.
struct Shadow_Content {
    Game_Bundle_With_Levels<std::string> read;
    std::vector<std::shared_ptr<Sprite>> pictures;
    bool readable = false;
};

// Reads the question table and loads a picture for each name. A missing picture does not end the
// loop, so every missing one is logged, and its null entry keeps the later indices in step with
// the names. Callers check readable before they use the pictures.
Shadow_Content ReadBundle(Scene& scene) {
    Shadow_Content c{
        Read_Game_Bundle_With_Levels(scene, "shadow cube", Game_110_Rules::Parse_Questions,
                                     "Levels/questions.txt"),
        {},
        false};
    c.readable = c.read.texts.contentReadable;
    for (const std::string& name : c.read.levels) {
        auto sprite = Load_Bundle_Sprite(c.read.bundle.get(), "Sprites/" + name + ".png");
        if (!sprite) {
            Debug::LogError("shadow cube: no picture for the question " + name);
            c.readable = false;
        }
        c.pictures.push_back(sprite);
    }
    return c;
}

AudioSource* AddMusic() {
    auto* music =
        GameObject::Create("Music")->AddComponent<AudioSource>(LoadSound("music_loop"), true);
    music->volume = 0.35f;
    return music;
}

// The result manager of the start and play scenes, its panels on `canvas`.
Game_110_Game_Over_Manager* AddResultManager(Canvas* canvas, const AssetBundle* b) {
    auto* over = canvas->gameObject()->AddComponent<Game_110_Game_Over_Manager>();
    // The keys for stars and solved questions are built from this name, so the game manager and
    // the question buttons find the same entries.
    over->levelMapGameName = Game_Level_Id(b);
    Build_Result_Panels(canvas, over,
                        {Load_Bundle_Text(b, "Texts/how_to_play.txt"),
                         Load_Bundle_Sound(b, "Sounds/how_to_play.ogg")});
    return over;
}

// Joins the scene's music and result manager to the component that serves its buttons. Both scenes
// call it before the bundle is checked, so the music follows its switch on the unreadable screen
// too.
Game_110_UI_Manager* AddUiManager(Canvas* canvas, Game_110_Game_Over_Manager* over) {
    auto* ui = canvas->gameObject()->AddComponent<Game_110_UI_Manager>();
    ui->gameOverManager = over;
    ui->musicPlayer = AddMusic();
    return ui;
}

// The result manager's panels drawn above what the scene added after them.
void PanelsOnTop(Canvas* canvas) {
    // Each panel found is moved to the end in turn, so GameOverPanel ends up above the other two.
    for (const char* panel : {"HowToPlayPanel", "PausedPanel", "GameOverPanel"})
        if (Transform* t = canvas->transform()->Find(panel)) t->SetAsLastSibling();
}

void BuildMenu(Scene& scene) {
    Shadow_Content c = ReadBundle(scene);
    Result_Menu_Scene menu = Build_Result_Menu_Scene(c.read.bundle.get());
    auto* manager = menu.canvas->gameObject()->AddComponent<Game_110_Menu_Manager>();
    // Connected before the bundle is checked, so the way back works even when nothing can be
    // played.
    menu.back->onClick.AddPersistentListener(manager, &Game_110_Menu_Manager::BackToGameSelectBtn);
    if (!c.readable) {
        Show_Unreadable_Bundle(menu.instruction, c.read.bundle.get());
        return;
    }
    // Three pictures with their shadows above the start button.
    for (size_t i = 0; i < std::min<size_t>(3, c.pictures.size()); ++i) {
        // Runs from right to left: 420, 0 and -420 for the three pairs, with the picture right of
        // the centre and its shadow left.
        const float x = 420.0f * (1 - static_cast<float>(i));
        ui::MakeImage(menu.levels, "Picture" + std::to_string(i), c.pictures[i], {x + 70, 170},
                      {170, 170})
            ->raycastTarget = false;
        Image* shadow = ui::MakeImage(menu.levels, "Shadow" + std::to_string(i), c.pictures[i],
                                      {x - 80, 150}, {150, 150});
        shadow->color = Color::black();
        shadow->raycastTarget = false;
    }
    Game_Round_Button(menu.levels, "PlayBtn", "button_play", {0, -160}, 260)
        ->onClick.AddPersistentListener(manager, &Game_110_Menu_Manager::StartGame);
}

// The start scene shows the task by example: the first picture, an arrow and the same picture in
// black. The result and music components come before the bundle check, and the card is added after
// the panels, which is why they have to be raised at the end.
void BuildIntro(Scene& scene) {
    Shadow_Content c = ReadBundle(scene);
    const AssetBundle* b = c.read.bundle.get();
    Begin_Scene(ScreenOrientation::LandscapeLeft, kSky);
    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    Image* bg = ui::MakePanel(canvas, "Background", Color::white());
    bg->sprite = Game_Picture("bg_sky");
    bg->raycastTarget = false;
    Text* line = Game_Label(canvas, "Instruction", Load_Bundle_Text(b, "Texts/intro.txt"), 60,
                            {200, 300}, {1300, 200});
    auto* over = AddResultManager(canvas, b);
    Game_110_UI_Manager* ui = AddUiManager(canvas, over);
    if (!c.readable) {
        Show_Unreadable_Bundle(line, b);
        return;
    }
    Speak_When_Shown(line->gameObject(), Load_Bundle_Sound(b, "Sounds/intro.ogg"));
    Image* card =
        ui::MakeImage(canvas, "Card", Game_Picture("panel_white"), {0, -20}, {900, 420}, false);
    card->raycastTarget = false;
    // front() needs at least one picture; a table that Parse_Questions accepts names two or more.
    ui::MakeImage(card, "Picture", c.pictures.front(), {220, 0}, {300, 300})->raycastTarget = false;
    ui::MakeImage(card, "Arrow", Game_Picture("button_next"), {0, 0}, {110, 110})->raycastTarget =
        false;
    Image* shadow = ui::MakeImage(card, "Shadow", c.pictures.front(), {-220, 0}, {300, 300});
    shadow->color = Color::black();
    shadow->raycastTarget = false;
    Game_Round_Button(canvas, "StartBtn", "button_play", {0, -370}, 220)
        ->onClick.AddPersistentListener(ui, &Game_110_UI_Manager::StartBtn);
    PanelsOnTop(canvas);
}

// Builds the cube's animator: an idle state and the half-second shake that Check_The_Answer plays
// by the shared name WRONG_STATE. The track moves only the local x, with swings that shrink from
// 0.25 to 0.1 and end at 0, so it does not disturb the turn's rotation or the opening's scale, and
// the cube comes back to its place.
std::shared_ptr<AnimatorController> CubeController() {
    auto wrong = std::make_shared<AnimationClip>(Game_110_Cube_Rotator::WRONG_STATE, 0.5f);
    wrong->Track(
        "", AnimProperty::LocalPositionX,
        {{0, 0}, {0.08f, -0.25f}, {0.2f, 0.25f}, {0.32f, -0.15f}, {0.42f, 0.1f}, {0.5f, 0}});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Game_110_Cube";
    controller->AddState("Idle");
    controller->AddState(Game_110_Cube_Rotator::WRONG_STATE, wrong);
    return controller;
}

// The cube: a lit body and four unlit picture faces, face i a quarter turn to the left of
// face i - 1, so that i quarter turns to the right bring it to the front.
GameObject* BuildCube(Game_110_Game_Manager* game, const AssetBundle* b) {
    GameObject* holder = GameObject::Create("CubeHolder");
    // The tilt sits on the holder because Turn sets the cube's whole local rotation; on the cube
    // itself it would be lost after the first turn.
    holder->transform()->SetLocalEulerAngles({-14, 0, 0});
    GameObject* cube = GameObject::Create("Cube", holder->transform());
    cube->transform()->SetLocalScale({kCubeSide, kCubeSide, kCubeSide});
    cube->AddComponent<BoxCollider>();
    GameObject* body = GameObject::Create("Body", cube->transform());
    body->AddComponent<MeshRenderer>(PrimitiveType::Cube, Color{1.0f, 0.86f, 0.55f, 1});
    for (int f = 0; f < 4; ++f) {
        GameObject* face = GameObject::Create("Face" + std::to_string(f), cube->transform());
        const Quaternion turn = Quaternion::Euler(0, -90.0f * static_cast<float>(f), 0);
        face->transform()->SetLocalRotation(turn);
        // Just outside the body's half side of 0.5, so that picture and body do not fight for the
        // same depth. The offset is turned with the face: face 1 sits at -90 degrees, and a cube
        // angle of 90 brings it to the front, toward the camera at negative z.
        face->transform()->SetLocalPosition(turn * Vector3{0, 0, -0.505f});
        face->transform()->SetLocalScale({0.82f, 0.82f, 1});
        auto* rend = face->AddComponent<MeshRenderer>(PrimitiveType::Quad, Color::black());
        // Unlit, so a won picture shows its own colours whichever way the light falls.
        rend->shading = Shading::Unlit;
        rend->sortingOrder = 1;
        // The order matters: faceIndexShowen counts quarter turns to the right and indexes this
        // list.
        game->cubeSidesImgs.push_back(rend);
    }
    auto* rotator = cube->AddComponent<Game_110_Cube_Rotator>();
    rotator->gameMan = game;
    rotator->myAnim = cube->AddComponent<Animator>(CubeController());
    rotator->myAudioSource = Add_Effects_Player(cube);
    rotator->rotateAudioClip = Load_Bundle_Sound(b, "Sounds/turn.ogg");
    // Check_The_Answer looks for the rotator on this very object to start the shake.
    game->cubeShadow = cube;
    return cube;
}

void BuildWorld(Camera* cam) {
    cam->orthographic = false;
    cam->fieldOfView = 40;
    cam->transform()->SetPosition({0, 0, -10});
    cam->transform()->SetLocalRotation(Quaternion::identity());
    GameObject* lightGo = GameObject::Create("Directional Light");
    lightGo->transform()->SetEulerAngles({35, 25, 0});
    lightGo->AddComponent<Light>()->intensity = 0.85f;
    GameObject* back = GameObject::Create("Backdrop");
    back->transform()->SetPosition({0, 0, 6});
    // Large enough to fill the view: 16 units from the camera, a vertical view of 40 degrees is
    // about 11.6 high and, at 16:9, 20.7 wide.
    back->transform()->SetLocalScale({22, 12.5f, 1});
    auto* rend = back->AddComponent<MeshRenderer>(PrimitiveType::Quad);
    rend->shading = Shading::Unlit;
    if (auto sky = Game_Picture("bg_sky")) rend->texture = sky->texture();
}

// Makes one button of the row. Its face must come with a Stars child holding Star0 to Star2, which
// are looked up by name. The caller sets gameMan, without which the button's Start does nothing.
Game_110_Question* MakeQuestion(Transform* row, int index, const std::shared_ptr<Sprite>& picture,
                                Vector2 at) {
    Button* button = Make_Level_Button_Face(row, "Question" + std::to_string(index), "", at,
                                            {kQuestionSize, kQuestionSize});
    auto* q = button->gameObject()->AddComponent<Game_110_Question>();
    q->questionIndex = index;
    q->myBtn = button;
    q->myImg = ui::MakeImage(button, "Picture", picture, {0, 20}, {160, 160});
    // The picture lets presses through to the button beneath it.
    q->myImg->raycastTarget = false;
    Transform* stars = button->transform()->Find("Stars");
    for (int s = 0; s < 3; ++s)
        q->stars.push_back(stars->Find("Star" + std::to_string(s))->gameObject());
    q->starsPanel = stars->gameObject();
    button->onClick.AddPersistentListener(q, &Game_110_Question::Generate_Question);
    return q;
}

void BuildPlay(Scene& scene) {
    Shadow_Content c = ReadBundle(scene);
    const AssetBundle* b = c.read.bundle.get();
    Scene_Basics basics = Begin_Scene(ScreenOrientation::LandscapeLeft, kSky);
    BuildWorld(basics.camera);

    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    Text* prompt = Game_Label(canvas, "Prompt", Load_Bundle_Text(b, "Texts/choose.txt"), 60,
                              {250, 300}, {1200, 120});
    auto* over = AddResultManager(canvas, b);
    AddUiManager(canvas, over);
    if (!c.readable) {
        Show_Unreadable_Bundle(prompt, b);
        return;
    }
    Speak_When_Shown(prompt->gameObject(), Load_Bundle_Sound(b, "Sounds/choose.ogg"));

    GameObject* gameGo = GameObject::Create("Game");
    // The manager has an object of its own because its Start switches the cube off, and its
    // coroutines must be able to start while the cube is off.
    auto* game = gameGo->AddComponent<Game_110_Game_Manager>();
    game->gameOverManager = over;
    game->shadowSprites = c.pictures;
    game->myAudioSource = Add_Effects_Player(gameGo);
    game->rightSFX = Load_Bundle_Sound(b, "Sounds/right.ogg");
    game->wrongSFX = Load_Bundle_Sound(b, "Sounds/wrong.ogg");
    BuildCube(game, b);

    // The row of questions, the first on the right.
    GameObject* row = ui::MakeObject(canvas, "Questions", {0, 0}, {1920, 1080});
    const int count = static_cast<int>(c.pictures.size());
    // Up to five questions stand 290 apart; more share 1700, so eight stand 212.5 apart. Four lie
    // at 435, 145, -145 and -435.
    const float gap = std::min(290.0f, 1700.0f / static_cast<float>(count));
    for (int i = 0; i < count; ++i) {
        const float x = gap * (static_cast<float>(count - 1) / 2 - static_cast<float>(i));
        Game_110_Question* q =
            MakeQuestion(row->transform(), i, c.pictures[static_cast<size_t>(i)], {x, -20});
        q->gameMan = game;
        game->shadowQuestions.push_back(q->gameObject());
    }
    // A child of the row like the questions, so Opening_Animation can compare the anchored
    // positions directly.
    game->shadowQuestionDestination =
        ui::MakeObject(row, "Destination", {640, -20}, {10, 10})->rectTransform();

    // While a question is open: what to do with the cube, spoken; the row's prompt hides.
    GameObject* confirm = ui::MakeObject(canvas, "ConfirmPanel", {0, 0}, {1920, 1080});
    Text* instruction =
        Game_Label(confirm, "Instruction", Load_Bundle_Text(b, "Texts/instruction.txt"), 56,
                   {250, 330}, {1200, 110});
    Speak_When_Shown(instruction->gameObject(), Load_Bundle_Sound(b, "Sounds/instruction.ogg"));
    // Its active state tells that a question is open; the manager's Start hides it until then.
    game->confirmPanel = confirm;
    game->choosePrompt = prompt->gameObject();
    PanelsOnTop(canvas);
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::shadow_cube {

// The builders are given in the order of play: menu, start scene, play scene.
void RegisterScenes() {
    SceneManager::RegisterGameScenes("shadow_cube", {BuildMenu, BuildIntro, BuildPlay});
}

}  // namespace rubo::minigames::shadow_cube
