// A tracing node on the road: the first letter of the table traced from the menu by drags
// from dot to dot along its strokes, which finishes the node; then back to the map.
#include <algorithm>
#include <cstdio>
#include <string>

#include "content/art/picture.h"
#include "minigames/letter_tracing/letter_tracing_rules.h"
#include "road/road_steps.h"

namespace {

using rubo::Draw_Letter_Game_Rules;
using rubo_test::Road_Node;

constexpr float kScreenW = 1280, kScreenH = 720;
// The size of the dotted letter picture the game scans.
constexpr int kPictureSize = 32;

// "drag" lines from dot to dot, top to bottom, in screen pixels of the play scene's camera.
std::string DragAlong(std::vector<engine::Vector2> dots) {
    const auto frame = Draw_Letter_Game_Rules::Frame_For(kPictureSize, kPictureSize);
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
        s += "drag " + screen(dots[i]) + " " + screen(dots[std::min(i + 1, dots.size() - 1)]) +
             " 0.1\n";
    return s;
}

RUBO_ROAD_STEPS("letter_tracing", [](const Road_Node& node) {
    const auto rows = rubo_test::Table_Rows(rubo_test::Item_Text(node, "Levels/letters.txt"));
    if (rows.empty()) return std::string("# the item has no letters\n");
    const size_t bar = rows[0].find('|');
    const std::string letter = rows[0].substr(bar + 1, rows[0].find('|', bar + 1) - bar - 1);
    auto picture = art::RenderLetterDots(letter, kPictureSize, kPictureSize);
    auto dots = picture ? Draw_Letter_Game_Rules::Scan_Letter_Picture(*picture) : std::nullopt;
    if (!dots) return std::string("# the letter " + letter + " has no dots\n");
    const std::string menu = rubo_test::Scene_Name(node, 0);
    return "expect-scene " + menu +
           "\n"
           "tap Canvas/Levels/Level0\n"
           "expect-scene " +
           rubo_test::Scene_Name(node, 1) + "\nwait 0.5\nscreenshot tracing_start\n" +
           DragAlong(dots->firstStage) + "wait 0.3\nscreenshot tracing_first_stage\n" +
           DragAlong(dots->secondStage) + rubo_test::Three_Stars_Then_Back_To_The_Map(menu);
});

}  // namespace
