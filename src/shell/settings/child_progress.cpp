/*
 * Turns the dash-separated lists in a child's record into the figures and words of the child
 * panel. Each distinct finished level is looked up in the map's node table and its category picks
 * the counter, while words and rewards are plain list lengths. The last entry of the same list is
 * then put into words through the same lookup.
 */
#include "shell/settings/child_progress.h"

#include <set>

#include "shell/tools.h"

namespace rubo {

namespace {

// Linear search where the first match wins. The result points into `map`, so it holds only while
// that table lives unchanged; `at` may be null and is left untouched when nothing matches.
const Map_Node* Find_Node(const std::string& levelId, const Map_Node_Table& map, size_t* at) {
    for (size_t i = 0; i < map.nodes.size(); ++i)
        if (map.nodes[i].levelId == levelId) {
            if (at) *at = i;
            return &map.nodes[i];
        }
    return nullptr;
}

const char* Kind_In_Words(Content_Prefix_Categories category) {
    switch (category) {
        case Content_Prefix_Categories::game_:
            return "لعبة";
        case Content_Prefix_Categories::story_:
            return "قصّة";
        case Content_Prefix_Categories::video_:
            return "فيديو";
        case Content_Prefix_Categories::quiz_:
            return "اختبار";
        case Content_Prefix_Categories::character_:
            return "حلقة مع روبو";
    }
    return "";
}

}  // namespace

std::string Level_In_Words(const std::string& levelId, const Map_Node_Table& map) {
    size_t at = 0;
    const Map_Node* node = Find_Node(levelId, map, &at);
    if (!node) return "المستوى " + levelId;
    return std::string(Kind_In_Words(node->category)) + "، المحطة " + std::to_string(at + 1) +
           " من " + std::to_string(map.nodes.size());
}

Child_Progress Summarize_Child_Progress(const User& child, const Map_Node_Table& map) {
    Child_Progress p;
    const auto finished = Tools::Split(child.levelReached, '-');
    std::set<std::string> counted;
    for (const std::string& id : finished) {
        // For "000110-000120-000110-" the third piece fails to insert, so two levels are counted.
        if (!counted.insert(id).second) continue;
        const Map_Node* node = Find_Node(id, map, nullptr);
        if (!node) continue;
        switch (node->category) {
            case Content_Prefix_Categories::game_:
                ++p.games;
                break;
            case Content_Prefix_Categories::story_:
                ++p.stories;
                break;
            case Content_Prefix_Categories::video_:
                ++p.videos;
                break;
            case Content_Prefix_Categories::quiz_:
                ++p.quizzes;
                break;
            case Content_Prefix_Categories::character_:
                // These episodes have no counter, yet one can still be named as the last level.
                break;
        }
    }
    p.stars = child.starsCollected;
    p.words = static_cast<int>(Tools::Split(child.dictionnaryWordsUnlocked, '-').size());
    p.rewards = static_cast<int>(Tools::Split(child.achievementsUnlocked, '-').size() +
                                 Tools::Split(child.keysUnlocked, '-').size());
    // Uses the full list, repeats included, so the example above names 000110.
    if (!finished.empty()) p.lastLevel = Level_In_Words(finished.back(), map);
    return p;
}

}  // namespace rubo
