/*
 * Checks the path maze twice over: its rules as plain functions on tables of cases, then the play
 * scene from its real bundle with a simulated finger. The rule tests cover the parsing of levels,
 * the direction from cell to cell, the walls that follow from two directions and the loss of
 * stars. The scene tests skip the menu, load a chosen level directly and move one pointer from
 * cell to cell. They then read the step components and the manager's counters, so the pointer's
 * pressed state has to carry over from one move to the next.
 */
#include "minigames/framework/game_over_manager.h"
#include "minigames/path_maze/game_000340_game_manager.h"
#include "minigames/path_maze/game_000340_path_step.h"
#include "minigames/path_maze/path_maze_rules.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/rendering/dump_registry.h"
#include "support/bundle_scene_test.h"
#include "support/scene_objects.h"

using namespace engine;

namespace rubo {
namespace {

using Rules = Path_Maze_Rules;

// A line holds rows, columns and the path as row,column cells. Neighbouring cells must differ by
// one step along a row or a column, no cell may repeat or leave the grid, and two cells are too
// few. One bad line refuses the whole text, and so does a text with no level or with nine.
TEST(PathMazeRules, LevelTable) {
    struct Case {
        const char* name;
        const char* text;
        size_t levels;  // 0: refused
    };
    const Case cases[] = {
        {"two levels and a comment", "# r|c|path\n3|4|1,3 1,2 1,1\n2|2|0,0  0,1 1,1\n", 2},
        {"a path that turns", "3|3|0,0 1,0 1,1 2,1 2,2\n", 1},
        {"a gap in the path", "3|4|1,3 1,1 1,0\n", 0},
        {"a diagonal step", "3|3|0,0 1,1 2,2\n", 0},
        {"a cell visited twice", "3|3|0,0 0,1 1,1 1,0 0,0\n", 0},
        {"a cell outside the grid", "3|3|2,1 2,2 2,3\n", 0},
        {"a negative cell", "3|3|0,1 0,0 0,-1\n", 0},
        {"two cells only", "3|3|0,0 0,1\n", 0},
        {"a grid too small", "1|4|0,0 0,1 0,2\n", 0},
        {"a grid too large", "9|3|0,0 1,0 2,0\n", 0},
        {"not a cell", "3|3|0,0 0;1 0,2\n", 0},
        {"missing the path", "3|3\n", 0},
        {"no level", "# none\n", 0},
        {"nine levels",
         "2|2|0,0 0,1 1,1\n2|2|0,0 0,1 1,1\n2|2|0,0 0,1 1,1\n2|2|0,0 0,1 1,1\n"
         "2|2|0,0 0,1 1,1\n2|2|0,0 0,1 1,1\n2|2|0,0 0,1 1,1\n2|2|0,0 0,1 1,1\n"
         "2|2|0,0 0,1 1,1\n",
         0},
    };
    for (const auto& c : cases) {
        auto levels = Rules::Parse_Levels(c.text);
        EXPECT_EQ(levels ? levels->size() : 0u, c.levels) << c.name;
    }
    // Parsed again to look inside: the path must keep the order of the text, since its first cell
    // is the start and its last the end.
    auto levels = Rules::Parse_Levels("3|4|1,3 1,2 1,1\n");
    ASSERT_TRUE(levels);
    EXPECT_EQ((*levels)[0].rows, 3);
    EXPECT_EQ((*levels)[0].columns, 4);
    EXPECT_EQ((*levels)[0].path, (std::vector<Maze_Cell>{{1, 3}, {1, 2}, {1, 1}}));
}

// Directions are numbered clockwise: 0 up, 1 right, 2 down, 3 left. Rows grow downwards, so (1,1)
// to (2,1) is 2. A jump, a diagonal or the same cell gives -1.
TEST(PathMazeRules, DirectionBetweenCells) {
    struct Case {
        Maze_Cell a, b;
        int direction;
    };
    const Case cases[] = {
        {{1, 1}, {2, 1}, 2},  {{1, 1}, {0, 1}, 0},  {{1, 1}, {1, 2}, 1},  {{1, 1}, {1, 0}, 3},
        {{1, 1}, {1, 3}, -1}, {{1, 1}, {2, 2}, -1}, {{1, 1}, {1, 1}, -1},
    };
    for (const auto& c : cases) {
        // A new sink for each case, so a message logged by one pair is not found while checking
        // the next.
        TestLogSink log;
        EXPECT_EQ(Rules::Direction_From_Previous_Point(c.a, c.b), c.direction)
            << c.b.row << "," << c.b.column;
        // The message must appear exactly when the answer is -1. The text is matched letter by
        // letter, so its spelling has to stay the same as in the log.
        EXPECT_EQ(log.Contains("Unexepected Direction"), c.direction == -1);
    }
}

TEST(PathMazeRules, WallTable) {
    // Each row: the walls (U)p, (D)own, (R)ight, (L)eft for next = up, right, down, left.
    const char* table[4][4] = {
        {"RL", "LU", "", "RU"},  // came moving up
        {"RD", "DU", "RU", ""},  // right
        {"", "DL", "RL", "RD"},  // down
        {"DL", "", "UL", "UD"},  // left
    };
    for (int previous = 0; previous < 4; ++previous)
        for (int next = 0; next < 4; ++next) {
            // The walls are the two sides the path does not pass through. Coming up and leaving to
            // the right uses the lower and right sides, which leaves "LU". Turning straight back
            // has no walls, as an empty string shows.
            const std::string sides = table[previous][next];
            const Maze_Walls expected{
                sides.find('U') != std::string::npos, sides.find('D') != std::string::npos,
                sides.find('R') != std::string::npos, sides.find('L') != std::string::npos};
            EXPECT_EQ(Rules::Walls_For(previous, next), expected) << previous << " " << next;
        }
    // The -1 that stands for no direction is accepted on either side and gives a cell without
    // walls.
    EXPECT_EQ(Rules::Walls_For(-1, 1), Maze_Walls{}) << "no direction, no wall";
    EXPECT_EQ(Rules::Walls_For(3, -1), Maze_Walls{});
}

// The count falls from 3 to 2 to 1 and then stays at 1, so a level can always be finished with a
// star.
TEST(PathMazeRules, AWrongCellCostsAStarNeverTheLast) {
    const std::pair<int, int> cases[] = {{3, 2}, {2, 1}, {1, 1}};
    for (auto [before, after] : cases) EXPECT_EQ(Rules::Stars_After_Wrong_Step(before), after);
}

class PathMazeSceneTest : public rubo_test::BundleSceneTest {
protected:
    void StartLevel(int level) {
        // A fixed seed makes whatever the scene draws at random the same on each run.
        Random::InitState(5);
        PlayerPrefs::SetInt(Constants::DLC_IS_OPEN_FROM_MAP, 1);
        bundle = StartItem("game_000340");
        ASSERT_TRUE(bundle);
        // The level is chosen through these statics, so they are set before the scene loads and
        // reads them.
        Game_Over_Manager::isLevel = true;
        Game_Over_Manager::levelIndex = level;
        ASSERT_TRUE(SceneManager::LoadScene("000340_2_MainGame"));
        driver.Frames(3);
        game = GameObject::FindObjectOfType<Game_000340_Game_Manager>();
        ASSERT_TRUE(game);
    }
    void TearDown() override {
        if (bundle) bundle->Unload(false);
        BundleSceneTest::TearDown();
    }
    GameObject* Cell(int row, int column) {
        return GameObject::Find("Canvas/Board/Maze/Cells/Cell_" + std::to_string(row) + "_" +
                                std::to_string(column));
    }
    Game_000340_Path_Step* Step(int row, int column) {
        GameObject* go = Cell(row, column);
        // Gives null for a cell that is not on the board, so callers must name a cell of the level
        // they started.
        return go ? go->GetComponent<Game_000340_Path_Step>() : nullptr;
    }
    // The pointer over a cell, pressed or not.
    void PointerTo(int row, int column, bool pressed) {
        auto at = DumpRegistry::ScreenPointOf(*Cell(row, column));
        ASSERT_TRUE(at);
        // The move comes first so that a press or a release happens over the new cell.
        Input::QueuePointerMove(*at);
        // A press is queued only when the finger was up. Several pressed calls in a row therefore
        // make one continuous drag, and only a call with `pressed` false ends it.
        if (pressed && !down_) Input::QueuePointerDown(*at);
        if (!pressed && down_) Input::QueuePointerUp(*at);
        down_ = pressed;
        driver.Frames(2);
    }
    std::shared_ptr<AssetBundle> bundle;
    Game_000340_Game_Manager* game = nullptr;
    // The state of the pointer as last queued, which lets PointerTo tell a new press from a drag.
    bool down_ = false;
};

TEST_F(PathMazeSceneTest, TheFirstLevelHasItsWallsAndBothEndsVisited) {
    // A failed assertion inside a helper leaves only that helper. This wrapper ends the test too,
    // before it can use a null `game`.
    ASSERT_NO_FATAL_FAILURE(StartLevel(0));
    // Level 0 of the bundle: a straight run from right to left on row 1 of 3 x 4.
    EXPECT_EQ(game->rowLength, 3);
    EXPECT_EQ(game->columnLength, 4);
    EXPECT_EQ(game->rightSteps, 2) << "both ends count as visited from the start";
    EXPECT_TRUE(Step(1, 3)->startPointImg->gameObject()->activeSelf());
    EXPECT_TRUE(Step(1, 0)->endPointImg->gameObject()->activeSelf());
    EXPECT_TRUE(Step(1, 0)->endPointImg->sprite);
    // The two cells between the ends are entered and left moving left, so they are walled above
    // and below and open at the sides.
    for (int column : {1, 2}) {
        Game_000340_Path_Step* s = Step(1, column);
        EXPECT_TRUE(s->boundUp->activeSelf() && s->boundDown->activeSelf()) << column;
        EXPECT_FALSE(s->boundRight->activeSelf() || s->boundLeft->activeSelf()) << column;
        EXPECT_TRUE(s->isRightStep);
    }
    EXPECT_FALSE(Step(0, 0)->isRightStep);
    // Two seconds later the finger shows the way.
    driver.Seconds(2.5f);
    EXPECT_TRUE(game->myAnim->GetBool("canPlayTutorial"));
    EXPECT_TRUE(GameObject::Find("Canvas/Board/Maze/Hand"));
}

TEST_F(PathMazeSceneTest, AMouseOverTheBoardCostsNothingAWrongCellTwiceOneStar) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(0));
    // Passing over a wrong cell and a path cell without a press.
    PointerTo(0, 2, false);
    // This cell belongs to the path, yet without a press it must not count either: the number of
    // right steps stays at the two ends.
    PointerTo(1, 2, false);
    PointerTo(0, 1, false);
    EXPECT_FALSE(Step(0, 2)->isStepVisited);
    EXPECT_FALSE(Step(1, 2)->isStepVisited);
    EXPECT_EQ(game->starsCount, 3);
    EXPECT_EQ(game->rightSteps, 2);

    // Pressed, the finger walks: the wrong cell twice costs one star.
    PointerTo(0, 2, true);
    PointerTo(1, 2, true);
    // Back on the cell already marked wrong. The first visit took the stars from 3 to 2, and this
    // one must take nothing.
    PointerTo(0, 2, true);
    EXPECT_EQ(game->starsCount, 2);
    EXPECT_EQ(Step(0, 2)->myImg->color, Step(0, 2)->wrongChoiceCol);
    EXPECT_EQ(Step(1, 2)->myImg->color, Step(1, 2)->rightChoiceCol);
    EXPECT_TRUE(game->myAnim && !game->myAnim->GetBool("canPlayTutorial"));

    // The last path cell wins with the stars left; nothing counts after the win.
    PointerTo(1, 1, true);
    // The path has four cells: both ends counted from the start, (1,2) was walked above, and (1,1)
    // completes it.
    EXPECT_TRUE(Game_Over_Manager::isOver);
    // The finger is still down and moves onto a fresh wrong cell, which would cost a star if the
    // game were not over.
    PointerTo(2, 1, true);
    EXPECT_FALSE(Step(2, 1)->isStepVisited);
    EXPECT_EQ(game->starsCount, 2);
    PointerTo(2, 1, false);
    driver.Seconds(3);
    // The result is stored under the level's own key some time after the win, hence the wait
    // before reading it.
    EXPECT_EQ(PlayerPrefs::GetInt("game_data_level000340_0"), 2);
}

TEST_F(PathMazeSceneTest, ThreeWrongCellsLeaveOneStarAndTheTutorialWaitsForNoOne) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(1));
    // Checked at once and again after 2.5 seconds, the same wait that brings the finger up on
    // level 0.
    EXPECT_FALSE(game->myAnim->GetBool("canPlayTutorial"));
    driver.Seconds(2.5f);
    EXPECT_FALSE(game->myAnim->GetBool("canPlayTutorial")) << "the finger shows level 0 only";
    for (auto [row, column] : {std::pair{2, 0}, {2, 1}, {1, 0}, {1, 1}})
        PointerTo(row, column, true);
    // One drag over the cells above brings the stars down from 3 to 1, and further wrong cells
    // cannot take the last.
    EXPECT_EQ(game->starsCount, 1);
}

}  // namespace
}  // namespace rubo
