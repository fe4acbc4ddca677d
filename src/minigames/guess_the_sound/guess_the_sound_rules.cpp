/*
 * Holds the sound game's arithmetic and its random draws, apart from any scene. Questions are made
 * of bank indexes, and a list of used indexes passed from draw to draw keeps them from repeating.
 * The parsers reject a whole text on the first bad value.
 */
#include "minigames/guess_the_sound/guess_the_sound_rules.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

namespace {

// A uniform draw among the indexes of [0, bankSize) not in `used`, added to `used`; -1 when none.
int DrawAllowed(int bankSize, std::vector<int>& used) {
    std::vector<int> allowed;
    for (int i = 0; i < bankSize; ++i)
        if (std::find(used.begin(), used.end(), i) == used.end()) allowed.push_back(i);
    if (allowed.empty()) return -1;
    const int pick =
        allowed[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(allowed.size())))];
    used.push_back(pick);
    return pick;
}

}  // namespace

int Guess_The_Sound_Rules::Distractors_For_Level(int levelIndex) {
    static constexpr int table[LEVELS] = {1, 1, 2, 2, 2, 3, 3};
    // An index outside the table takes the nearest end. Index 2 gives two distractors, so three
    // cards.
    return table[std::clamp(levelIndex, 0, LEVELS - 1)];
}

std::optional<std::vector<std::string>> Guess_The_Sound_Rules::Parse_Bank(const std::string& text) {
    std::vector<std::string> bank;
    std::set<std::string> seen;
    for (const auto& row : Level_Table_Rows(text)) {
        // A repeated name fails too: the draws would treat its two indexes as different things.
        if (row.size() != 1 || !Is_Entry_Name(row[0]) || !seen.insert(row[0]).second)
            return std::nullopt;
        bank.push_back(row[0]);
    }
    return bank;
}

std::optional<Guess_The_Sound_Play> Guess_The_Sound_Rules::Parse_Play(const std::string& text) {
    const auto rows = Level_Table_Rows(text);
    int clock = 0;
    Guess_The_Sound_Play play;
    // The second number is a limit to be passed, not a count: 0 still gives one question.
    if (rows.size() != 1 || rows[0].size() != 2 || !Parse_Table_Int(rows[0][0], clock) ||
        !Parse_Table_Int(rows[0][1], play.numberOfSoundsInTheLvl) || clock <= 0 || clock > 600 ||
        play.numberOfSoundsInTheLvl < 0 || play.numberOfSoundsInTheLvl > 5)
        return std::nullopt;
    play.clock = static_cast<float>(clock);
    return play;
}

size_t Guess_The_Sound_Rules::Bank_Size_Needed(const Guess_The_Sound_Play& play) {
    // The last level asks numberOfSoundsInTheLvl + 1 entries from its start. A single question
    // also needs the answer plus two entries per distractor: 7 for three.
    const int lastAnswers = ENTRIES_PER_LEVEL * (LEVELS - 1) + play.numberOfSoundsInTheLvl + 1;
    return static_cast<size_t>(std::max(lastAnswers, 1 + 2 * MAX_DISTRACTORS));
}

Guess_The_Sound_Question Guess_The_Sound_Rules::Fill_Question(int bankSize, int answer,
                                                              int distractors) {
    Guess_The_Sound_Question q;
    q.answer = answer;
    q.pictures.push_back(answer);
    q.sounds.push_back(answer);
    // Pictures and sounds share this list, so the answer is the only entry both seen and heard.
    std::vector<int> used{answer};
    for (int i = 0; i < distractors; ++i) {
        const int picture = DrawAllowed(bankSize, used);
        const int sound = DrawAllowed(bankSize, used);
        // A picture without a sound is dropped, keeping both lists equally long: a bank of 4 asked
        // for two distractors yields one.
        if (picture < 0 || sound < 0) break;
        q.pictures.push_back(picture);
        q.sounds.push_back(sound);
    }
    return q;
}

int Guess_The_Sound_Rules::Draw_Infinite_Answer(int bankSize, std::vector<int>& asked) {
    if (bankSize <= 0) return 0;
    // Forgets the history once half the bank is asked, so the draw can't run dry: with 10 entries,
    // the sixth draw is again among all 10.
    if (asked.size() * 2 >= static_cast<size_t>(bankSize)) asked.clear();
    return DrawAllowed(bankSize, asked);
}

int Guess_The_Sound_Rules::Points_For(float timer, float time) {
    if (time <= 0) return 0;
    // Rounded down to whole percent of the clock: 30 seconds left of 40 give 75.
    return static_cast<int>(std::floor(100.0f * std::clamp(timer, 0.0f, time) / time));
}

int Guess_The_Sound_Rules::Stars_For(float health) {
    // One star more than the lives left: 2, 1 and 0 give 3, 2 and 1.
    return std::clamp(static_cast<int>(health) + 1, 1, 3);
}

}  // namespace rubo
