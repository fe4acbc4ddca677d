/*
 * Turns the text of the level map's node table into a checked Map_Node_Table and looks up chunks
 * in it. Parse_Map_Nodes splits each line into trimmed fields, checks them one after another and
 * stops at the first fault of a line, but goes on with the next line, so one run reports many
 * faults. The result is built in a local table and handed over only when no line failed.
 */
#include "map/data/map_nodes.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

namespace rubo {

namespace {
// The order must follow the values of Content_Prefix_Categories, since both conversions use the
// enum value as an index here.
constexpr const char* kCategoryNames[] = {"game_", "story_", "character_", "quiz_", "video_"};

std::string Trim(const std::string& s) {
    // Stripping "\r" as well lets files with Windows line ends parse the same way.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// A bar at the very end adds no empty field, so "a|b|c|d|e|" gives five fields, the same as a line
// without a link.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string f;
    while (std::getline(in, f, '|')) out.push_back(Trim(f));
    return out;
}

bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Requiring the whole text to be used rejects "12px", which would otherwise read as 12; empty
    // text fails too.
    return ec == std::errc() && ptr == end;
}

bool IsLevelId(const std::string& id) {
    return id.size() == 6 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

const char* ToString(Content_Prefix_Categories category) {
    return kCategoryNames[static_cast<int>(category)];
}

bool ParseContentPrefix(const std::string& text, Content_Prefix_Categories& out) {
    for (int i = 0; i < 5; ++i)
        if (text == kCategoryNames[i]) {
            out = static_cast<Content_Prefix_Categories>(i);
            return true;
        }
    return false;
}

char ChunkDigit(const std::string& levelId) {
    return levelId.size() > 3 ? levelId[3] : '\0';
}

int Map_Node_Table::FirstOf(int chunk) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].chunk == chunk) return static_cast<int>(i);
    return -1;
}

int Map_Node_Table::LastOf(int chunk) const {
    // Testing before the decrement walks from the last index down to 0 without the unsigned
    // counter wrapping, and handles an empty table.
    for (size_t i = nodes.size(); i-- > 0;)
        if (nodes[i].chunk == chunk) return static_cast<int>(i);
    return -1;
}

bool Parse_Map_Nodes(const std::string& text, Map_Node_Table& table,
                     std::vector<std::string>& errors) {
    Map_Node_Table out;
    std::set<std::string> seen;
    std::istringstream in(text);
    std::string line;
    // The caller's list may already hold messages, so success is judged by whether it grew, not by
    // whether it is empty.
    const size_t before = errors.size();
    for (int number = 1; std::getline(in, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            errors.push_back("line " + std::to_string(number) + ": " + why);
        };
        const auto f = Fields(line);
        if (f.size() != 5 && f.size() != 6) {
            fail("expected \"level id | category | x | y | chunk [| link]\"");
            continue;
        }
        Map_Node node;
        node.levelId = f[0];
        if (!IsLevelId(node.levelId)) {
            fail("level id \"" + f[0] + "\" is not six digits");
            continue;
        }
        if (!ParseContentPrefix(f[1], node.category)) {
            fail("unknown category \"" + f[1] + "\"");
            continue;
        }
        if (!ParseFloat(f[2], node.x) || !ParseFloat(f[3], node.y)) {
            fail("position \"" + f[2] + " " + f[3] + "\" is not two numbers");
            continue;
        }
        if (f[4].size() != 1 || f[4][0] != ChunkDigit(node.levelId)) {
            fail("chunk \"" + f[4] + "\" is not the chunk digit of " + node.levelId);
            continue;
        }
        node.chunk = f[4][0] - '0';
        // A node may stay in the newest chunk or open the next one: with chunkCount 2, chunks 1
        // and 2 pass while 0 and 3 fail. The first node must therefore be in chunk 0. A rejected
        // line does not raise the count, so one fault can make later chunks fail as well.
        if (node.chunk != out.chunkCount - 1 && node.chunk != out.chunkCount) {
            fail("chunk " + f[4] + " out of order");
            continue;
        }
        // Reached only by lines that passed the checks above, so an id on a rejected line is not
        // counted as seen.
        if (!seen.insert(node.levelId).second) {
            fail("level id " + node.levelId + " repeated");
            continue;
        }
        if (f.size() == 6) node.videoLink = f[5];
        out.chunkCount = std::max(out.chunkCount, node.chunk + 1);
        out.nodes.push_back(node);
    }
    if (out.nodes.empty()) errors.push_back("the table has no node");
    if (errors.size() != before) return false;
    table = std::move(out);
    return true;
}

}  // namespace rubo
