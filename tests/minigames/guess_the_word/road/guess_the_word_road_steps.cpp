// A word-game node on the road: every level's set of pictures completed from the menu, each
// empty place filled with the tile of its letter, lowest place first; Next on the last level
// goes back to the map.
#include <algorithm>
#include <string>

#include "minigames/elements/words_completer_rules.h"
#include "minigames/guess_the_word/guess_the_word_rules.h"
#include "road/road_steps.h"

namespace {

using rubo::Words_Completer_Rules;
using rubo_test::Road_Node;

const char* const kGoodJob = "Canvas/Board/GuessTheWord/GoodJob";

std::vector<rubo::Guess_The_Word_Quiz_Set> Sets(const Road_Node& node) {
    return rubo::Guess_The_Word_Rules::Parse_Quiz_Sets(
               rubo_test::Item_Text(node, "Levels/quizzes.txt"))
        .value_or(std::vector<rubo::Guess_The_Word_Quiz_Set>{});
}

// The taps that complete one word: the letters of its empty places, lowest place first.
std::string Complete(const rubo::Guess_The_Word_Quiz& quiz) {
    const auto letters = Words_Completer_Rules::Letters_Of(quiz.myName);
    auto places =
        Words_Completer_Rules::Parse_Empty_Places(quiz.indexesToRemoveLetters, letters.size())
            .value_or(std::vector<int>{});
    std::sort(places.begin(), places.end());
    std::string s;
    for (int p : places) s += "tap text:" + letters[static_cast<size_t>(p)] + "\n";
    return s;
}

// A level's whole set from its play scene: the praise between pictures, the result at the end.
std::string PlaySet(const rubo::Guess_The_Word_Quiz_Set& set, const std::string& play,
                    const std::string& firstWord) {
    std::string s = "expect-scene " + play + "\nwait 1\nscreenshot guess_the_word_play\n";
    for (size_t i = 0; i < set.quizes.size(); ++i) {
        s += i == 0 && !firstWord.empty() ? firstWord : Complete(set.quizes[i]);
        if (i + 1 < set.quizes.size())
            s += std::string("expect-visible ") + kGoodJob + "\nwait 0.4\nscreenshot " +
                 "guess_the_word_praise\nexpect-hidden " + kGoodJob + "\nwait 1\n";
    }
    return s + "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n";
}

std::string OpenLevel(const Road_Node& node, int level) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) +
           "\ntap Canvas/PlayBtn\nwait 0.5\ntap Canvas/LevelSelectPanel/Card/Levels/Level" +
           std::to_string(level) + "\n";
}

RUBO_ROAD_STEPS("guess_the_word", [](const Road_Node& node) {
    const std::string play = rubo_test::Scene_Name(node, 1);
    std::string s = OpenLevel(node, 0);
    for (const auto& set : Sets(node))
        s += PlaySet(set, play, "") + "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
    return s + "expect-scene 4_Map_Scene\n";
});

// Played again after the road: the first word first filled with one of its own other letters,
// flashed as wrong, mended by taking the letter back; the set then won with three stars.
RUBO_AFTER_ROAD_CASE("guess_the_word", "a wrong word mended", true, [](const Road_Node& node) {
    const auto sets = Sets(node);
    if (sets.empty() || sets[0].quizes.empty()) return std::string("expect-scene never\n");
    const auto& quiz = sets[0].quizes[0];
    const auto letters = Words_Completer_Rules::Letters_Of(quiz.myName);
    const int place =
        Words_Completer_Rules::Parse_Empty_Places(quiz.indexesToRemoveLetters, letters.size())
            .value_or(std::vector<int>{0})
            .front();
    std::string wrong;
    for (const auto& l : letters)
        if (l != letters[static_cast<size_t>(place)]) wrong = l;
    const std::string first = "tap text:" + wrong +
                              "\nwait 0.5\nscreenshot guess_the_word_wrong\n" +
                              "wait 0.5\nexpect-hidden " + kGoodJob +
                              "\ntap Canvas/Board/GuessTheWord/WordsCompleter/Word/Place" +
                              std::to_string(place) + "\n" + Complete(quiz);
    const std::string id = node.levelId;
    return OpenLevel(node, 0) + PlaySet(sets[0], rubo_test::Scene_Name(node, 1), first) +
           "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene " +
           rubo_test::Scene_Name(node, 0) + "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n" +
           "expect-store game_data_level" + id + "_0 3\n";
});

}  // namespace
