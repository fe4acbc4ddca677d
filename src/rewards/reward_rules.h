// What the child has earned, decided from the child record alone: the thresholds of finished
// levels, dictionary words and stars that grant achievements, accessory sets and keys, and the
// way a shown reward is written into the record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "accounts/user.h"

namespace rubo::rewards {

inline constexpr int ACHIEVEMENT_COUNT = 12;
inline constexpr int ACCESSORY_SET_COUNT = 5;
inline constexpr int KEY_COUNT = 3;
inline constexpr int DICTIONARY_WORD_COUNT = 10;
// More than this many collected stars earn the stars achievement.
inline constexpr int32_t STARS_FOR_ACHIEVEMENT = 9;

// Whether `element` is one of the entries of a dash list (blank entries dropped; ordinal,
// case-insensitive). "10-" holds 10, never 1.
bool Dash_List_Has(const std::string& list, const std::string& element);
bool Dash_List_Has(const std::string& list, int element);

// Whether a level id occurs in the finished-levels text.
bool Level_Finished(const User& child, const std::string& levelId);

// The achievements due in one run of the achievement trigger, family by family (level
// progress, dictionary, story, stars); each family gives at most one.
std::vector<uint8_t> Due_Achievements(const User& child);

// The accessory set due, given each set's upper-body accessory: a set whose upper-body
// accessory is owned counts as owned.
std::optional<uint8_t> Due_Accessory_Set(const User& child, const std::vector<int>& setUpperRefs);

// The key panel due (0, 1, 2 for the keys "1", "2", "3").
std::optional<uint8_t> Due_Key(const User& child);

// Records a shown achievement or key: appended with its "-" when the list does not hold it
// yet. Returns whether the record changed (and must be saved).
bool Record_Achievement(User& child, int achievementReference);
bool Record_Key(User& child, int keyReference);
// Records a shown accessory set: each index appended as "-" + index, owned or not.
void Record_Accessory_Set(User& child, int upperAccessoryRef, int lowerAccessoryRef);

// Whether a dictionary word is owned (a whole entry of the list) and its recording.
bool Word_Owned(const User& child, int dictionnaryRef);
void Record_Word(User& child, int dictionnaryRef);

}  // namespace rubo::rewards
