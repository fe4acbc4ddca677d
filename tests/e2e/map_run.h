// A device with a stored account whose child has finished some levels, and the repository's
// catalog published to its cloud: journeys that start on the level map run the app from here.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app_run.h"
#include "support/engine_fixture.h"

namespace rubo_test {

class MapRun : public EngineTest {
protected:
    // Publishes the catalog and stores the account, its child having finished `levelReached`.
    void Prepare(const std::string& levelReached) {
        cloudDir = dataDir() + "/cloud";
        appData = dataDir() + "/app-data";
        const std::string publish =
            BinaryDir() + "/rubo-content publish --cloud " + cloudDir + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(publish.c_str()), 0);
        PrepareStoredAccount(appData, "parent@mailcom", "سارة", true, levelReached);
    }
    int Run(const std::string& script, std::string& output, int expectTimeout = 15) {
        auto run = RunApp("--cloud " + cloudDir + " --data-dir " + appData + " --out " + dataDir() +
                              "/out --expect-timeout " + std::to_string(expectTimeout),
                          script, dataDir() + "/script.txt");
        output += run.output;
        return run.status;
    }
    // From the profile list to the map, scrolled to the child's place.
    static std::string ToTheMap() {
        return "expect-scene 0-Auth 3.0\n"
               "tap Canvas/ProfilesPanel/ProfileList/Profile0\n"
               "expect-scene 1-Main_Menu\n"
               "tap Canvas/Footer/Tab_Home\n"
               "wait 1\n"
               "tap Canvas/Sections/Content/Home/MapBtn\n"
               "expect-scene 4_Map_Scene\n"
               "wait 3\n";  // the map scrolls to the child's place
    }
    std::string cloudDir, appData;
};

}  // namespace rubo_test
