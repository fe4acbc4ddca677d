// The road of the fruit-cutting game from the map: the addition game downloaded, its tutorial
// on the first opening, every level won by slicing the fruit that carries each answer, back on
// the map with three stars on the node; then a second run: a level lost, and the node as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "map_journey_run.h"
#include "minigames/fruit_cutting/fruit_cutting_rules.h"

namespace {

const std::string kNode = "Canvas/Map/Viewport/Content/Chunk1/Node_000150/";

// The addition game's questions as its bundle's level table gives them.
std::vector<std::vector<rubo::Fruity_Question>> Questions() {
    std::ifstream in(std::string(RUBO_TEST_SOURCE_DIR) + "/content/catalog/items/game_000150.json");
    const auto item = nlohmann::json::parse(in);
    auto table = rubo::Fruity_Numbers_Rules::Parse_Levels(
        item["texts"]["Levels/levels.txt"].get<std::string>());
    std::vector<std::vector<rubo::Fruity_Question>> levels;
    for (int level = 0; table && level < 6; ++level) {
        levels.emplace_back();
        int c = rubo::Fruity_Numbers_Rules::Level_Scale_Counter(level);
        for (int q = 0; q < 6; ++q, ++c) {
            const auto count =
                rubo::Fruity_Numbers_Rules::Equation(rubo::EquationType::ADDITION, c);
            levels.back().push_back(rubo::Fruity_Numbers_Rules::Compose(
                rubo::EquationType::ADDITION, count,
                table->resultList[static_cast<size_t>(level)].list[static_cast<size_t>(q)]));
        }
    }
    return levels;
}

// Each question as it is shown, then a stroke on the fruit that carries its answer.
std::string PlayLevel(int level) {
    std::string s = "expect-scene 000150_2_MainGame\n";
    const auto questions = Questions();
    for (const auto& q : questions.at(static_cast<size_t>(level)))
        s += "expect-text " + rubo::Fruity_Numbers_Rules::Display_Text(q.text) + "\ntap Fruit_" +
             std::to_string(q.result) + "\n";
    return s + "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n";
}

// Slices a menu fruit (a press on it brings the knife) and waits for what it opens.
std::string Slice(const std::string& fruit) {
    return "tap MenuFruits/" + fruit + "\nwait 1\n";
}

std::string ToLevel(int level) {
    return "expect-scene 000150_1_MainMenu\n" + Slice("StartPlace/StartFruit/Fruit") +
           "tap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
           "tap Canvas/LevelSelectPanel/Card/Levels/Level" +
           std::to_string(level) + "\n";
}

class FruitRoadRun : public rubo_test::MapJourneyRun {
protected:
    void SetUp() override {
        MapJourneyRun::SetUp();
        PrepareChild("000010-000110-000120-000130-000140-");
    }
    static std::string ExpectThreeStars(const std::string& shot) {
        return "expect-visible " + kNode + "Stars/Star2\nscreenshot " + shot + "\n";
    }
};

TEST_F(FruitRoadRun, FromTheMapThroughTheTutorialToEveryLevelWonAndBack) {
    std::string script = ToTheMap() + "expect-hidden " + kNode + "Stars\n" + "tap " + kNode +
                         "Button\n" +
                         "expect-log Downloading Games/game_000150/gm_An_game_000150\n"
                         // The first opening goes straight to the tutorial.
                         "expect-scene 000150_2_MainGame\n"
                         "expect-store FIRSTTIMEOPENING_Add 0\n"
                         "expect-visible Canvas/Board/TutorialPanel\n"
                         "screenshot fruit_tutorial\n"
                         "tap Canvas/Board/TutorialPanel\n"
                         "expect-visible PointingHand\n"
                         "screenshot fruit_tutorial_hand\n"
                         "tap Fruit_5\n"
                         "expect-scene 000150_1_MainMenu\n"
                         "wait 1\nscreenshot fruit_menu\n";
    for (int level = 0; level < 6; ++level) {
        script += (level == 0 ? ToLevel(0) : "tap Canvas/LevelCompletePanel/Card/NextBtn\n") +
                  PlayLevel(level) + "expect-store game_data_level000150_" + std::to_string(level) +
                  " 3\n";
        if (level == 0) script += "screenshot fruit_level_won\n";
    }
    script +=
        "tap Canvas/LevelCompletePanel/Card/NextBtn\n"
        "expect-scene 4_Map_Scene\n"
        "expect-store 000150stars 3\n"
        "wait 3\n" +
        ExpectThreeStars("fruit_map_after");
    std::string out;
    ASSERT_EQ(Run(script, out, 20), 0) << out;

    out.clear();
    // Second run: no tutorial; nobody slices, so three answers fall and the level is lost.
    const std::string lose = "tap " + kNode + "Button\n" + ToLevel(2) +
                             "expect-scene 000150_2_MainGame\n"
                             "wait 3\nscreenshot fruit_play\n"
                             "expect-visible Canvas/LevelCompletePanel/Card/LoseTxt\n"
                             "wait 1\nscreenshot fruit_level_lost\n"
                             "tap Canvas/LevelCompletePanel/Card/HomeBtn\n"
                             "expect-scene 000150_1_MainMenu\n" +
                             Slice("ExitFruit") + "expect-scene 4_Map_Scene\nwait 3\n";
    EXPECT_EQ(Run(ToTheMap() + lose + "expect-store game_data_level000150_2 3\n" +
                      ExpectThreeStars("fruit_map_second_run"),
                  out, 20),
              0)
        << out;
}

}  // namespace
