// A sound-game node on the road: the first visit's guided question, then every level won from
// the level's play scene by tapping the card of each answer (level L asks the bank's entries from
// 6 x L on, in order); Next on the last level goes back to the map.
#include <string>

#include "minigames/guess_the_sound/guess_the_sound_rules.h"
#include "road/road_steps.h"

namespace {

using rubo::Guess_The_Sound_Rules;
using rubo_test::Road_Node;

std::vector<std::string> Bank(const Road_Node& node) {
    return Guess_The_Sound_Rules::Parse_Bank(rubo_test::Item_Text(node, "Levels/sounds.txt"))
        .value_or(std::vector<std::string>{});
}

rubo::Guess_The_Sound_Play Play(const Road_Node& node) {
    return Guess_The_Sound_Rules::Parse_Play(rubo_test::Item_Text(node, "Levels/play.txt"))
        .value_or(rubo::Guess_The_Sound_Play{});
}

std::string OpenLevel(const Road_Node& node, const std::string& mode) {
    return "expect-scene " + rubo_test::Scene_Name(node, 0) + "\ntap Canvas/PlayBtn\nwait 0.5\n" +
           mode + "expect-scene " + rubo_test::Scene_Name(node, 1) + "\n";
}

RUBO_ROAD_STEPS("guess_the_sound", [](const Road_Node& node) {
    const auto bank = Bank(node);
    const int questions = Play(node).numberOfSoundsInTheLvl + 1;
    // A new child's first opening goes straight to the guided question.
    std::string s = "expect-scene " + rubo_test::Scene_Name(node, 1) +
                    "\nexpect-visible Canvas/Board/TutorialContainer/Card/NextBtn\n"
                    "screenshot guess_the_sound_tutorial\n"
                    "tap Canvas/Board/TutorialContainer/Card/NextBtn\n";
    for (int level = 0; level < Guess_The_Sound_Rules::LEVELS; ++level) {
        for (int q = 0; q < questions; ++q) {
            const size_t entry =
                static_cast<size_t>(Guess_The_Sound_Rules::ENTRIES_PER_LEVEL * level + q);
            const std::string card =
                "Canvas/Board/Cards/Card_" + (entry < bank.size() ? bank[entry] : "none");
            s += "expect-visible " + card + "\n";
            if (level == 0 && q == 0) s += "wait 0.2\nscreenshot guess_the_sound_cards\n";
            s += "tap " + card + "\n";
            if (q + 1 < questions)
                s += "expect-visible Canvas/Board/AnswerPanel\n"
                     "expect-hidden Canvas/Board/AnswerPanel\n";
        }
        s += "expect-visible Canvas/LevelCompletePanel/Card/NextBtn\nwait 2.5\n";
        if (level == 0) s += "screenshot guess_the_sound_won\n";
        s += "tap Canvas/LevelCompletePanel/Card/NextBtn\n";
        // The next level is the play scene loaded again: its panel closed.
        if (level + 1 < Guess_The_Sound_Rules::LEVELS)
            s += "expect-hidden Canvas/LevelCompletePanel\nwait 0.5\n";
    }
    return s + "expect-scene 4_Map_Scene\n";
});

// Played again after the road: a wrong picture tapped at each of the first level's three
// questions (whichever other picture shows beside the answer) loses the level at the third.
RUBO_AFTER_ROAD_CASE("guess_the_sound", "three wrong pictures", true, [](const Road_Node& node) {
    const auto bank = Bank(node);
    const int questions = Play(node).numberOfSoundsInTheLvl + 1;
    std::string s = OpenLevel(node,
                              "tap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
                              "tap Canvas/LevelSelectPanel/Card/Levels/Level0\n");
    for (int q = 0; q < questions && static_cast<size_t>(q) < bank.size(); ++q) {
        s += "expect-visible Canvas/Board/Cards/Card_" + bank[static_cast<size_t>(q)] + "\n";
        for (size_t other = 0; other < bank.size(); ++other)
            if (other != static_cast<size_t>(q))
                s += "tap-if-visible Canvas/Board/Cards/Card_" + bank[other] + "\n";
        if (q + 1 < questions)
            s +=
                "expect-visible Canvas/Board/AnswerPanel\nexpect-hidden Canvas/Board/AnswerPanel\n";
    }
    return s +
           "expect-visible Canvas/LevelCompletePanel/Card/LoseTxt\n"
           "expect-hidden Canvas/LevelCompletePanel/Card/NextBtn\n"
           "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene " +
           rubo_test::Scene_Name(node, 0) + "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n" +
           "expect-store game_data_level" + node.levelId + "_0 3\n";
});

// Played again after the road: the first level's clock runs out while its cards wait.
RUBO_AFTER_ROAD_CASE("guess_the_sound", "the clock runs out", true, [](const Road_Node& node) {
    const auto bank = Bank(node);
    const std::string id = node.levelId;
    const int clock = static_cast<int>(Play(node).clock);
    return OpenLevel(node,
                     "tap Canvas/ChoiceModePanel/Card/LevelsBtn\nwait 0.5\n"
                     "tap Canvas/LevelSelectPanel/Card/Levels/Level0\n") +
           "expect-visible Canvas/Board/Cards/Card_" + (bank.empty() ? "none" : bank[0]) +
           "\nwait " + std::to_string(clock + 2) +
           "\nexpect-visible Canvas/LevelCompletePanel/Card/LoseTxt\n"
           "expect-hidden Canvas/LevelCompletePanel/Card/NextBtn\n"
           "screenshot guess_the_sound_lost\n"
           "tap Canvas/LevelCompletePanel/Card/HomeBtn\nexpect-scene " +
           rubo_test::Scene_Name(node, 0) + "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n" +
           "expect-store game_data_level" + id + "_0 3\n";
});

// The infinite mode, open once the node is finished: unanswered, its run ends with the clock.
RUBO_AFTER_ROAD_CASE("guess_the_sound", "an infinite run's end", true, [](const Road_Node& node) {
    const int clock = static_cast<int>(Play(node).clock);
    return OpenLevel(node, "tap Canvas/ChoiceModePanel/Card/InfiniteBtn\n") + "wait " +
           std::to_string(clock + 10) +
           "\nexpect-visible Canvas/ScorePanel/Card/ScoreValue\nwait 2\n"
           "screenshot guess_the_sound_score\ntap Canvas/ScorePanel/Card/HomeBtn\nexpect-scene " +
           rubo_test::Scene_Name(node, 0) + "\ntap Canvas/QuitBtn\nexpect-scene 4_Map_Scene\n";
});

}  // namespace
