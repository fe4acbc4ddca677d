// A fruit node on the road: the variant's tutorial on its first opening (the fruit under the
// pointing hand sliced), then every level won from the menu by slicing, question after
// question, the fruit that carries the answer; Next on the last level goes back to the map.
#include <string>

#include "minigames/fruit_cutting/fruit_cutting_rules.h"
#include "road/road_steps.h"

namespace {

using rubo::Fruity_Numbers_Rules;
using rubo_test::Road_Node;

// The question at difficulty counter `counter` of table row `level`, column `column`.
rubo::Fruity_Question Question(rubo::EquationType type,
                               const rubo::Fruity_Level_Table::ResultList& table, int level,
                               int column, int counter) {
    return Fruity_Numbers_Rules::Compose(
        type, Fruity_Numbers_Rules::Equation(type, counter),
        table.resultList[static_cast<size_t>(level)].list[static_cast<size_t>(column)]);
}

RUBO_ROAD_STEPS("fruit_cutting", [](const Road_Node& node) {
    const std::string menu = rubo_test::Scene_Name(node, 0), play = rubo_test::Scene_Name(node, 1);
    const auto type = Fruity_Numbers_Rules::Parse_Equation_Type(
        rubo_test::Item_Text(node, "Levels/equation.txt"));
    const auto table =
        Fruity_Numbers_Rules::Parse_Levels(rubo_test::Item_Text(node, "Levels/levels.txt"));
    if (!type || !table) return std::string("# the item's level table does not read\n");
    // The tutorial asks the third question of the second level at difficulty 7.
    std::string s = "expect-scene " + play +
                    "\n"
                    "expect-visible Canvas/TutorialPanel\n"
                    "tap Canvas/TutorialPanel\n"
                    "expect-visible PointingHand\n"
                    "tap Fruit_" +
                    std::to_string(Question(*type, *table, 1, 2, 7).result) +
                    "\n"
                    "expect-scene " +
                    menu +
                    "\nwait 1\n"
                    "tap MenuFruits/StartPlace/StartFruit/Fruit\nwait 1\n"
                    "tap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
                    "tap Canvas/LevelSelectPanel/Card/Levels/Level0\n";
    for (int level = 0; level < Fruity_Numbers_Rules::LEVEL_COUNT; ++level) {
        s += "expect-scene " + play + "\n";
        int counter = Fruity_Numbers_Rules::Level_Scale_Counter(level);
        for (int q = 0; q < Fruity_Numbers_Rules::QUESTIONS_PER_LEVEL; ++q, ++counter) {
            const auto question = Question(*type, *table, level, q, counter);
            s += "expect-text " + Fruity_Numbers_Rules::Display_Text(question.text) +
                 "\ntap Fruit_" + std::to_string(question.result) + "\n";
        }
        s += "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    }
    return s + "expect-scene 4_Map_Scene\n";
});

// Played again after the road: nobody slices, three answers fall, and the level keeps its stars.
RUBO_AFTER_ROAD_CASE(
    "fruit_cutting", "nobody slices, three answers fall", true, [](const Road_Node& node) {
        const std::string id = node.levelId;
        return "expect-scene " + rubo_test::Scene_Name(node, 0) +
               "\nwait 1\nexpect-contrast\nexpect-tap-targets\nscreenshot fruit_menu\n"
               "tap MenuFruits/StartPlace/StartFruit/Fruit\nwait 1\n"
               "tap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
               "expect-contrast\nexpect-tap-targets\n"
               "tap Canvas/LevelSelectPanel/Card/Levels/Level2\nexpect-scene " +
               rubo_test::Scene_Name(node, 1) +
               "\nwait 40\nexpect-visible Canvas/LevelCompletePanel/Card/LoseTxt\n"
               "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene " +
               rubo_test::Scene_Name(node, 0) +
               "\ntap MenuFruits/ExitFruit\nwait 1\nexpect-scene 4_Map_Scene\n"
               "expect-store game_data_level" +
               id + "_2 3\nexpect-store " + id + "stars 3\n";
    });

}  // namespace
