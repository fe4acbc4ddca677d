/*
 * Builds a maze level as a grid of cells and then judges each visited cell until the whole path
 * has been walked. Set_Level must have filled the level fields before Start runs. Start first
 * copies the chosen level's size and path, then makes room for the cells, creates them, and last
 * gives the path its walls; each step reads what the one before it stored. After that,
 * Step_Visited counts right steps against the length of generatedPath and lowers the stars for
 * wrong ones.
 */
#include "minigames/path_maze/game_000340_game_manager.h"

#include <algorithm>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/path_maze/game_000340_path_step.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

using namespace engine;
using Rules = Path_Maze_Rules;

namespace {

constexpr float kTutorialDelay = 2;
constexpr float kHandSecondsPerCell = 0.6f;
const std::string kCanPlayTutorial = "canPlayTutorial";

Maze_Cell CellOf(const std::pair<int, int>& p) {
    return {p.first, p.second};
}

// The finger's run along the path, again and again, while "canPlayTutorial" holds.
std::shared_ptr<AnimatorController> TutorialController(const std::vector<Vector2>& points) {
    auto c = std::make_shared<AnimatorController>();
    auto idle = std::make_shared<AnimationClip>("Idle", 0.1f);
    idle->Active("Hand", {{0, false}});
    c->AddState("Idle", idle);
    // Counts at least two cells even for a shorter path, so the clip keeps a sensible length. Five
    // points give 3 seconds plus 0.6, with the last key at 2.4, so the finger rests 1.2 seconds at
    // the end before starting over.
    const float length =
        kHandSecondsPerCell * static_cast<float>(std::max<size_t>(points.size(), 2));
    auto run = std::make_shared<AnimationClip>("Tutorial", length + 0.6f, true);
    run->Active("Hand", {{0, true}});
    std::vector<Keyframe> xs, ys;
    for (size_t i = 0; i < points.size(); ++i) {
        const float t = kHandSecondsPerCell * static_cast<float>(i);
        xs.push_back({t, points[i].x});
        ys.push_back({t, points[i].y});
    }
    run->Track("Hand", AnimProperty::AnchoredPositionX, xs);
    run->Track("Hand", AnimProperty::AnchoredPositionY, ys);
    c->AddState("Tutorial", run);
    c->AddParameter(kCanPlayTutorial, AnimatorController::ParameterType::Bool);
    c->AddTransition("Idle", "Tutorial", {{kCanPlayTutorial, AnimatorCondition::Mode::If}});
    // Clearing the flag leads back to "Idle", whose clip hides the hand.
    c->AddTransition("Tutorial", "Idle", {{kCanPlayTutorial, AnimatorCondition::Mode::IfNot}});
    return c;
}

}  // namespace

void Game_000340_Game_Manager::Set_Level(int index, const Maze_Level& level) {
    // These tables turn the numbered fields into something an index can reach. The order within
    // each must follow the level number, and Level_Manager lists the same fields again for
    // reading.
    int32_t* rows[] = {&rowLengthLevel_0, &rowLengthLevel_1, &rowLengthLevel_2, &rowLengthLevel_3,
                       &rowLengthLevel_4, &rowLengthLevel_5, &rowLengthLevel_6, &rowLengthLevel_7};
    int32_t* columns[] = {&columnLengthLevel_0, &columnLengthLevel_1, &columnLengthLevel_2,
                          &columnLengthLevel_3, &columnLengthLevel_4, &columnLengthLevel_5,
                          &columnLengthLevel_6, &columnLengthLevel_7};
    std::vector<Vector2>* paths[] = {&level_0_Path, &level_1_Path, &level_2_Path, &level_3_Path,
                                     &level_4_Path, &level_5_Path, &level_6_Path, &level_7_Path};
    // An index outside the range is ignored without changing any level. The tables have eight
    // entries, so MAX_LEVELS must not go above that.
    if (index < 0 || index >= Rules::MAX_LEVELS) return;
    const size_t i = static_cast<size_t>(index);
    *rows[i] = level.rows;
    *columns[i] = level.columns;
    paths[i]->clear();
    // The row is stored in x and the column in y, the reverse of screen directions.
    // Manually_Generate_Path reads them back in the same order.
    for (const Maze_Cell& c : level.path)
        paths[i]->push_back({static_cast<float>(c.row), static_cast<float>(c.column)});
}

void Game_000340_Game_Manager::Start() {
    Level_Manager();
    Manually_Generate_Path();
    Generate_All_The_Paths();
    Generate_Right_Path_Walls();
}

void Game_000340_Game_Manager::Level_Manager() {
    // The inner maximum keeps the bounds valid when levelCount is 0, which gives level 0. With a
    // levelCount of 5, an index of 7 becomes 4.
    const int level = std::clamp(Game_Over_Manager::levelIndex, 0, std::max(0, levelCount - 1));
    const int32_t rows[] = {rowLengthLevel_0, rowLengthLevel_1, rowLengthLevel_2, rowLengthLevel_3,
                            rowLengthLevel_4, rowLengthLevel_5, rowLengthLevel_6, rowLengthLevel_7};
    const int32_t columns[] = {columnLengthLevel_0, columnLengthLevel_1, columnLengthLevel_2,
                               columnLengthLevel_3, columnLengthLevel_4, columnLengthLevel_5,
                               columnLengthLevel_6, columnLengthLevel_7};
    const std::vector<Vector2>* paths[] = {&level_0_Path, &level_1_Path, &level_2_Path,
                                           &level_3_Path, &level_4_Path, &level_5_Path,
                                           &level_6_Path, &level_7_Path};
    // A second limit for the tables themselves: a levelCount above MAX_LEVELS would otherwise let
    // the index run past their end.
    const size_t i = static_cast<size_t>(std::min(level, Rules::MAX_LEVELS - 1));
    rowLength = rows[i];
    columnLength = columns[i];
    pathManuallyGenerated = *paths[i];
    // Only the first level shows the finger. The coroutine waits before it touches the animator,
    // which leaves the rest of Start time to give it a controller.
    if (level == 0) StartCoroutine(Start_Tutorial_Later());
}

void Game_000340_Game_Manager::Manually_Generate_Path() {
    // Sizes the grid with empty references, so later code may index any cell inside the bounds
    // even if no object was created for it. Negative sizes count as 0.
    pathSteps.assign(
        static_cast<size_t>(std::max(0, rowLength)),
        std::vector<Ref<Game_000340_Path_Step>>(static_cast<size_t>(std::max(0, columnLength))));
    generatedPath.clear();
    for (const Vector2& v : pathManuallyGenerated)
        generatedPath.push_back({static_cast<int>(v.x), static_cast<int>(v.y)});
}

void Game_000340_Game_Manager::Generate_All_The_Paths() {
    if (!mazeContainer || !pathStepGO || rowLength <= 0 || columnLength <= 0) return;
    // The cell template shrinks (never grows) so that the whole grid fits its area.
    const float side = std::min({pathStepSize.x, mazeArea.x / static_cast<float>(columnLength),
                                 mazeArea.y / static_cast<float>(rowLength)});
    // Cells are square. With a template width of 100 and an area of 900 by 500, ten columns and
    // six rows allow 100, 90 and 83.3, so the side is 83.3.
    const Vector2 cell{side, side};
    mazeContainer->rectTransform()->sizeDelta = {side * static_cast<float>(columnLength),
                                                 side * static_cast<float>(rowLength)};
    for (int i = 0; i < rowLength; ++i)
        for (int j = 0; j < columnLength; ++j) {
            GameObject* go = Instantiate(pathStepGO, mazeContainer->transform());
            go->SetName("Cell_" + std::to_string(i) + "_" + std::to_string(j));
            auto* rt = go->rectTransform();
            rt->sizeDelta = cell;
            rt->anchoredPosition = Rules::Cell_Centre({i, j}, rowLength, columnLength, cell);
            // The template must carry this component, since the result is used without a check.
            // The index and manager are set before any wall or visit involves the cell.
            auto* step = go->GetComponent<Game_000340_Path_Step>();
            step->myCoupleIndex = {i, j};
            step->gameMan = this;
            pathSteps[static_cast<size_t>(i)][static_cast<size_t>(j)] = step;
            // Cells on the path keep the isRightStep they were created with; the others are marked
            // wrong and get random walls at once.
            const bool onPath = std::find(generatedPath.begin(), generatedPath.end(),
                                          std::pair<int, int>{i, j}) != generatedPath.end();
            if (!onPath) Wrong_Step_Behaviour(*step);
        }
    if (generatedPath.empty()) return;
    // Entering the first and last cells below is done by code, not by the child, so Play stays
    // silent until the flag is cleared.
    settingUp_ = true;
    // Gives null for a path cell outside the grid, so level data that does not fit its size skips
    // the start or end marking instead of indexing out of bounds.
    auto stepAt = [this](const std::pair<int, int>& p) -> Game_000340_Path_Step* {
        if (p.first < 0 || p.first >= rowLength || p.second < 0 || p.second >= columnLength)
            return nullptr;
        return pathSteps[static_cast<size_t>(p.first)][static_cast<size_t>(p.second)].get();
    };
    if (Game_000340_Path_Step* first = stepAt(generatedPath.front())) {
        if (first->startPointImg) first->startPointImg->gameObject()->SetActive(true);
        first->On_Point_Enter();
    }
    if (Game_000340_Path_Step* last = stepAt(generatedPath.back())) {
        if (last->endPointImg) {
            last->endPointImg->gameObject()->SetActive(true);
            const size_t level = static_cast<size_t>(
                std::clamp(Game_Over_Manager::levelIndex, 0, std::max(0, levelCount - 1)));
            // With no picture for this level, the end point keeps the one from the template.
            if (level < planetsDestinationSprites.size())
                last->endPointImg->sprite = planetsDestinationSprites[level];
        }
        last->On_Point_Enter();
    }
    settingUp_ = false;
    if (myAnim && tutorialHand) {
        std::vector<Vector2> points;
        // The centres use the same cell size as the grid, so the finger passes over the middle of
        // each path cell after any shrinking.
        for (const auto& p : generatedPath)
            points.push_back(Rules::Cell_Centre(CellOf(p), rowLength, columnLength, cell));
        myAnim->controller = TutorialController(points);
    }
}

void Game_000340_Game_Manager::Generate_Right_Path_Walls() {
    // Only cells with a neighbour on both sides are handled: a path of four cells does indices 1
    // and 2. Writing k + 1 < size also avoids the wrap that size - 1 would give on an empty path.
    for (size_t k = 1; k + 1 < generatedPath.size(); ++k) {
        const auto& p = generatedPath[k];
        if (p.first < 0 || p.first >= rowLength || p.second < 0 || p.second >= columnLength)
            continue;
        auto* step = pathSteps[static_cast<size_t>(p.first)][static_cast<size_t>(p.second)].get();
        if (!step) continue;
        // The walls follow from how the path comes in and how it goes out. For (0,0), (0,1),
        // (1,1), the middle cell is entered along the row and left along the column.
        Generate_Wall(
            *step, Rules::Direction_From_Previous_Point(CellOf(generatedPath[k - 1]), CellOf(p)),
            Rules::Direction_From_Previous_Point(CellOf(p), CellOf(generatedPath[k + 1])));
    }
}

// A cell off the path has no neighbours to take directions from, so two random ones give it walls
// of the same kind as the path's cells.
void Game_000340_Game_Manager::Wrong_Step_Behaviour(Game_000340_Path_Step& step) {
    step.isRightStep = false;
    Generate_Wall(step, Random::Range(0, 4), Random::Range(0, 4));
}

void Game_000340_Game_Manager::Generate_Wall(Game_000340_Path_Step& step, int previousDirection,
                                             int nextDirection) {
    const Maze_Walls w = Rules::Walls_For(previousDirection, nextDirection);
    // Adjust_Bounds takes up, down, right, left in that order; swapping two arguments would still
    // compile and put walls on the wrong sides.
    step.Adjust_Bounds(w.up, w.down, w.right, w.left);
}

Routine Game_000340_Game_Manager::Start_Tutorial_Later() {
    co_await WaitForSeconds(kTutorialDelay);
    // Two right steps are what the first and last cells entered during setup can account for. A
    // higher count means the child has already moved on, and the finger is not needed.
    if (myAnim && !won_ && rightSteps <= 2) myAnim->SetBool(kCanPlayTutorial, true);
}

void Game_000340_Game_Manager::Child_Touched() {
    if (myAnim) myAnim->SetBool(kCanPlayTutorial, false);
}

void Game_000340_Game_Manager::Step_Visited(Game_000340_Path_Step& step) {
    if (step.isRightStep) {
        step.Change_My_Color(step.rightChoiceCol);
        ++rightSteps;
        Play(rightStepSFX);
        // The number of right steps decides the win, not their order. `won_` makes sure that the
        // result is reported once, with the stars left at that moment.
        if (!won_ && rightSteps == static_cast<int>(generatedPath.size())) {
            won_ = true;
            Play(successSFX);
            if (gameOverMan) gameOverMan->WinLoseLevelManager(true, starsCount);
        }
    } else {
        step.Change_My_Color(step.wrongChoiceCol);
        // A wrong step costs stars but does not end the level or take back right steps. The rule's
        // result is narrowed to fit the small field.
        starsCount = static_cast<uint8_t>(Rules::Stars_After_Wrong_Step(starsCount));
        Play(wrongStepSFX);
    }
}

void Game_000340_Game_Manager::Play(const AudioClipPtr& clip) {
    if (settingUp_) return;
    Play_Game_Effect(myAudioSrouce, clip);
}

}  // namespace rubo
