// The level map's node table, the one data file the content toolchain and the map scene both
// read: one node a line in path order, "level id | category | x | y | chunk [| video link]".
// x and y place the node on its chunk's picture (canvas pixels from its centre).
#pragma once

#include <string>
#include <vector>

namespace rubo {

// The categories of a map node; the text form of each is its name ("game_").
enum class Content_Prefix_Categories {
    game_ = 0,
    story_ = 1,
    character_ = 2,
    quiz_ = 3,
    video_ = 4
};

const char* ToString(Content_Prefix_Categories category);
// The category of a text form ("quiz_"); false for an unknown text.
bool ParseContentPrefix(const std::string& text, Content_Prefix_Categories& out);

// The chunk digit of a level id (index 3), or '\0' for an id too short to have one.
char ChunkDigit(const std::string& levelId);

struct Map_Node {
    std::string levelId;
    Content_Prefix_Categories category = Content_Prefix_Categories::game_;
    float x = 0, y = 0;
    int chunk = 0;
    std::string videoLink;  // video nodes only
    std::string catalogName() const { return ToString(category) + levelId; }
};

struct Map_Node_Table {
    std::vector<Map_Node> nodes;  // path order
    int chunkCount = 0;
    // The first and the last node of a chunk (indices into nodes).
    int FirstOf(int chunk) const;
    int LastOf(int chunk) const;
};

// Reads the table. On any fault returns false with one message per fault ("line N: ...");
// faults: a malformed line, an id that is not six digits, an unknown category, a chunk that
// is not the id's chunk digit, chunks out of order or skipped, a repeated id.
bool Parse_Map_Nodes(const std::string& text, Map_Node_Table& table,
                     std::vector<std::string>& errors);

// The table compiled into the app from the content sources.
const std::string& Map_Nodes_Source();

}  // namespace rubo
