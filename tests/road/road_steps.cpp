/*
 * Holds two tables keyed by kind, one for the steps that finish a node and one for the cases
 * played after the road, with helpers that read a node's catalog item and build shared script
 * lines. The header's macros fill the tables during static initialization, before the tests run
 * and look kinds up.
 */
#include "road/road_steps.h"

#include <map>
#include <sstream>

namespace rubo_test {

namespace {
// Built on the first call, so static initializers in other files can register in whatever order
// they run.
std::map<std::string, Road_Steps>& Registry() {
    static std::map<std::string, Road_Steps> steps;
    return steps;
}
std::map<std::string, std::vector<After_Road_Case>>& Cases() {
    static std::map<std::string, std::vector<After_Road_Case>> cases;
    return cases;
}
}  // namespace

bool Register_After_Road_Case(const std::string& kind, After_Road_Case replay) {
    Cases()[kind].push_back(std::move(replay));
    return true;
}

std::vector<After_Road_Case> After_Road_Cases(const std::string& kind) {
    auto it = Cases().find(kind);
    return it == Cases().end() ? std::vector<After_Road_Case>{} : it->second;
}

bool Register_Road_Steps(const std::string& kind, Road_Steps steps) {
    // The first registration of a kind wins; a second one changes nothing and returns false.
    return Registry().emplace(kind, std::move(steps)).second;
}

// The pointer stays good after later registrations, since a std::map does not move its entries.
const Road_Steps* Find_Road_Steps(const std::string& kind) {
    auto it = Registry().find(kind);
    return it == Registry().end() ? nullptr : &it->second;
}

std::string Scene_Name(const Road_Node& node, size_t index) {
    if (!node.item.is_object() || !node.item.contains("scenes") ||
        node.item["scenes"].size() <= index)
        return "";
    std::string path = node.item["scenes"][index].get<std::string>();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    path = path.substr(path.rfind('/') + 1);
    return path.substr(0, path.rfind('.'));
}

std::string Item_Text(const Road_Node& node, const std::string& entry) {
    if (!node.item.is_object() || !node.item.contains("texts")) return "";
    return node.item["texts"].value(entry, std::string());
}

std::string Three_Stars_Then_Back_To_The_Map(const std::string& menuScene) {
    return "expect-visible Canvas/GameOverPanel/Container/Star2\n"
           "tap Canvas/GameOverPanel/Container/QuitBtn\n"
           "expect-scene " +
           menuScene +
           "\n"
           "tap Canvas/BackBtn\n"
           "expect-scene 4_Map_Scene\n";
}

std::string One_Star_Then_Three_Kept(const Road_Node& node) {
    // The stars pop one after another: a second star would show within a second of the first.
    return "expect-visible Canvas/GameOverPanel/Container/Star0\nwait 2\n"
           "expect-hidden Canvas/GameOverPanel/Container/Star1\n"
           "tap Canvas/GameOverPanel/Container/QuitBtn\nexpect-scene 4_Map_Scene\n"
           "expect-store game_data_level" +
           node.levelId + "_0 3\nexpect-store " + node.levelId + "stars 3\n";
}

std::vector<std::string> Table_Rows(const std::string& table) {
    std::vector<std::string> rows;
    std::istringstream in(table);
    // "a\n\n#b\nc" gives the rows "a" and "c"; a line of spaces alone is not empty and stays.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') rows.push_back(line);
    return rows;
}

}  // namespace rubo_test
