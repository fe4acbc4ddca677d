// The rules of the level map that need no scene: the finished-levels list (repeats, the merge
// of the record's list with the local one), completed chunks, the state of every node, the
// stars-level rule and the centring stop.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "map/data/map_nodes.h"

namespace rubo {

// Game and quiz nodes carry stars; story, video and character nodes a check mark.
bool IsStarsCategory(Content_Prefix_Categories category);

// Every id that occurs more than once is left once, at the end, in the order of its last
// occurrence; ids that occur once keep their order. Each id is followed by "-".
std::string Remove_Redendency(const std::string& levelReached);

// The record's list, then the entries of the local list that the record lacks, in their
// order, with repeats removed.
std::string Merge_Level_Lists(const std::string& recordList, const std::string& localList);

// Each level's best stars as the child's record keeps them ("000110:2-000150:3-"); entries that
// are not a six-digit id with 0 to 3 stars are dropped.
std::map<std::string, int> Parse_Level_Stars(const std::string& text);
std::string Format_Level_Stars(const std::map<std::string, int>& stars);
// The record's stars and this device's (`local`: level id -> stars key) for the finished levels
// of `levelReached` and those the record holds, each the higher of the two.
std::map<std::string, int> Merge_Level_Stars(const std::string& recordStars,
                                             const std::map<std::string, int>& local);

// Node states of Map_Element_Level::Set_My_State.
enum : int16_t { NODE_HIDDEN = 0, NODE_GRAYED = 1, NODE_OPEN = 2 };

struct Map_Layout {
    std::vector<std::string> allLevels;    // level ids in path order
    std::vector<std::string> firstLevels;  // per chunk
    std::vector<std::string> lastLevels;   // per chunk
};

// Chunks whose last node's id occurs in `levelReached` as a substring.
int Completed_Chunks(const std::string& levelReached, const std::vector<std::string>& lastLevels);

struct Levels_State_Result {
    std::vector<int16_t> states;      // per node of allLevels
    int reachedLevelIndex = 0;        // open nodes
    int indexOfLastLevelReached = 0;  // chunks whose last node is finished
};

// The state pass over the child record's list (exact ids).
Levels_State_Result Levels_Sate(const std::string& levelReached, const Map_Layout& layout);

// Whether the centring stops before moving this frame: the target is within one unit of the
// centre, or it is already on the side the map moves it towards (one long frame stepped past
// the centre). `direction` is -1 or +1, fixed at the start.
bool Centring_Done(float targetX, float direction);

}  // namespace rubo
