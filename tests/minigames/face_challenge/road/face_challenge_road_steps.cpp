// A face challenge node on the road: every level of its table won from the menu as a child
// plays it: the word's missing letters tapped on the tray, the right eyebrows dragged into
// place, the pen led from dot to dot; "next" on the last level goes back to the map. After the
// road: a level left to its clock is lost.
#include <algorithm>
#include <cstdio>
#include <string>

#include "minigames/elements/words_completer_rules.h"
#include "minigames/face_challenge/face_challenge_layout.h"
#include "minigames/face_challenge/face_challenge_rules.h"
#include "road/road_steps.h"

namespace {

using rubo::Face_Pack;
using rubo_test::Road_Node;
namespace Layout = rubo::Face_Challenge_Layout;

constexpr float kScreenW = 1280, kScreenH = 720, kScale = kScreenH / 1080;
constexpr float kPixelsPerUnit = kScreenH / 2 / Layout::CAMERA_HALF_HEIGHT;

std::string Point(float x, float y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f %.1f", x, y);
    return buf;
}
// A place on the board, in screen pixels.
std::string On_Board(engine::Vector2 p) {
    return Point(kScreenW / 2 + (p.x + Layout::BOARD_CENTRE.x) * kScale,
                 kScreenH / 2 + (p.y + Layout::BOARD_CENTRE.y) * kScale);
}
// A place of the drawing, in screen pixels.
std::string In_Drawing(engine::Vector2 p) {
    return Point(kScreenW / 2 + (p.x + Layout::DRAWING_CENTRE.x) * kPixelsPerUnit,
                 kScreenH / 2 + (p.y + Layout::DRAWING_CENTRE.y) * kPixelsPerUnit);
}

std::vector<Face_Pack> Packs(const Road_Node& node) {
    auto packs =
        rubo::Face_Challenge_Rules::Parse_Packs(rubo_test::Item_Text(node, "Levels/levels.txt"));
    return packs ? *packs : std::vector<Face_Pack>{};
}

std::string Start_Level(const Road_Node& node, size_t level) {
    return "tap Canvas/LevelSelectPanel/Card/Levels/Level" + std::to_string(level) +
           "\nexpect-scene " + rubo_test::Scene_Name(node, 1) + "\nwait 1\n";
}

std::string Open_Levels(const Road_Node& node) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) +
           "\ntap Canvas/PlayBtn\nwait 0.5\ntap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n";
}

std::string Play(const Face_Pack& pack, const std::string& shot) {
    std::string s;
    // The word: its missing letters from the tray, the lowest place first.
    const auto letters = rubo::Words_Completer_Rules::Letters_Of(pack.word);
    std::vector<int> places = pack.emptyPlaces;
    std::sort(places.begin(), places.end());
    for (int p : places) s += "tap text:" + letters[static_cast<size_t>(p)] + "\nwait 0.3\n";
    s += "screenshot " + shot + "_word\nwait 1.5\n";
    // The eyebrows: the right pair dragged into its place.
    for (size_t k = 0; k < pack.eyebrows.size(); ++k)
        if (pack.eyebrows[k].isRightAnswer)
            s += "drag " + On_Board(Layout::Eyebrows_Option(k, pack.eyebrows.size())) + " " +
                 On_Board(Layout::EYEBROWS_AREA) + " 0.5\n";
    s += "wait 0.3\nscreenshot " + shot + "_eyebrows\nwait 1.5\n";
    // The drawing: each layer's pen led from dot to dot, a little beyond each; a one-dot
    // layer's pen pressed.
    for (const auto& layer : pack.dots) {
        if (layer.size() == 1)
            s += "drag " + In_Drawing(layer[0]) + " " + In_Drawing(layer[0]) + " 0.3\n";
        for (size_t i = 1; i < layer.size(); ++i) {
            const engine::Vector2 d = (layer[i] - layer[i - 1]).normalized();
            s +=
                "drag " + In_Drawing(layer[i - 1]) + " " + In_Drawing(layer[i] + d * 1.0f) + " 1\n";
        }
        s += "wait 0.3\n";
    }
    return s + "screenshot " + shot + "_drawn\n";
}

RUBO_ROAD_STEPS("face_challenge", [](const Road_Node& node) {
    const auto packs = Packs(node);
    if (packs.empty()) return std::string("# the item has no packs\n");
    std::string s = Open_Levels(node) + Start_Level(node, 0);
    for (size_t level = 0; level < packs.size(); ++level) {
        if (level > 0) s += "expect-scene " + rubo_test::Scene_Name(node, 1) + "\nwait 1\n";
        s += Play(packs[level], "face_" + std::to_string(level)) +
             "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n"
             "screenshot face_" +
             std::to_string(level) +
             "_won\n"
             "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    }
    return s + "expect-scene 4_Map_Scene\n";
});

// The first level started and left to its clock: lost at 0, its stars kept.
RUBO_AFTER_ROAD_CASE("face_challenge", "the clock runs out", true, [](const Road_Node& node) {
    const std::string id = node.levelId;
    return Open_Levels(node) + Start_Level(node, 0) + "wait " +
           std::to_string(rubo::Face_Challenge_Rules::TOTAL_TIME + 1) +
           "\nexpect-visible Canvas/LevelCompletePanel/Card/LoseTxt\n"
           "expect-hidden Canvas/LevelCompletePanel/Card/NextBtn\nscreenshot face_lost\n"
           "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene " +
           rubo_test::Scene_Name(node, 0) + "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n" +
           "expect-store game_data_level" + id + "_0 3\n";
});

}  // namespace
