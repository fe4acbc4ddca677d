/*
 * Keeps a game's results as separate entries in the settings store and derives locks, finished
 * state and ratings from them. Whether a star entry exists matters as much as its value:
 * LevelState tests only for the key. Nothing is cached, so each question reads the store afresh
 * and sees earlier saves at once.
 */
#include "minigames/framework/game_results.h"

#include "platform/engine/settings_store.h"
#include "shell/constants.h"

namespace rubo {

using engine::PlayerPrefs;

std::string Game_Results::StarsKey(const std::string& levelMapGameName, int levelIndex) {
    return StarsKeyPrefix(levelMapGameName) + std::to_string(levelIndex);
}

std::string Game_Results::StarsKeyPrefix(const std::string& levelMapGameName) {
    return GAME_DATA_KEY + levelMapGameName + "_";
}

void Game_Results::AdoptSharedLevelKeys(const std::string& levelMapGameName, int levelCount) {
    // This marker is kept per game, so each game adopts the shared results once. The shared
    // entries are left in place for the other game to read.
    const std::string done = levelMapGameName + "_own_level_keys";
    if (levelMapGameName.empty() || PlayerPrefs::GetInt(done, 0) == 1) return;
    for (int level = 0; level < levelCount; ++level) {
        const std::string shared = GAME_DATA_KEY + std::to_string(level);
        if (PlayerPrefs::HasKey(shared))
            SaveLevelStars(levelMapGameName, level, PlayerPrefs::GetInt(shared));
    }
    PlayerPrefs::SetInt(done, 1);
}

void Game_Results::SaveLevelStars(const std::string& levelMapGameName, int levelIndex, int stars) {
    const std::string key = StarsKey(levelMapGameName, levelIndex);
    // The key test lets a first result of 0 stars be stored; without it the default of 0 would
    // pass for an equal result and the next level would stay locked.
    if (PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key) >= stars) return;
    PlayerPrefs::SetInt(key, stars);
}

Game_Results::LevelLock Game_Results::LevelState(const std::string& levelMapGameName,
                                                 int levelIndex) {
    if (PlayerPrefs::HasKey(StarsKey(levelMapGameName, levelIndex))) return LevelLock::Finished;
    // The index test comes first because level 0 has no level before it.
    if (levelIndex != 0 && !PlayerPrefs::HasKey(StarsKey(levelMapGameName, levelIndex - 1)))
        return LevelLock::Locked;
    return LevelLock::Open;
}

int Game_Results::OverallRating(int starsSum, int levelsPlayed) {
    // For 3 levels, 6 stars or more give 3, fewer than 3 stars give 1, and 3 to 5 give 2. With no
    // levels, 0 >= 0 gives 3.
    if (starsSum >= 2 * levelsPlayed) return 3;
    if (starsSum < levelsPlayed) return 1;
    return 2;
}

void Game_Results::AppendFinished(const std::string& levelMapGameName) {
    PlayerPrefs::SetString(
        Constants::LEVEL_REACHED,
        PlayerPrefs::GetString(Constants::LEVEL_REACHED, "") + levelMapGameName + "-");
}

int Game_Results::SetLevelAsFinished(const std::string& levelMapGameName, int lastLevelIndex) {
    return SetLevelAsFinished(levelMapGameName, lastLevelIndex,
                              [&](int level) { return StarsKey(levelMapGameName, level); });
}

int Game_Results::SetLevelAsFinished(const std::string& levelMapGameName, int lastLevelIndex,
                                     const std::function<std::string(int)>& starsKeyOf) {
    AppendFinished(levelMapGameName);
    int sum = 0;
    // A level without a stored result adds 0 but still counts as played. Stars of 3, 0 and 2 over
    // levels 0 to 2 sum to 5 and rate 2.
    for (int i = 0; i <= lastLevelIndex; ++i) sum += PlayerPrefs::GetInt(starsKeyOf(i), 0);
    const int rating = OverallRating(sum, lastLevelIndex + 1);
    PlayerPrefs::SetInt(levelMapGameName + "stars", rating);
    return rating;
}

bool Game_Results::IsGameFinished(const std::string& levelMapGameName) {
    return PlayerPrefs::GetString(Constants::LEVEL_REACHED, "").find(levelMapGameName) !=
           std::string::npos;
}

int Game_Results::BestScore(const std::string& levelMapGameName) {
    return PlayerPrefs::GetInt(BEST_SCORE_PREFIX + levelMapGameName, 0);
}

int Game_Results::RecordScore(const std::string& levelMapGameName, int score) {
    const std::string key = BEST_SCORE_PREFIX + levelMapGameName;
    const bool stored = PlayerPrefs::HasKey(key);
    const int best = PlayerPrefs::GetInt(key, 0);
    // Only a higher score is written. A first score of 0 is returned but not stored, as 0 does not
    // beat the default of 0.
    if (best < score) {
        PlayerPrefs::SetInt(key, score);
        return score;
    }
    return stored ? best : score;
}

}  // namespace rubo
