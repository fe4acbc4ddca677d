// What a parent reads of a child's progress in the settings' child panel: the finished levels
// by kind, the stars, the dictionary's words, the rewards and the last level finished, counted
// from the child record and the map's node table.
#pragma once

#include <string>

#include "accounts/user.h"
#include "map/data/map_nodes.h"

namespace rubo {

struct Child_Progress {
    int games = 0, stories = 0, videos = 0, quizzes = 0;
    int stars = 0;
    int words = 0;
    int rewards = 0;        // achievements and keys
    std::string lastLevel;  // in words, "" while nothing is finished
};

// Levels finished more than once count once; a finished level that is not on the map counts
// in no kind.
Child_Progress Summarize_Child_Progress(const User& child, const Map_Node_Table& map);

// A finished level in words: its kind and its place along the map ("قصّة، المحطة 5 من 24"),
// or "المستوى " + its id when the map does not hold it.
std::string Level_In_Words(const std::string& levelId, const Map_Node_Table& map);

}  // namespace rubo
