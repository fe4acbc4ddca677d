// The road of one game from the main menu: the map, a node's game downloaded from the cloud,
// played through its menu to the end of its levels, and back on the map with the node finished,
// its stars shown and the next node open; then a second run on the same data: a loss, and the
// map as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "map_journey_run.h"

namespace fs = std::filesystem;

namespace {

const std::string kNodes = "Canvas/Map/Viewport/Content/Chunk1/";

// One level of the balloon game from its result: `mistakes` wrong pictures, then every balloon.
std::string PlayLevel(int balloons, int mistakes) {
    std::string s = "expect-scene 000110_2_MainGame\nexpect-visible Canvas/Board/Balloon0\n";
    for (int i = 0; i < mistakes; ++i) s += "tap Canvas/Board/Other" + std::to_string(i) + "\n";
    for (int i = 0; i < balloons; ++i) s += "tap Canvas/Board/Balloon" + std::to_string(i) + "\n";
    s += "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n";
    return s;
}

class MapRoadRun : public rubo_test::MapJourneyRun {
protected:
    void SetUp() override {
        MapJourneyRun::SetUp();
        PrepareChild("000010-");
    }
    // The game node finished with 2 stars, the next node open (its story starts).
    static std::string ExpectFinishedNode(const std::string& shot) {
        return "expect-visible " + kNodes + "Node_000110/Stars/Star1\n" + "expect-hidden " +
               kNodes + "Node_000110/Stars/Star2\n" + "expect-hidden " + kNodes +
               "Node_000110/Check\n" + "screenshot " + shot + "\n" + "tap " + kNodes +
               "Node_000120/Button\n" + "expect-scene Main_Story_Scene\n";
    }
};

TEST_F(MapRoadRun, AGameFromTheMapIsDownloadedPlayedAndFinishedOnItsNode) {
    std::string script = ToTheMap() + "expect-visible " + kNodes + "Node_000110/Button\n" +
                         "expect-hidden " + kNodes + "Node_000110/Stars\n" +
                         "screenshot map_first\n"
                         "tap " +
                         kNodes + "Node_000110/Button\n" +
                         "expect-log Downloading Games/game_000110/gm_An_game_000110\n"
                         "expect-scene 000110_1_MainMenu\n"
                         "expect-store Dlc_Is_Open_From_Map 1\n"
                         "tap Canvas/PlayBtn\nwait 0.5\n"
                         "tap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
                         "tap Canvas/LevelSelectPanel/Card/Levels/Level0\n" +
                         PlayLevel(3, 1) + "expect-store game_data_level000110_0 2\n" +
                         "screenshot level_complete\n"
                         "tap Canvas/LevelCompletePanel/Card/NextBtn\n" +
                         PlayLevel(4, 1) + "tap Canvas/LevelCompletePanel/Card/NextBtn\n" +
                         PlayLevel(5, 2) + "expect-store game_data_level000110_2 1\n" +
                         "tap Canvas/LevelCompletePanel/Card/NextBtn\n"
                         "expect-scene 4_Map_Scene\n"
                         "expect-store Level_Reached 000010-000110-\n"
                         "expect-store 000110stars 2\n"
                         "wait 3\n"
                         // The game's level brings the first accessory set.
                         "expect-visible Accessory_Canvas0/Card/OkBtn\n"
                         "tap Accessory_Canvas0/Card/OkBtn\n"
                         "expect-hidden Accessory_Canvas0\n" +
                         ExpectFinishedNode("map_after");
    std::string out;
    ASSERT_EQ(Run(script, out), 0) << out;

    out.clear();
    // Second run: the downloaded game starts at once; a loss leaves the node as it was.
    const std::string lose = "tap " + kNodes + "Node_000110/Button\n" +
                             "expect-scene 000110_1_MainMenu\n"
                             "tap Canvas/PlayBtn\nwait 0.5\n"
                             "tap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
                             "tap Canvas/LevelSelectPanel/Card/Levels/Level1\n"
                             "expect-scene 000110_2_MainGame\n"
                             "expect-visible Canvas/Board/Other2\n"
                             "tap Canvas/Board/Other0\ntap Canvas/Board/Other1\n"
                             "tap Canvas/Board/Other2\n"
                             "expect-visible Canvas/LevelCompletePanel/Card/LoseTxt\n"
                             "wait 1\nscreenshot level_lost\n"
                             "tap Canvas/LevelCompletePanel/Card/HomeBtn\n"
                             "expect-scene 000110_1_MainMenu\n"
                             "tap Canvas/QuitBtn\n"
                             "expect-scene 4_Map_Scene\nwait 3\n";
    EXPECT_EQ(Run(ToTheMap() + "expect-store Level_Reached 000010-000110-\n" + lose +
                      "expect-store Level_Reached 000010-000110-\n" +
                      ExpectFinishedNode("map_second_run"),
                  out),
              0)
        << out;
}

}  // namespace
