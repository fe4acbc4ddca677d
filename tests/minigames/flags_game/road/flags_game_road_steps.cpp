// A flags node on the road: from the world map of the menu, every country of the table played
// in order through its name, its capital and the colours of its flag's parts; after the last
// country the game goes back to its menu, which is left for the map.
#include <string>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t bar; (bar = row.find('|', start)) != std::string::npos; start = bar + 1)
        out.push_back(row.substr(start, bar - start));
    out.push_back(row.substr(start));
    return out;
}

RUBO_ROAD_STEPS("flags_game", [](const Road_Node& node) {
    const std::string menu = rubo_test::Scene_Name(node, 0);
    std::string s = "expect-scene " + menu +
                    "\n"
                    "tap Canvas/PlayBtn\nwait 0.5\nscreenshot flags_world\n"
                    "tap Canvas/MapPanel/World/Country0\nwait 0.5\n"
                    "tap Canvas/CountryPanel/Card/PlayBtn\n"
                    "expect-scene " +
                    rubo_test::Scene_Name(node, 1) + "\n";
    int level = 0;
    for (const std::string& row :
         rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/countries.txt"))) {
        const auto f = Fields(row);
        if (f.size() < 5 || f[0] == "palette") continue;
        const std::string flag = "Canvas/Board/Flag" + std::to_string(level++) + "/Part";
        s += "wait 0.5\nscreenshot flags_name_" + std::to_string(level) + "\ntap text:" + f[0] +
             "\nexpect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\nwait 0.5\n"
             "tap text:" +
             f[1] +
             "\nexpect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\n"
             "expect-visible " +
             flag + "0\nwait 0.3\nscreenshot flags_shown_" + std::to_string(level) +
             "\nwait 2.2\nscreenshot flags_colour_" + std::to_string(level) + "\n";
        for (size_t part = 0; part < f[4].size(); ++part)
            s += "tap Canvas/Board/Colors/Color" + f[4].substr(part, 1) + "\nwait 0.4\ntap " +
                 flag + std::to_string(part) + "\nwait 0.8\n";
        s += "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    }
    return s + "expect-scene " + menu +
           "\nwait 1\n"
           "tap-if-visible Canvas/MapPanel/BackBtn\nwait 0.5\n"
           "tap Canvas/QuitBtn\n"
           "expect-scene 4_Map_Scene\n";
});

}  // namespace
