// A memory node on the road: the first level won from the menu, each card turned with its
// pair (picture k pairs with picture k + pairs), which finishes the node; then back to the map.
#include <string>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

RUBO_ROAD_STEPS("memory_cards", [](const Road_Node& node) {
    const auto levels = rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/levels.txt"));
    if (levels.empty()) return std::string("# the item has no level table\n");
    const std::string set = levels[0].substr(0, levels[0].find('|'));
    const int pairs = std::stoi(levels[0].substr(levels[0].find('|') + 1));
    const std::string menu = rubo_test::Scene_Name(node, 0);
    std::string s = "expect-scene " + menu +
                    "\n"
                    "tap Canvas/Levels/Level0\n"
                    "expect-scene " +
                    rubo_test::Scene_Name(node, 1) + "\nwait 2.5\n";
    const std::string card = "Canvas/Cards/Card_" + set + "_";
    for (int k = 0; k < pairs; ++k)
        s += "tap " + card + std::to_string(k) + "\nwait 1\ntap " + card +
             std::to_string(k + pairs) + "\nwait 2.5\n";
    return s + rubo_test::Three_Stars_Then_Back_To_The_Map(menu);
});

}  // namespace
