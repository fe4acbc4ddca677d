// The road of the two letter-and-memory games from the map: the tracing node downloaded, its
// first letter lost by drags over wrong spots, then traced by scripted drags over its dots for
// three stars and its node finished on the map; and the memory node, its first level played to
// a win with one failed try, and its node finished too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app_run.h"
#include "content/art/picture.h"
#include "map_journey_run.h"
#include "minigames/letter_tracing/letter_tracing_rules.h"
#include "support/engine_fixture.h"

namespace {

using rubo::Draw_Letter_Game_Rules;

const std::string kTracingNode = "Canvas/Map/Viewport/Content/Chunk3/Node_000320";
const std::string kMemoryNode = "Canvas/Map/Viewport/Content/Chunk2/Node_000270";
constexpr float kScreenW = 1280, kScreenH = 720;

// "drag" commands from dot to dot along the letter's stroke (top to bottom), in screen pixels
// of the play scene's camera; with `stay`, each drag holds the finger on its one spot.
std::string DragAlong(std::vector<engine::Vector2> dots, int pictureSize, bool stay = false) {
    const auto frame = Draw_Letter_Game_Rules::Frame_For(pictureSize, pictureSize);
    const float pixelsPerUnit = kScreenH / 2 / frame.orthographicSize;
    auto screen = [&](engine::Vector2 d) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f %.1f",
                      kScreenW / 2 + (d.x - frame.centre.x) * pixelsPerUnit,
                      kScreenH / 2 + (d.y - frame.centre.y) * pixelsPerUnit);
        return std::string(buf);
    };
    std::sort(dots.begin(), dots.end(), [](engine::Vector2 a, engine::Vector2 b) {
        return a.y != b.y ? a.y > b.y : a.x < b.x;
    });
    std::string s;
    for (size_t i = 0; i < dots.size(); ++i)
        s += "drag " + screen(dots[i]) + " " +
             screen(dots[stay ? i : std::min(i + 1, dots.size() - 1)]) + " 0.1\n";
    return s;
}

// Every map node before `levelId`, in path order, as a finished-levels list.
std::string NodesBefore(const std::string& levelId) {
    std::ifstream in(std::string(RUBO_TEST_SOURCE_DIR) + "/content/catalog/map_nodes.txt");
    std::string line, list;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string id = line.substr(0, 6);
        if (id == levelId) break;
        list += id + "-";
    }
    return list;
}

// From the sign-in to the map.
const std::string kToTheMap =
    "expect-scene 0-Auth 3.0\n"
    "tap Canvas/ProfilesPanel/ProfileList/Profile0\n"
    "expect-scene 1-Main_Menu\n"
    "tap Canvas/Footer/Tab_Home\nwait 1\n"
    "tap Canvas/Sections/Content/Home/MapBtn\n"
    "expect-scene 4_Map_Scene\nwait 4\n";

class LetterGamesRoad : public rubo_test::MapJourneyRun {};

TEST_F(LetterGamesRoad, ALetterTracedFromTheMapFinishesItsNode) {
    const std::string before = NodesBefore("000320");
    PrepareChild(before);
    auto picture = art::RenderLetterDots("ا", 32, 32);
    auto dots = Draw_Letter_Game_Rules::Scan_Letter_Picture(*picture);
    ASSERT_TRUE(dots && !dots->firstStage.empty() && !dots->secondStage.empty());
    // As many wrong spots as the letter has dots, below the buttons at the top of the screen.
    const size_t rightDots = dots->firstStage.size() + dots->secondStage.size();
    std::vector<engine::Vector2> wrongSpots;
    for (engine::Vector2 spot : dots->wrongSpots)
        if (spot.y < 24 && wrongSpots.size() < rightDots) wrongSpots.push_back(spot);
    ASSERT_EQ(wrongSpots.size(), rightDots);

    const std::string script = kToTheMap + "tap " + kTracingNode +
                               "/Button\n"
                               "expect-scene Draw_Letter_Game_01_Main_Menu_Scene\n"
                               "expect-text " +
                               std::string("اختر حرفًا") +
                               "\n"
                               "screenshot tracing_menu\n"
                               "tap Canvas/Levels/Level0\n"
                               "expect-scene Draw_Letter_Game_02_Main_Scene\nwait 0.5\n"
                               "screenshot tracing_letter\n" +
                               // A loss first: as many wrong spots as the letter has dots.
                               DragAlong(wrongSpots, 32, true) +
                               "expect-visible Canvas/GameOverPanel/Container/LoseTxt\n"
                               "wait 1\nscreenshot tracing_lost\n"
                               "expect-hidden Canvas/GameOverPanel/Container/NextBtn\n"
                               "tap Canvas/GameOverPanel/Container/RetryBtn\n"
                               "expect-hidden Canvas/GameOverPanel\nwait 0.5\n" +
                               DragAlong(dots->firstStage, 32) +
                               "wait 0.3\nscreenshot tracing_second_stage\n" +
                               DragAlong(dots->secondStage, 32) +
                               "expect-log You Win 3 Stars!\n"
                               "wait 0.6\nscreenshot tracing_finished_letter\n"
                               "expect-visible Canvas/GameOverPanel/Container/Star2\n"
                               "expect-store game_data_level0 3\n"
                               "expect-store Level_Reached " +
                               before +
                               "000320-\n"
                               "expect-store 000320stars 3\n"
                               "screenshot tracing_won\n"
                               "tap Canvas/GameOverPanel/Container/QuitBtn\n"
                               "expect-scene Draw_Letter_Game_01_Main_Menu_Scene\n"
                               "expect-visible Canvas/Levels/Level0/Stars/Star2\n"
                               "tap Canvas/BackBtn\n"
                               "expect-scene 4_Map_Scene\nwait 4\n"
                               "expect-visible " +
                               kTracingNode +
                               "/Stars/Star2\n"
                               "screenshot map_tracing_finished\n";
    std::string out;
    EXPECT_EQ(Run(script, out, 20), 0) << out;
}

TEST_F(LetterGamesRoad, MemoryCardsWonFromTheMapFinishItsNode) {
    const std::string before = NodesBefore("000270");
    PrepareChild(before);
    // A level won with one failed try.
    const std::string script =
        kToTheMap + "tap " + kMemoryNode +
        "/Button\n"
        "expect-scene Memory_Game_Main_01_Menu\n"
        "tap Canvas/Levels/Level0\n"
        "expect-scene Memory_Game_Main_02_Game\n"
        "wait 0.5\nscreenshot memory_faces\nwait 2\n"
        "tap Canvas/Cards/Card_animals_0\nwait 1\ntap Canvas/Cards/Card_animals_1\n"
        "wait 0.5\nscreenshot memory_two_turned\nwait 2.5\n"
        "tap Canvas/Cards/Card_animals_0\nwait 1\ntap Canvas/Cards/Card_animals_3\nwait 2.5\n"
        "tap Canvas/Cards/Card_animals_1\nwait 1\ntap Canvas/Cards/Card_animals_4\nwait 2.5\n"
        "tap Canvas/Cards/Card_animals_2\nwait 1\ntap Canvas/Cards/Card_animals_5\nwait 2.5\n"
        "expect-visible Canvas/GameOverPanel/Container/Star2\n"
        "expect-store Level_Reached " +
        before +
        "000270-\n"
        "expect-store 000270stars 3\n"
        "screenshot memory_won\n"
        "tap Canvas/GameOverPanel/Container/QuitBtn\n"
        "expect-scene Memory_Game_Main_01_Menu\n"
        "tap Canvas/BackBtn\n"
        "expect-scene 4_Map_Scene\nwait 4\n"
        "expect-visible " +
        kMemoryNode +
        "/Stars/Star2\n"
        "screenshot map_memory_finished\n";
    std::string out;
    EXPECT_EQ(Run(script, out, 20), 0) << out;
}

}  // namespace
