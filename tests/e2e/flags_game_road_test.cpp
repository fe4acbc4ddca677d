// The flags game reached as a child reaches it: the map's node downloads the game, its menu
// opens the world map, the first country is played through its name, its capital and the
// colours of its flag, the next country starts, and the menu then shows both countries open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app_run.h"
#include "support/engine_fixture.h"

namespace {

const std::string kNodes = "Canvas/Map/Viewport/Content/Chunk2/";

class FlagsGameRoad : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cloudDir = dataDir() + "/cloud";
        appData = dataDir() + "/app-data";
        ASSERT_TRUE(rubo_test::PublishCatalog(cloudDir));
        // The nodes before the game are finished: its node is open.
        rubo_test::PrepareStoredAccount(
            appData, "parent@mailcom", "سارة", true,
            "000010-000110-000120-000130-000140-000150-000160-000170-000180-",
            rubo_test::OwnDueRewards);
    }
    std::string cloudDir, appData;
};

TEST_F(FlagsGameRoad, FromTheMapThroughTheFirstCountrysNameCapitalAndFlagToTheNextCountry) {
    const std::string script =
        "expect-scene 0-Auth 3.0\n"
        "tap Canvas/ProfilesPanel/ProfileList/Profile0\n"
        "expect-scene 1-Main_Menu\n"
        "tap Canvas/Footer/Tab_Home\n"
        "wait 1\n"
        "tap Canvas/Sections/Content/Home/MapBtn\n"
        "expect-scene 4_Map_Scene\n"
        "wait 3\n"
        "tap " +
        kNodes +
        "Node_000210/Button\n"
        "expect-scene 000210_1_MainMenu\n"
        "tap Canvas/PlayBtn\n"
        "wait 0.5\n"
        "expect-visible Canvas/MapPanel/World/Country0\n"
        "screenshot flags_map\n"
        "tap Canvas/MapPanel/World/Country0\n"
        "expect-text ؟؟؟\n"
        "tap Canvas/CountryPanel/Card/PlayBtn\n"
        "expect-scene 000210_2_MainGame\n"
        "expect-text ما اسم هذا البلد؟\n"
        "wait 0.5\n"
        "screenshot flags_name\n"
        "tap text:فرنسا\n"
        "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\n"
        "wait 2.5\n"
        "expect-store game_data_level000210_0 3\n"
        "tap Canvas/LevelCompletePanel/Card/NextBtn\n"
        "expect-text ما هي عاصمة فرنسا؟\n"
        "wait 0.5\n"
        "screenshot flags_capital\n"
        "tap text:باريس\n"
        "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\n"
        "wait 2.5\n"
        "tap Canvas/LevelCompletePanel/Card/NextBtn\n"
        "expect-visible Canvas/Board/Flag0/Part0\n"
        "wait 2.5\n"
        "screenshot flags_flag\n"
        // France's parts from the flagpole: blue, white, red. A wrong colour first: it
        // paints its part, which the right colour then paints over.
        "tap Canvas/Board/Colors/Color0\n"
        "wait 0.4\n"
        "tap Canvas/Board/Flag0/Part0\n"
        "wait 0.8\n"
        "expect-hidden Canvas/LevelCompletePanel/Card/NextBtn\n"
        "tap Canvas/Board/Colors/Color2\n"
        "wait 0.4\n"
        "tap Canvas/Board/Flag0/Part0\n"
        "wait 0.8\n"
        "tap Canvas/Board/Colors/Color1\n"
        "wait 0.4\n"
        "tap Canvas/Board/Flag0/Part1\n"
        "wait 0.8\n"
        "screenshot flags_colouring\n"
        "tap Canvas/Board/Colors/Color0\n"
        "wait 0.4\n"
        "tap Canvas/Board/Flag0/Part2\n"
        "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\n"
        "wait 2.5\n"
        "expect-store game_data_level000210_0 3\n"
        "tap Canvas/LevelCompletePanel/Card/NextBtn\n"
        "expect-text ما اسم هذا البلد؟\n"
        "expect-text إيطاليا\n"
        "tap Canvas/PauseBtn\n"
        "wait 0.5\n"
        "tap Canvas/PausePanel/Card/HomeBtn\n"
        "expect-scene 000210_1_MainMenu\n"
        "expect-store game_data_level000210_0 3\n"
        "tap Canvas/PlayBtn\n"
        "wait 0.5\n"
        "tap Canvas/MapPanel/World/Country0\n"
        "expect-text فرنسا\n"
        "screenshot flags_found\n"
        "tap Canvas/CountryPanel/Card/CloseBtn\n"
        "wait 0.5\n"
        "tap Canvas/MapPanel/World/Country1\n"
        "expect-text ؟؟؟\n"
        "expect-visible Canvas/CountryPanel/Card/PlayBtn\n"
        "tap Canvas/CountryPanel/Card/CloseBtn\n"
        "wait 0.5\n"
        "tap Canvas/MapPanel/World/Country2\n"
        "expect-hidden Canvas/CountryPanel/Card/PlayBtn\n";
    auto run = rubo_test::RunApp("--cloud " + cloudDir + " --data-dir " + appData + " --out " +
                                     dataDir() + "/out --expect-timeout 15",
                                 script, dataDir() + "/script.txt");
    // RUBO_KEEP_SHOTS=DIR keeps the screenshots for a person to look at.
    std::error_code ec;
    if (const char* keep = std::getenv("RUBO_KEEP_SHOTS"))
        std::filesystem::copy(dataDir() + "/out", keep,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing,
                              ec);
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
