/*
 * Writes the script of commands that signs in a new family, opens the map and walks a child along
 * its nodes to the end button. Road_Nodes turns the map's table into nodes with their catalogue
 * items. Compose_Road finds the steps for each node's kind and puts the taps, reward checks and
 * progress check around them. Nothing is pressed here: the result is text with one command per
 * line. The nodes must come in walking order, because the expected progress grows by one node at a
 * time.
 */
#include "road/road_run.h"

#include <fstream>
#include <map>

#include "e2e/app_run.h"
#include "map/data/character_episodes.h"
#include "map/data/map_nodes.h"
#include "map/progress_manager.h"
#include "shell/constants.h"

namespace rubo_test {

namespace {

// Ends with a slash because chunk names are appended directly.
const std::string kMapContent = "Canvas/Map/Viewport/Content/";

// Gives a null value if the file cannot be opened. With exceptions turned off, broken JSON gives a
// discarded value instead of throwing. Neither is an object, which is what Road_Kind tests before
// it looks inside.
nlohmann::json Item(const std::string& catalogName) {
    std::ifstream in(std::string(RUBO_TEST_SOURCE_DIR) + "/content/catalog/items/" + catalogName +
                     ".json");
    if (!in) return {};
    return nlohmann::json::parse(in, nullptr, false);
}

// Every panel that may come up on the map after a node: the reward panels (one at a time, the
// next after the one before is dismissed) and, on the first visit, the map's tutorial.
std::string Dismiss_Panels() {
    std::vector<std::string> buttons;
    for (int i = 0; i < 12; ++i) buttons.push_back("AchievementCanvas" + std::to_string(i));
    for (int i = 0; i < 5; ++i) buttons.push_back("Accessory_Canvas" + std::to_string(i));
    for (int i = 0; i < 3; ++i) buttons.push_back("KeysCanvas" + std::to_string(i));
    std::string s = "wait 1\n";
    // Dismissing one panel can bring up another that stands earlier in the list, so a single pass
    // over the 20 buttons is not enough.
    for (int round = 0; round < 6; ++round) {
        for (const auto& b : buttons) s += "tap-if-visible " + b + "/Card/OkBtn\n";
        s += "tap-if-visible TutorialCanvas/Backdrop/Bubble/NextBtn\nwait 0.5\n";
    }
    // The taps above are optional, so these lines are what makes a panel that stays open fail the
    // run.
    for (const auto& b : buttons) s += "expect-hidden " + b + "\n";
    return s + "expect-hidden TutorialCanvas\n";
}

// The mark of a finished node: its stars for a game or a quiz, a check for the others.
std::string Finished_Mark(const Road_Node& node) {
    // Only the first star is asked for, so the mark does not depend on how well the game or quiz
    // went.
    const bool stars = node.category == "game_" || node.category == "quiz_";
    return stars ? "expect-visible " + node.nodePath + "/Stars/Star0\n"
                 : "expect-visible " + node.nodePath + "/Check\n";
}

}  // namespace

std::vector<Road_Node> Road_Nodes() {
    rubo::Map_Node_Table table;
    std::vector<std::string> errors;
    rubo::Parse_Map_Nodes(rubo::Map_Nodes_Source(), table, errors);
    std::vector<Road_Node> nodes;
    for (const rubo::Map_Node& n : table.nodes) {
        Road_Node r;
        r.levelId = n.levelId;
        r.category = rubo::ToString(n.category);
        r.catalogName = n.catalogName();
        // Node 000010 in chunk 0, for example, becomes
        // Canvas/Map/Viewport/Content/Chunk0/Node_000010.
        r.nodePath = kMapContent + "Chunk" + std::to_string(n.chunk) + "/Node_" + n.levelId;
        r.item = Item(r.catalogName);
        nodes.push_back(std::move(r));
    }
    return nodes;
}

// Games are told apart by the "game" field of their item; a game without a readable item keeps the
// general "game_". The field must be present before it is read, because the node is const and a
// lookup cannot add it.
std::string Road_Kind(const Road_Node& node) {
    if (node.category == "game_" && node.item.is_object() && node.item.contains("game"))
        return node.item["game"].get<std::string>();
    return node.category;
}

// An empty result means that no particular panel is expected. Compose_Road then skips the check,
// and Dismiss_Panels still clears whatever comes up.
std::string First_Reward_Panel(const std::string& levelId) {
    static const std::map<std::string, std::string> panels = {
        {"000010", "AchievementCanvas0"}, {"000110", "Accessory_Canvas0"},
        {"000150", "AchievementCanvas2"}, {"000180", "AchievementCanvas3"},
        {"000270", "AchievementCanvas5"}, {"000380", "AchievementCanvas7"},
        {"000450", "AchievementCanvas10"}};
    auto it = panels.find(levelId);
    return it == panels.end() ? "" : it->second;
}

Road_Script Compose_Road(const std::vector<Road_Node>& nodes, const std::string& email,
                         const std::string& password) {
    Road_Script out;
    std::string s = "expect-scene 0-Auth 3.0\n" + EmailSignIn(email, password, true) +
                    RegisterParentAndChild("أمينة", "سارة") + "wait 2\n";
    for (int page = 0; page < 5; ++page) s += "tap text:التالي\nwait 0.6\n";
    s += "tap Canvas/Footer/Tab_Home\nwait 1\n"
         "tap Canvas/Sections/Content/Home/MapBtn\n";
    std::string walked;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Road_Node& node = nodes[i];
        const Road_Steps* steps = Find_Road_Steps(Road_Kind(node));
        // A kind without steps ends the work at once. The script stays empty, since it is stored
        // only at the very end, so a caller must look at error first.
        if (!steps) {
            out.error = "node " + node.levelId + " (" + Road_Kind(node) + ") brings no steps";
            return out;
        }
        s += "# node " + node.levelId + " (" + Road_Kind(node) + ")\n";
        // A new child's first opening of the map goes straight to the first node's video.
        if (i > 0)
            s += "drag-to-see " + node.nodePath + "/Button\nwait 1\nscreenshot road_" +
                 node.levelId + "\ntap " + node.nodePath + "/Button\n";
        if (node.category == "game_" || node.category == "quiz_")
            s += "expect-scene " + Scene_Name(node, 0) + "\nwait 1.5\nscreenshot menu_" +
                 node.levelId + "\nexpect-contrast\nexpect-tap-targets\n";
        s += (*steps)(node);
        // On the first visit the map's tutorial plays before any reward shows.
        s += "wait 2\n";
        for (int page = 0; page < 4; ++page)
            s += "tap-if-visible TutorialCanvas/Backdrop/Bubble/NextBtn\nwait 0.5\n";
        // Must come before Dismiss_Panels, which would close the panel this line expects to see.
        if (const std::string panel = First_Reward_Panel(node.levelId); !panel.empty())
            s += "expect-visible " + panel + "/Card/OkBtn\n";
        // Collects the finished ids, each followed by a dash. If the first two were 000010 and
        // 000020, the store must hold "000010-000020-" after the second.
        walked += node.levelId + "-";
        s += Dismiss_Panels() + "expect-store " + rubo::Constants::LEVEL_REACHED + " " + walked +
             "\n";
    }
    // Without nodes there is no last one to take the chunk from, and back() would be invalid.
    if (!nodes.empty()) {
        // Cuts the node's name off its path, so ".../Chunk3/Node_000450" gives ".../Chunk3", where
        // the end button is looked for.
        const std::string lastChunk =
            nodes.back().nodePath.substr(0, nodes.back().nodePath.rfind('/'));
        // The end button at the end of the path, pressed at its centre: nothing lies over it.
        s += Finished_Mark(nodes.back()) + "drag-to-see " + lastChunk + "/EndBtn\nwait 1\n" +
             "screenshot road_end_button\nexpect-uncovered " + lastChunk + "/EndBtn\ntap " +
             lastChunk + "/EndBtn\n" + "expect-text " + rubo::Progress_Manager::END_TITLE +
             "\nexpect-text " + rubo::Progress_Manager::END_MESSAGE +
             "\nwait 1\nscreenshot road_end\n" + "tap text:" + rubo::Progress_Manager::END_BUTTON +
             "\nexpect-scene 1-Main_Menu\n";
    }
    out.script = s;
    return out;
}

}  // namespace rubo_test
