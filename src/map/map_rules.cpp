/*
 * Turns the dash-separated texts of finished levels and stars into decisions about the map,
 * keeping no state between calls. Progress_Manager merges the lists first, then passes the result
 * with its Map_Layout to get the node states, and asks Centring_Done before each scroll step.
 * Stars make a round trip: parsed to a map, merged with the local values, formatted back to text.
 */
#include "map/map_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "shell/tools.h"

namespace rubo {

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::string Join(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) out += id + "-";
    return out;
}
}  // namespace

// Decided by exclusion, so a category added to the enum counts as a stars level until it is listed
// here.
bool IsStarsCategory(Content_Prefix_Categories category) {
    return category != Content_Prefix_Categories::story_ &&
           category != Content_Prefix_Categories::video_ &&
           category != Content_Prefix_Categories::character_;
}

std::string Remove_Redendency(const std::string& levelReached) {
    const auto ids = Tools::Split(levelReached, '-');
    std::vector<std::string> once, repeated;
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto n = std::count(ids.begin(), ids.end(), ids[i]);
        if (n == 1) {
            once.push_back(ids[i]);
            continue;
        }
        // Keep a repeated id at its last occurrence only.
        const bool later =
            std::find(ids.begin() + static_cast<long>(i) + 1, ids.end(), ids[i]) != ids.end();
        // The ids 1, 2, 1, 3 give "2-3-1-": 2 and 3 occur once, and 1 is taken at its second
        // place.
        if (!later) repeated.push_back(ids[i]);
    }
    once.insert(once.end(), repeated.begin(), repeated.end());
    return Join(once);
}

std::string Merge_Level_Lists(const std::string& recordList, const std::string& localList) {
    auto merged = Tools::Split(recordList, '-');
    for (const auto& id : Tools::Split(localList, '-'))
        if (!Contains(merged, id)) merged.push_back(id);
    return Remove_Redendency(Join(merged));
}

int Completed_Chunks(const std::string& levelReached, const std::vector<std::string>& lastLevels) {
    int completed = 0;
    if (levelReached.empty()) return 0;
    for (const auto& id : lastLevels)
        if (levelReached.find(id) != std::string::npos) ++completed;
    return completed;
}

// The count of finished last nodes doubles as the index of the current chunk, which relies on
// chunks being finished in path order: with two finished, firstLevels[2] names it. After the final
// chunk there is no current one, so nodes that are not open are hidden.
Levels_State_Result Levels_Sate(const std::string& levelReached, const Map_Layout& layout) {
    Levels_State_Result r;
    const auto finished = Tools::Split(levelReached, '-');
    for (const auto& id : layout.lastLevels)
        if (Contains(finished, id)) ++r.indexOfLastLevelReached;
    const bool hasCurrentChunk =
        r.indexOfLastLevelReached < static_cast<int>(layout.firstLevels.size());
    const char currentChunk =
        hasCurrentChunk
            ? ChunkDigit(layout.firstLevels[static_cast<size_t>(r.indexOfLastLevelReached)])
            : '\0';
    for (size_t j = 0; j < layout.allLevels.size(); ++j) {
        const std::string& id = layout.allLevels[j];
        // With the first two of four nodes finished, the third opens too; reachedLevelIndex is
        // then 3 and the caller finds the node to play at index 2.
        if (Contains(finished, id) || (j > 0 && Contains(finished, layout.allLevels[j - 1]))) {
            r.states.push_back(NODE_OPEN);
            ++r.reachedLevelIndex;
        } else if (hasCurrentChunk && ChunkDigit(id) == currentChunk) {
            r.states.push_back(NODE_GRAYED);
        } else {
            r.states.push_back(NODE_HIDDEN);
        }
    }
    return r;
}

// A target at 30 with direction -1 gives -30 and scrolling goes on; once a step lands it at -4,
// the product is 4 and it stops.
bool Centring_Done(float targetX, float direction) {
    return std::fabs(targetX) <= 1.0f || targetX * direction >= 0.0f;
}

}  // namespace rubo

namespace rubo {

std::map<std::string, int> Parse_Level_Stars(const std::string& text) {
    std::map<std::string, int> stars;
    for (const std::string& entry : Tools::Split(text, '-')) {
        const size_t colon = entry.find(':');
        if (colon != 6 || entry.size() != 8) continue;
        const std::string id = entry.substr(0, 6);
        const char n = entry[7];
        if (!std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); }) ||
            n < '0' || n > '3')
            continue;
        // A new id starts at 0 in the map, so a repeated id keeps its highest count.
        stars[id] = std::max(stars[id], n - '0');
    }
    return stars;
}

// Ids come out sorted, so equal maps give equal text and the caller can detect a change by
// comparing strings.
std::string Format_Level_Stars(const std::map<std::string, int>& stars) {
    std::string out;
    for (const auto& [id, n] : stars) out += id + ":" + std::to_string(n) + "-";
    return out;
}

std::map<std::string, int> Merge_Level_Stars(const std::string& recordStars,
                                             const std::map<std::string, int>& local) {
    std::map<std::string, int> merged = Parse_Level_Stars(recordStars);
    for (const auto& [id, n] : local) {
        const int clamped = std::clamp(n, 0, 3);
        // A local 0 adds no entry for a finished level without stars.
        if (clamped > 0) merged[id] = std::max(merged[id], clamped);
    }
    return merged;
}

}  // namespace rubo
