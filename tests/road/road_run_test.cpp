// The road a child walks: from a fresh device, a parent signs up by e-mail and registers the
// child, and the child walks the whole path of the map, node after node, each opened from the
// map and finished through its own screens, to the end-of-path message. Then the child's
// record in the cloud holds the path as it was walked: every level in path order, its stars,
// and the rewards of the levels that bring them.
#include "road/road_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
        // The heads-up game is finished by its menu's first opening and keeps no rating.
        if (n.item.value("game", std::string()) == "heads_up") continue;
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
    int Walk(const std::string& cloud, const std::string& deviceDir, const std::string& script,
             std::string& output) {
        auto run = rubo_test::RunApp("--cloud " + cloud + " --data-dir " + deviceDir + " --out " +
                                         OutDir() + " --expect-timeout 20",
                                     script, dataDir() + "/road.txt");
        output = run.output;
        return run.status;
    }
    // Where the runs write their screenshots and dumps (RUBO_E2E_OUT=DIR keeps them).
    std::string OutDir() {
        const char* out = std::getenv("RUBO_E2E_OUT");
        return out ? std::string(out) : dataDir() + "/out";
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
        ASSERT_EQ(Walk(cloudDir, device, road.script, output), 0) << output;
    }
    std::string cloudDir, device;
};

// From the next start of the app to the tap on a node's button, the node brought into sight.
std::string OpenNode(const Road_Node& node) {
    return rubo_test::ToTheMapScript() + "expect-scene 4_Map_Scene\nwait 3\ndrag-to-see " +
           node.nodePath + "/Button\nwait 1\ntap " + node.nodePath + "/Button\n";
}

TEST_F(RoadRun, FromAFreshDeviceThroughEveryNodeToTheEndOfThePath) {
    const auto nodes = rubo_test::Road_Nodes();
    ASSERT_FALSE(nodes.empty());
    WalkTheRoad(nodes);
    ExpectTheWalkedPath(ChildRecord(cloudDir), nodes);
}

// After the road, the cases the games bring (road_steps.h) are played on the first node of their
// kind, each from a copy of the device and cloud as the road left them. A loss keeps what the
// child earned: the finished path, the stored stars and the node's rating.
TEST_F(RoadRun, CasesPlayedAfterTheRoadFromTheDeviceItLeft) {
    const auto nodes = rubo_test::Road_Nodes();
    WalkTheRoad(nodes);
    if (HasFatalFailure()) return;
    const std::string path = ChildRecord(cloudDir).value("levelReached", std::string());
    std::set<std::string> kinds;
    int index = 0;
    for (const auto& node : nodes) {
        if (!kinds.insert(rubo_test::Road_Kind(node)).second) continue;
        for (const auto& replay : rubo_test::After_Road_Cases(rubo_test::Road_Kind(node))) {
            SCOPED_TRACE(node.levelId + ": " + replay.what);
            const std::string copy = dataDir() + "/case" + std::to_string(index++);
            std::filesystem::create_directories(copy);
            std::filesystem::copy(cloudDir, copy + "/cloud",
                                  std::filesystem::copy_options::recursive);
            std::filesystem::copy(device, copy + "/device",
                                  std::filesystem::copy_options::recursive);
            std::string script = OpenNode(node) + replay.steps(node);
            if (replay.keepsThePath) script += "expect-store Level_Reached " + path + "\n";
            std::string output;
            EXPECT_EQ(Walk(copy + "/cloud", copy + "/device", script, output), 0) << output;
            if (replay.keepsThePath) ExpectTheWalkedPath(ChildRecord(copy + "/cloud"), nodes);
        }
    }
}

// After the road, the parent signs out in the settings and signs in again on the same device:
// the child's progress is still there (the finished nodes with their stars, the downloaded
// games in the gallery) and the first-visit tutorials do not play again.
TEST_F(RoadRun, ASignOutAndSignInAgainKeepsTheChildsProgress) {
    const auto nodes = rubo_test::Road_Nodes();
    WalkTheRoad(nodes);
    if (HasFatalFailure()) return;
    const std::string toGate =
        "expect-scene 0-Auth 3.0\n"
        "tap Canvas/ProfilesPanel/ProfileList/Profile0\n" +
        rubo_test::OpenGateScript();
    std::string output;
    ASSERT_EQ(Walk(cloudDir, device, toGate + "dump gate\n", output), 0) << output;
    const auto digits = rubo_test::GateDigitsFromDump(OutDir() + "/gate.json");
    ASSERT_EQ(digits.size(), 3u);
    const std::string game = "Canvas/Sections/Content/Games/Row/Viewport/Content/game_000120";
    const std::string script =
        toGate + rubo_test::TypeGateScript(digits) +
        "expect-scene 6-Settings\nwait 0.5\ndrag 100 560 100 1200 0.5\nwait 0.5\n"
        "tap Canvas/Page/Viewport/Content/DisconnectBtn\n"
        "expect-visible Canvas/ConfirmationPanel/Card/YesBtn\nwait 0.3\n"
        "tap Canvas/ConfirmationPanel/Card/YesBtn\nexpect-scene 0-Auth 3.0\n" +
        rubo_test::EmailSignIn("road.parent@example.com", "road-pass-1", false) +
        "tap-when AlertCanvas/AlertPanel/MessagePanel/Card/OkBtn "
        "AlertCanvas/AlertPanel/MessagePanel/Card/OkBtn\n"
        "tap Canvas/ProfilesPanel/ProfileList/Profile0\nexpect-scene 1-Main_Menu\nwait 1\n"
        "screenshot back_in_menu\nexpect-hidden TutorialCanvas\n"
        "tap Canvas/Footer/Tab_Games\nwait 1\nexpect-visible " +
        game +
        "\nexpect-hidden Canvas/Sections/Content/Games/NoContent\n"
        "tap Canvas/Footer/Tab_Home\nwait 1\ntap Canvas/Sections/Content/Home/MapBtn\n"
        "expect-scene 4_Map_Scene\nwait 2\nscreenshot back_on_the_map\n"
        "expect-hidden TutorialCanvas\n"
        "expect-visible " +
        nodes[1].nodePath + "/Stars/Star0\nexpect-store " + nodes[1].levelId + "stars 3\n";
    EXPECT_EQ(Walk(cloudDir, device, script, output), 0) << output;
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
