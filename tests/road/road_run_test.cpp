// The road a child walks: from a fresh device, a parent signs up by e-mail and registers the
// child, and the child walks the whole path of the map, node after node, each opened from the
// map and finished through its own screens, to the end-of-path message. Then the child's
// record in the cloud holds the path as it was walked: every level in path order, its stars,
// and the rewards of the levels that bring them.
#include "road/road_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "e2e/app_run.h"
#include "map/map_rules.h"
#include "platform/cloud/cloud_fixture.h"
#include "shell/tools.h"
#include "support/engine_fixture.h"

namespace {

using rubo_test::Road_Node;

std::set<std::string> Elements(const nlohmann::json& record, const char* key) {
    std::set<std::string> out;
    if (!record.contains(key) || !record[key].is_string()) return out;
    for (const auto& e : rubo::Tools::Split(record[key].get<std::string>(), '-')) out.insert(e);
    return out;
}

// What the record must hold after the walk.
void ExpectTheWalkedPath(const nlohmann::json& child, const std::vector<Road_Node>& nodes) {
    ASSERT_TRUE(child.is_object()) << "no child record in the cloud";
    std::string path;
    for (const auto& n : nodes) path += n.levelId + "-";
    EXPECT_EQ(child.value("levelReached", std::string()), path) << "every level, in path order";
    const auto stars = rubo::Parse_Level_Stars(child.value("levelStars", std::string()));
    int total = 0;
    for (const auto& n : nodes) {
        if (n.category != "game_" && n.category != "quiz_") continue;
        const auto it = stars.find(n.levelId);
        EXPECT_TRUE(it != stars.end() && it->second > 0) << n.levelId << " has its stars";
        if (it != stars.end()) total += it->second;
    }
    EXPECT_EQ(child.value("starsCollected", -1), total);
    // The rewards of the levels that bring them (achievement 9 for ten stars).
    EXPECT_EQ(Elements(child, "achivementsUnlocked"),
              (std::set<std::string>{"0", "2", "3", "5", "7", "9", "10"}));
    EXPECT_EQ(Elements(child, "keysUnlocked"), (std::set<std::string>{"1", "2", "3"}));
}

class RoadRun : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cloudDir = dataDir() + "/cloud";
        device = dataDir() + "/device";
        ASSERT_TRUE(rubo_test::PublishCatalog(cloudDir));
    }
    int Walk(const std::string& cloud, const std::string& script, std::string& output) {
        const char* out = std::getenv("RUBO_E2E_OUT");
        auto run = rubo_test::RunApp("--cloud " + cloud + " --data-dir " + device + " --out " +
                                         (out ? std::string(out) : dataDir() + "/out") +
                                         " --expect-timeout 20",
                                     script, dataDir() + "/road.txt");
        output = run.output;
        return run.status;
    }
    // The one account's child record, as the cloud holds it.
    nlohmann::json ChildRecord(const std::string& cloud) {
        const std::string command =
            rubo_test::BinaryDir() + "/rubo-cloud --cloud " + cloud + " get AccountsData";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string text;
        char buffer[4096];
        while (pipe && fgets(buffer, sizeof buffer, pipe.get())) text += buffer;
        const auto accounts = nlohmann::json::parse(text, nullptr, false);
        if (!accounts.is_object() || accounts.size() != 1) return {};
        return accounts.begin().value().value("User0", nlohmann::json());
    }
    // The whole road, walked once on this device.
    void WalkTheRoad(const std::vector<Road_Node>& nodes) {
        const auto road = rubo_test::Compose_Road(nodes, "road.parent@example.com", "road-pass-1");
        ASSERT_TRUE(road.error.empty()) << road.error;
        // RUBO_ROAD_SCRIPT=FILE keeps the composed script, to read a failing line in it.
        if (const char* keep = std::getenv("RUBO_ROAD_SCRIPT")) std::ofstream(keep) << road.script;
        std::string output;
        ASSERT_EQ(Walk(cloudDir, road.script, output), 0) << output;
    }
    std::string cloudDir, device;
};

const std::string kMap = "Canvas/Map/Viewport/Content/";

// From the next start of the app to a node's game menu, the node brought into sight.
std::string OpenNode(const std::string& chunkAndNode, const std::string& menuScene) {
    return rubo_test::ToTheMapScript() + "expect-scene 4_Map_Scene\nwait 3\ndrag-to-see " + kMap +
           chunkAndNode + "/Button\nwait 1\ntap " + kMap + chunkAndNode + "/Button\n" +
           "expect-scene " + menuScene + "\n";
}

std::string Repeat(const std::string& lines, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += lines;
    return s;
}

TEST_F(RoadRun, FromAFreshDeviceThroughEveryNodeToTheEndOfThePath) {
    const auto nodes = rubo_test::Road_Nodes();
    ASSERT_FALSE(nodes.empty());
    WalkTheRoad(nodes);
    ExpectTheWalkedPath(ChildRecord(cloudDir), nodes);
}

// After the road, levels played again and lost keep what the child earned: the stored level
// stars, the node's rating and the finished path.
TEST_F(RoadRun, LevelsLostAfterTheRoadLeaveTheirNodesAsTheyWere) {
    const auto nodes = rubo_test::Road_Nodes();
    WalkTheRoad(nodes);
    if (HasFatalFailure()) return;
    struct Loss {
        const char* what;
        std::string script;
    } const losses[] = {
        {"balloons: three wrong pictures",
         OpenNode("Chunk1/Node_000110", "000110_1_MainMenu") +
             "tap Canvas/PlayBtn\nwait 0.5\ntap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
             "tap Canvas/LevelSelectPanel/Card/Levels/Level1\nexpect-scene 000110_2_MainGame\n"
             "wait 0.5\ntap Canvas/Board/Other0\ntap Canvas/Board/Other1\ntap Canvas/Board/Other2\n"
             "expect-visible Canvas/LevelCompletePanel/Card/LoseTxt\n"
             "expect-hidden Canvas/LevelCompletePanel/Card/NextBtn\n"
             "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene 000110_1_MainMenu\n"
             "tap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n"
             "expect-store game_data_level000110_1 3\nexpect-store 000110stars 3\n"},
        {"fruit: nobody slices, three answers fall",
         OpenNode("Chunk1/Node_000120", "000120_1_MainMenu") +
             "wait 1\ntap MenuFruits/StartPlace/StartFruit/Fruit\nwait 1\n"
             "tap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
             "tap Canvas/LevelSelectPanel/Card/Levels/Level2\nexpect-scene 000120_2_MainGame\n"
             "wait 30\nexpect-visible Canvas/LevelCompletePanel/Card/LoseTxt\n"
             "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene 000120_1_MainMenu\n"
             "tap MenuFruits/ExitFruit\nwait 1\nexpect-scene 4_Map_Scene\n"
             "expect-store game_data_level000120_2 3\nexpect-store 000120stars 3\n"},
        {"snake: wrong letters use the health up",
         OpenNode("Chunk3/Node_000380", "000380_1_MainMenu") +
             "tap Canvas/PlayBtn\nwait 0.5\ntap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
             "tap Canvas/LevelSelectPanel/Card/Levels/Level2\nexpect-scene 000380_2_MainGame\n" +
             Repeat("tap-if-visible SnakeBoard/Letters/Letter2\nwait 1\n", 80) +
             "expect-visible Canvas/LevelCompletePanel/Card/LoseTxt\n"
             "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene 000380_1_MainMenu\n"
             "tap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n"},
    };
    const std::string path = ChildRecord(cloudDir).value("levelReached", std::string());
    for (const auto& loss : losses) {
        SCOPED_TRACE(loss.what);
        std::string output;
        EXPECT_EQ(Walk(cloudDir, loss.script + "expect-store Level_Reached " + path + "\n", output),
                  0)
            << output;
    }
    ExpectTheWalkedPath(ChildRecord(cloudDir), nodes);
}

// The same road once against the networked service: the catalog published into it, the app
// speaking to it over HTTP on loopback, the record read from its database.
class RoadRunOnTheService : public rubo_test::CloudTest {
protected:
    void SetUp() override {
        ::setenv("RUBO_TEST_CLOUD", "service", 1);
        operatorToken = "road-operator-token";
        CloudTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::string publish = "RUBO_OPERATOR_TOKEN=" + operatorToken +
                                    " RUBO_STORAGE=" + folder + "/storage " +
                                    rubo_test::BinaryDir() + "/rubo-content publish --cloud " +
                                    serviceUrl + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(publish.c_str()), 0) << publish;
    }
};

TEST_F(RoadRunOnTheService, FromAFreshDeviceThroughEveryNodeToTheEndOfThePath) {
    const auto nodes = rubo_test::Road_Nodes();
    const auto road = rubo_test::Compose_Road(nodes, "service.parent@example.com", "road-pass-2");
    ASSERT_TRUE(road.error.empty()) << road.error;
    auto run = rubo_test::RunApp("--cloud " + serviceUrl + " --data-dir " + dataDir() +
                                     "/device --out " + dataDir() + "/out --expect-timeout 20",
                                 road.script, dataDir() + "/road.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto accounts = Admin().AdminRead("AccountsData");
    ASSERT_TRUE(accounts.ok() && accounts.value->is_object() && accounts.value->size() == 1);
    ExpectTheWalkedPath(accounts.value->begin().value().value("User0", nlohmann::json()), nodes);
}

}  // namespace
