// The road a child walks: from a fresh device, a parent signs up by e-mail and registers the
// child, and the child walks the whole path of the map, node after node, each opened from the
// map and finished through its own screens, to the end-of-path message. Then the child's
// record in the cloud holds the path as it was walked: every level in path order, its stars,
// and the rewards of the levels that bring them.
#include "road/road_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "e2e/app_run.h"
#include "map/map_rules.h"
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
    // What the record must hold after the walk.
    static void ExpectTheWalkedPath(const nlohmann::json& child,
                                    const std::vector<Road_Node>& nodes) {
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
    std::string cloudDir, device;
};

TEST_F(RoadRun, FromAFreshDeviceThroughEveryNodeToTheEndOfThePath) {
    const auto nodes = rubo_test::Road_Nodes();
    ASSERT_FALSE(nodes.empty());
    const auto road = rubo_test::Compose_Road(nodes, "road.parent@example.com", "road-pass-1");
    ASSERT_TRUE(road.error.empty()) << road.error;
    std::string output;
    ASSERT_EQ(Walk(cloudDir, road.script, output), 0) << output;
    ExpectTheWalkedPath(ChildRecord(cloudDir), nodes);
}

}  // namespace
