// An engine repair node on the road: its one level won from the menu, each tool chosen and
// its lit places tapped one fix after another; Next goes back to the map.
#include <string>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

RUBO_ROAD_STEPS("engine_repair", [](const Road_Node& node) {
    std::string s = "expect-scene " + rubo_test::Scene_Name(node, 0) +
                    "\n"
                    "tap Canvas/PlayBtn\nwait 0.5\n"
                    "tap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
                    "tap Canvas/LevelSelectPanel/Card/Levels/Level0\n"
                    "expect-scene " +
                    rubo_test::Scene_Name(node, 1) + "\nwait 0.5\n";
    const std::pair<const char*, std::string> tools[] = {
        {"HammerBtn", "01"}, {"ScrewdriverBtn", "234"}, {"WrenchBtn", "56"}};
    for (const auto& [tool, places] : tools) {
        s += "tap Canvas/Board/Tools/" + std::string(tool) + "\nwait 0.3\nscreenshot " +
             node.levelId + "_" + tool + "\nexpect-tap-targets\nexpect-contrast\n";
        for (char p : places)
            s += "tap Canvas/Board/Engine/Place" + std::string(1, p) + "\nwait 1.1\n";
        s += "expect-hidden Canvas/Board/Tools/" + std::string(tool) + "\n";
    }
    return s +
           "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
           "tap Canvas/LevelCompletePanel/Card/NextBtn\n"
           "expect-scene 4_Map_Scene\n"
           "expect-store " +
           node.levelId + "stars 3\n";
});

}  // namespace
