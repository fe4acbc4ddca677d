// The path maze's two bundle scenes on the shared game template: the menu with a button a
// level of the bundle's table, and the play scene with the maze (a cell template with its walls
// and marks, the space behind it, the tutorial's finger) built by the game's manager.
#include "minigames/path_maze/path_maze_scenes.h"

#include <string>

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/path_maze/game_000340_game_manager.h"
#include "minigames/path_maze/game_000340_path_step.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"

namespace rubo {

using namespace engine;

namespace {

constexpr float kWall = 22;
const Color kCellIdle{0.89f, 0.92f, 0.98f, 1};

// Both builders read the bundle through here, so the menu and the play scene get their level table
// checked by the same parser.
auto ReadBundle(Scene& scene) {
    return Read_Game_Bundle_With_Levels(scene, "path maze", Path_Maze_Rules::Parse_Levels);
}

// A picture laid over its parent, `inset` units in from the edges. It starts hidden and takes no
// pointer events, so a touch on it reaches the cell underneath.
Image* Mark(ui::Parent parent, const std::string& name, std::shared_ptr<Sprite> sprite,
            float inset) {
    Image* img = ui::MakeImage(parent, name, std::move(sprite), {}, {100, 100});
    ui::Stretch(img->rectTransform(), inset);
    img->raycastTarget = false;
    img->gameObject()->SetActive(false);
    return img;
}

Prefab MakeCellPrefab(const AssetBundle* b) {
    Prefab p = Prefab::Create("Cell", true);
    GameObject* root = p.root();
    root->rectTransform()->sizeDelta = {160, 160};
    auto* img = root->AddComponent<Image>();
    img->sprite = Load_Bundle_Sprite(b, "Sprites/cell.png");
    img->color = kCellIdle;
    auto* step = root->AddComponent<Game_000340_Path_Step>();
    step->myImg = img;
    auto wallSprite = Load_Bundle_Sprite(b, "Sprites/wall.png");
    // The pointer to member lets one loop build the four walls and store each in its own field of
    // the step. The anchors pin a wall to one edge: {0, 1} to {1, 1} runs the full width of the
    // top.
    struct Side {
        const char* name;
        Vector2 anchorMin, anchorMax, size;
        Ref<GameObject> Game_000340_Path_Step::*wall;
    };
    const Side sides[] = {
        {"BoundUp", {0, 1}, {1, 1}, {kWall, kWall}, &Game_000340_Path_Step::boundUp},
        {"BoundDown", {0, 0}, {1, 0}, {kWall, kWall}, &Game_000340_Path_Step::boundDown},
        {"BoundRight", {1, 0}, {1, 1}, {kWall, kWall}, &Game_000340_Path_Step::boundRight},
        {"BoundLeft", {0, 0}, {0, 1}, {kWall, kWall}, &Game_000340_Path_Step::boundLeft},
    };
    for (const Side& s : sides) {
        Image* wall = ui::MakeImage(root, s.name, wallSprite, {}, {100, 100}, false);
        ui::Place(wall->rectTransform(), s.anchorMin, s.anchorMax, {0, 0}, s.size);
        wall->raycastTarget = false;
        // Hidden until Adjust_Bounds shows the sides this cell needs.
        wall->gameObject()->SetActive(false);
        step->*s.wall = wall->gameObject();
    }
    step->startPointImg = Mark(root, "StartPoint", Load_Bundle_Sprite(b, "Sprites/start.png"), 14);
    // No sprite yet, as the destination's picture depends on the level: BuildPlay hands the
    // manager a list with one planet per level.
    step->endPointImg = Mark(root, "EndPoint", nullptr, 8);
    return p;
}

// A button the template does not have is skipped.
void Hide_Infinite_Mode(const Game_Menu_Scene& menu) {
    // One run a level and no score: the choice panel offers the levels only.
    for (const char* button :
         {"ChoiceModePanel/Card/InfiniteBtn", "ChoiceModePanel/Card/BestScoreBtn"})
        if (Transform* t = menu.canvas->transform()->Find(button))
            t->gameObject()->SetActive(false);
}

void BuildMenu(Scene& scene) {
    auto c = ReadBundle(scene);
    Hide_Infinite_Mode(Build_Game_Menu_Scene(c.texts));
}

void BuildPlay(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    const AssetBundle* b = c.bundle.get();
    play.instruction->text = Load_Bundle_Text(b, "Texts/instruction.txt");

    GameObject* maze = ui::MakeObject(play.board, "Maze", {0, -10}, {1600, 820});
    auto* game = maze->AddComponent<Game_000340_Game_Manager>();
    game->gameOverMan = play.manager;
    game->levelCount = static_cast<int>(c.levels.size());
    // Parse_Levels admits at most eight levels, which keeps i inside the 0..7 that Set_Level
    // accepts. The planet is pushed in the same turn, so level and planet share an index:
    // planet_0.png belongs to the first level.
    for (size_t i = 0; i < c.levels.size(); ++i) {
        game->Set_Level(static_cast<int>(i), c.levels[i]);
        game->planetsDestinationSprites.push_back(
            Load_Bundle_Sprite(b, "Sprites/planet_" + std::to_string(i) + ".png"));
    }
    game->pathStepGO = MakeCellPrefab(b);
    GameObject* cells = ui::MakeObject(maze, "Cells", {}, {100, 100});
    // Made before any cell, so it is drawn behind them. The negative inset lets it reach 28 units
    // past the container on each side, and being stretched it follows when the container is
    // resized.
    Image* space = ui::MakeImage(cells, "Space", Load_Bundle_Sprite(b, "Sprites/space.png"), {},
                                 {100, 100}, false);
    ui::Stretch(space->rectTransform(), -28);
    space->raycastTarget = false;
    game->mazeContainer = cells;

    // Added after Cells and so drawn over the maze; as it takes no raycasts, touches on the finger
    // go to the cells below it.
    Image* hand =
        ui::MakeImage(maze, "Hand", Load_Bundle_Sprite(b, "Sprites/hand.png"), {}, {130, 130});
    hand->rectTransform()->pivot = {0.5f, 1};  // the fingertip on the point
    hand->raycastTarget = false;
    hand->gameObject()->SetActive(false);
    game->tutorialHand = hand->gameObject();
    game->myAnim = maze->AddComponent<Animator>();

    game->myAudioSrouce = Add_Effects_Player(maze);
    game->rightStepSFX = Load_Bundle_Sound(b, "Sounds/right_step.ogg");
    game->wrongStepSFX = Load_Bundle_Sound(b, "Sounds/wrong_step.ogg");
    game->successSFX = Load_Bundle_Sound(b, "Sounds/arrived.ogg");

    // The instruction is spoken as the board appears.
    Speak_When_Shown(play.instruction->gameObject(),
                     Load_Bundle_Sound(b, "Sounds/instruction.ogg"));
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::path_maze {

// The two builders have internal linkage, so this registration is how the rest of the program
// reaches them.
void RegisterScenes() {
    Register_Game_Scenes("path_maze", BuildMenu, BuildPlay);
}

}  // namespace rubo::minigames::path_maze
