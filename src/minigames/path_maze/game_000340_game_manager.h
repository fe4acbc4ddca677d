// The path maze: a grid of cells hides a path from a start to a planet; the cells of the path
// carry the walls of its corridor, every other cell two random decoy walls. The child runs a
// finger from cell to cell: a path cell turns the right colour, any other the wrong one and
// costs a star (never below one); the level is won when every path cell is visited.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "minigames/path_maze/path_maze_rules.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_Over_Manager;
class Game_000340_Path_Step;

class Game_000340_Game_Manager : public engine::Behaviour {
public:
    engine::Ref<Game_Over_Manager> gameOverMan;
    engine::Prefab pathStepGO;
    engine::Vector2 pathStepSize{230, 230};  // the cell template's rectangle
    engine::Ref<engine::GameObject> mazeContainer;
    int32_t rowLengthLevel_0 = 0, rowLengthLevel_1 = 0, rowLengthLevel_2 = 0, rowLengthLevel_3 = 0,
            rowLengthLevel_4 = 0, rowLengthLevel_5 = 0, rowLengthLevel_6 = 0, rowLengthLevel_7 = 0;
    int32_t columnLengthLevel_0 = 0, columnLengthLevel_1 = 0, columnLengthLevel_2 = 0,
            columnLengthLevel_3 = 0, columnLengthLevel_4 = 0, columnLengthLevel_5 = 0,
            columnLengthLevel_6 = 0, columnLengthLevel_7 = 0;
    std::vector<engine::Vector2> level_0_Path, level_1_Path, level_2_Path, level_3_Path,
        level_4_Path, level_5_Path, level_6_Path, level_7_Path;  // x = row, y = column
    std::vector<std::shared_ptr<engine::Sprite>> planetsDestinationSprites;
    engine::Ref<engine::Animator> myAnim;          // bool "canPlayTutorial"
    engine::Ref<engine::GameObject> tutorialHand;  // the finger the tutorial runs along the path
    engine::Vector2 mazeArea{1500, 780};           // the largest the maze may grow on the board
    engine::Ref<engine::AudioSource> myAudioSrouce;
    engine::AudioClipPtr rightStepSFX, wrongStepSFX, successSFX;
    int levelCount = Path_Maze_Rules::MAX_LEVELS;  // levels filled in from the bundle

    int32_t rowLength = 0, columnLength = 0;
    std::vector<engine::Vector2> pathManuallyGenerated;
    std::vector<std::pair<int, int>> generatedPath;
    std::vector<std::vector<engine::Ref<Game_000340_Path_Step>>> pathSteps;
    int16_t rightSteps = 0;
    uint8_t starsCount = 3;

    // Fills the level fields of `index` (0..7) from a level of the table.
    void Set_Level(int index, const Maze_Level& level);

    void Start() override;

    // A cell just visited (by the child, or an end at set-up).
    void Step_Visited(Game_000340_Path_Step& step);
    // The child touched the board: the tutorial's hand has done its job.
    void Child_Touched();

private:
    void Level_Manager();
    void Manually_Generate_Path();
    void Generate_All_The_Paths();
    void Generate_Right_Path_Walls();
    void Wrong_Step_Behaviour(Game_000340_Path_Step& step);
    void Generate_Wall(Game_000340_Path_Step& step, int previousDirection, int nextDirection);
    engine::Routine Start_Tutorial_Later();
    void Play(const engine::AudioClipPtr& clip);
    bool won_ = false;
    bool settingUp_ = false;  // the ends are visited quietly
};

}  // namespace rubo
