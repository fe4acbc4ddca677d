// The stored results of a game with levels, as plain rules over the settings store: the best
// stars per level, the level-select locks, the overall rating, the finished test and the best
// infinite-mode score.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace rubo {

struct Game_Results {
    static inline const std::string GAME_DATA_KEY = "game_data_level";
    static inline const std::string BEST_SCORE_PREFIX = "BestScore_";

    // "game_data_level" + game + "_" + N, and its part before N.
    static std::string StarsKey(const std::string& levelMapGameName, int levelIndex);
    static std::string StarsKeyPrefix(const std::string& levelMapGameName);
    // Letter tracing and memory cards once kept their stars under one shared key form,
    // "game_data_level" + N, so one game's results showed in the other. Each now keeps them
    // under its own StarsKey; the first call for a game copies the shared results of its
    // `levelCount` levels where it holds none as good (which game earned them was never stored,
    // so both adopt them: no star is lost). Later calls do nothing.
    static void AdoptSharedLevelKeys(const std::string& levelMapGameName, int levelCount);
    // Stores `stars` for the level unless a result of at least as many stars is stored.
    static void SaveLevelStars(const std::string& levelMapGameName, int levelIndex, int stars);

    enum class LevelLock { Finished, Open, Locked };
    // Level 0 is always open; level N opens once level N - 1 has a stored result (even 0).
    static LevelLock LevelState(const std::string& levelMapGameName, int levelIndex);

    // The overall rating of `levelsPlayed` levels whose stars sum to `starsSum`: 3 when the
    // average is at least 2, 1 when it is below 1, else 2 (3 with no level).
    static int OverallRating(int starsSum, int levelsPlayed);
    // Appends the game to "Level_Reached" and stores its rating over levels 0..lastLevelIndex
    // (the level just played included) under game + "stars". Returns the rating.
    static int SetLevelAsFinished(const std::string& levelMapGameName, int lastLevelIndex);
    // The same for a game whose level N keeps its stars under `starsKeyOf(N)`.
    static int SetLevelAsFinished(const std::string& levelMapGameName, int lastLevelIndex,
                                  const std::function<std::string(int)>& starsKeyOf);
    // Appends game + "-" to "Level_Reached".
    static void AppendFinished(const std::string& levelMapGameName);

    // The game's name occurs in "Level_Reached" (a substring test).
    static bool IsGameFinished(const std::string& levelMapGameName);

    static int BestScore(const std::string& levelMapGameName);
    // Stores `score` when it beats the stored best. Returns the best to show.
    static int RecordScore(const std::string& levelMapGameName, int score);
};

}  // namespace rubo
