// A painter node on the road: opening its menu finishes it; its back button returns to the map.
// After the road, the board is drawn on in each of its four mirror modes, screenshotted.
#include <cstdio>
#include <string>
#include <vector>

#include "road/road_steps.h"

namespace {

using rubo_test::Road_Node;

// The run's screen: the paper's centre (the world's origin) 50 canvas units below the centre.
constexpr float kScreenW = 1280, kScreenH = 720;
constexpr float kPixelsPerUnit = kScreenH / 10.8f;
constexpr float kOriginY = kScreenH / 2 - 50 * kScreenH / 1080;

std::string Drag(float x0, float y0, float x1, float y1) {
    char line[96];
    std::snprintf(line, sizeof line, "drag %.1f %.1f %.1f %.1f 0.3\n",
                  kScreenW / 2 + x0 * kPixelsPerUnit, kOriginY + y0 * kPixelsPerUnit,
                  kScreenW / 2 + x1 * kPixelsPerUnit, kOriginY + y1 * kPixelsPerUnit);
    return line;
}

// A house with a sun beside it, in world units, in the upper right of the paper.
std::string House() {
    const std::vector<std::vector<float>> lines = {
        {1, 0.5f, 3, 0.5f},       {3, 0.5f, 3, 2},          {3, 2, 1, 2},
        {1, 2, 1, 0.5f},          {0.8f, 2, 2, 3.2f},       {2, 3.2f, 3.2f, 2},
        {4.2f, 2.8f, 4.8f, 3.4f}, {4.8f, 2.8f, 4.2f, 3.4f}, {4.5f, 2.6f, 4.5f, 3.6f}};
    std::string s;
    for (const auto& l : lines) s += Drag(l[0], l[1], l[2], l[3]);
    return s;
}

RUBO_ROAD_STEPS("painter", [](const Road_Node& node) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) + "\nexpect-store " + node.levelId +
           "stars 3\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n";
});

RUBO_AFTER_ROAD_CASE("painter", "drawn in each mirror mode", true, [](const Road_Node& node) {
    const std::string menu = rubo_test::Scene_Name(node, 0);
    std::string s = "expect-scene " + menu + "\n";
    for (int level = 0; level < 4; ++level) {
        const std::string n = std::to_string(level);
        s += "tap Canvas/PlayBtn\nwait 0.5\n" +
             std::string(level == 0 ? "screenshot painter-levels\n" : "") +
             "tap Canvas/LevelSelectPanel/Card/Levels/Level" + n + "\nexpect-scene " +
             rubo_test::Scene_Name(node, 1) + "\nwait 1\n" + "tap Canvas/Board/Palette/Color" +
             std::to_string(level * 2) + "\ntap Canvas/Board/Pens/Pen1\n" + House() +
             "expect-tap-targets\nexpect-contrast\nexpect-sharp\nscreenshot painter-mirror-" + n +
             "\ntap Canvas/PauseBtn\nwait 0.5\ntap Canvas/PausePanel/Card/HomeBtn\nexpect-scene " +
             menu + "\n";
    }
    return s + "tap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n";
});

}  // namespace
