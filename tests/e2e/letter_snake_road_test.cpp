// The letter snake's road from the map: the game downloaded from its node, a level played by
// tapping the way to each letter to a win, back on the map with the node's stars; then a
// second run where wrong letters use the health up, a loss that leaves the node as it was.
#include <gtest/gtest.h>

#include "map/data/map_nodes.h"
#include "map_journey_run.h"
#include "platform/engine/settings_store.h"

namespace {

// The runs are the same from one start to the next (a fixed frame time and seed): the last
// level takes 41 taps toward the next letter to its win; the wrong-letter taps use the health
// up well before 80 (later taps land on the result panel, away from its buttons).
constexpr int kTapsToWin = 41;
constexpr int kWrongTaps = 80;
const std::string kNode = "Canvas/Map/Viewport/Content/Chunk3/Node_000380";

// Every node before the snake's, finished: its node is the open one.
std::string FinishedBefore() {
    rubo::Map_Node_Table table;
    std::vector<std::string> errors;
    EXPECT_TRUE(rubo::Parse_Map_Nodes(rubo::Map_Nodes_Source(), table, errors));
    std::string list;
    for (const auto& node : table.nodes) {
        if (node.levelId == "000380") break;
        list += node.levelId + "-";
    }
    return list;
}

std::string Repeat(const std::string& lines, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += lines;
    return s;
}

class LetterSnakeRoadRun : public rubo_test::MapJourneyRun {
protected:
    void SetUp() override {
        MapJourneyRun::SetUp();
        finished = FinishedBefore();
        PrepareChild(finished);
        // Levels 1 to 5 won before: 8 stars over five levels rate the game 2 stars.
        engine::PlayerPrefs::Open(appData + "/settings.db");
        const int stars[] = {2, 1, 2, 1, 2};
        for (int i = 0; i < 5; ++i)
            engine::PlayerPrefs::SetInt("game_data_level000380_" + std::to_string(i), stars[i]);
        engine::PlayerPrefs::Close();
    }
    static std::string ToLevel(int level) {
        return ToTheMap() + "wait 1\n" + "tap " + kNode + "/Button\n" +
               "expect-scene 000380_1_MainMenu\n"
               "tap Canvas/PlayBtn\nwait 0.5\n"
               "tap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
               "tap Canvas/LevelSelectPanel/Card/Levels/Level" +
               std::to_string(level) + "\n" + "expect-scene 000380_2_MainGame\n";
    }
    std::string finished;
};

// One tap on the ring over the next letter each second: the snake crawls there.
const std::string kTapNext = "expect-visible SnakeBoard/Marker\ntap SnakeBoard/Marker\nwait 1\n";
// A tap on the third letter of the level's first word: wrong while the first two are not
// eaten.
const std::string kTapWrong =
    "expect-visible SnakeBoard/Letters/Letter2\ntap SnakeBoard/Letters/Letter2\nwait 1\n";

TEST_F(LetterSnakeRoadRun, TheLastLevelIsWonFromTheMapAndALevelIsLostInASecondRun) {
    std::string script = ToLevel(5) + "screenshot snake_start\n" + Repeat(kTapNext, kTapsToWin) +
                         "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 3\n"
                         "expect-store game_data_level000380_5 1\n"
                         "screenshot snake_won\n"
                         "tap Canvas/LevelCompletePanel/Card/NextBtn\n"
                         "expect-scene 4_Map_Scene\n"
                         "expect-store Level_Reached " +
                         finished +
                         "000380-\n"
                         "expect-store 000380stars 2\nwait 6\n"
                         "expect-visible " +
                         kNode +
                         "/Stars/Star1\n"
                         "expect-hidden " +
                         kNode +
                         "/Stars/Star2\n"
                         "screenshot snake_map\n";
    std::string out;
    ASSERT_EQ(Run(script, out), 0) << out;
    out.clear();
    script = ToLevel(2) + Repeat(kTapWrong, kWrongTaps) +
             "expect-visible Canvas/LevelCompletePanel/Card/LoseTxt\n"
             "expect-hidden Canvas/LevelCompletePanel/Card/NextBtn\nscreenshot snake_lost\n"
             "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene 000380_1_MainMenu\n"
             "tap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n"
             "expect-store Level_Reached " +
             finished +
             "000380-\n"
             "expect-store 000380stars 2\n"
             "wait 6\nexpect-visible " +
             kNode + "/Stars/Star1\n" + "expect-hidden " + kNode + "/Stars/Star2\n";
    ASSERT_EQ(Run(script, out), 0) << out;
}

}  // namespace
