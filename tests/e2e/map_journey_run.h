// The fixture of the journeys that start on the level map: the repository's catalog published
// into a cloud folder of the test, a device with a stored account whose child has finished
// the levels a test names, and runs of the headless app on both.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app_run.h"
#include "support/engine_fixture.h"

namespace rubo_test {

class MapJourneyRun : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cloudDir = dataDir() + "/cloud";
        appData = dataDir() + "/app-data";
        ASSERT_TRUE(PublishCatalog(cloudDir));
    }
    // The child has finished `levelReached` and owns what it earned, so no reward panel covers
    // the map.
    void PrepareChild(const std::string& levelReached) {
        PrepareStoredAccount(appData, "parent@mailcom", "سارة", true, levelReached, OwnDueRewards);
    }
    // Screenshots go to $RUBO_E2E_OUT when it is set (to look at them), else into the test's
    // own folder.
    int Run(const std::string& script, std::string& output, int expectTimeout = 15) {
        const char* out = std::getenv("RUBO_E2E_OUT");
        auto run = RunApp("--cloud " + cloudDir + " --data-dir " + appData + " --out " +
                              (out ? std::string(out) : dataDir() + "/out") + " --expect-timeout " +
                              std::to_string(expectTimeout),
                          script, dataDir() + "/script.txt");
        output += run.output;
        return run.status;
    }
    // From the profile list to the map, scrolled to the child's place.
    static std::string ToTheMap() {
        return ToTheMapScript() +
               "expect-scene 4_Map_Scene\n"
               "wait 3\n";
    }
    std::string cloudDir, appData;
};

}  // namespace rubo_test
