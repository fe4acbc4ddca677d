// The rules of the sound game that need no scene: the bank and its play table, the distractors
// of each level, the draws of a question (each from the bank indexes still allowed), the points
// of a right answer in the infinite mode and the stars of a level.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rubo {

struct Guess_The_Sound_Question {
    int answer = 0;
    std::vector<int> pictures;  // the answer's first
    std::vector<int> sounds;    // the answer's first
};

struct Guess_The_Sound_Play {
    float clock = 40;                // seconds: the `time` of the level's clock
    int numberOfSoundsInTheLvl = 2;  // a level asks this many questions plus one
};

struct Guess_The_Sound_Rules {
    static constexpr int LEVELS = 7;
    static constexpr int ENTRIES_PER_LEVEL = 6;
    static constexpr int MAX_DISTRACTORS = 3;

    // Distractors per question of level `levelIndex` (0 to 6): 1, 1, 2, 2, 2, 3, 3.
    static int Distractors_For_Level(int levelIndex);

    // The bank: one entry name a line (its picture Sprites/<name>.png, its sound
    // Sounds/<name>.ogg). Empty when a name is not a plain entry name or repeats.
    static std::optional<std::vector<std::string>> Parse_Bank(const std::string& text);
    // "clock|questions" on one line; empty unless 0 < clock <= 600 and 0 <= questions <= 5.
    static std::optional<Guess_The_Sound_Play> Parse_Play(const std::string& text);
    // The bank every level needs: entries 0 to 36 + questions (the last level's answers start
    // at entry 36), and at least room for one answer and two sets of the most distractors.
    static size_t Bank_Size_Needed(const Guess_The_Sound_Play& play);

    // A question about `answer` with `distractors` other pictures and other sounds, drawn with the
    // engine's seeded random generator from the bank indexes not yet used in it: no picture of a
    // distractor has its sound in the question and no entry is used twice. Fewer distractors when
    // the bank has too few entries left.
    static Guess_The_Sound_Question Fill_Question(int bankSize, int answer, int distractors);

    // The infinite mode's next answer, uniform over the indexes not in `asked`, added there; once
    // half of the bank has been asked, the asked answers are forgotten first.
    static int Draw_Infinite_Answer(int bankSize, std::vector<int>& asked);

    // The whole part of 100 x the clock left over its length.
    static int Points_For(float timer, float time);
    // 3 stars with every life (health 2), 2 with one error, 1 with two.
    static int Stars_For(float health);
};

}  // namespace rubo
