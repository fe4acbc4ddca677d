// What each reward looks like and says: the picture, title, description and goal of the 12
// achievements and 3 keys, the two accessories of each of the 5 accessory sets, and the
// 10 dictionary words with the map region each waits for. Pictures are drawn by the art
// toolkit (content/art/pictures.txt); every text has its spoken clip (content/sounds/speech.txt).
#pragma once

#include <array>
#include <string>

#include "rewards/reward_rules.h"

namespace rubo::rewards {

struct Reward_Look {
    const char* picture;
    const char* title;
    const char* description;  // what the child did to earn it
    const char* goal;         // what earns it, for a child who has not earned it yet
};

struct Accessory_Set {
    int upperAccessoryRef;
    int lowerAccessoryRef;
    const char* title;
};

struct Dictionary_Word {
    const char* picture;  // the word's picture; the map object beside it is "<picture>_map"
    const char* word;
    const char* explanation;
    const char* explanationClip;
    int chunk;  // the map region it stands on; shown once that many regions are completed
};

const std::array<Reward_Look, ACHIEVEMENT_COUNT>& Achievements();
// Index = key panel; key references are 1, 2, 3.
const std::array<Reward_Look, KEY_COUNT>& Keys();
const std::array<Accessory_Set, ACCESSORY_SET_COUNT>& Accessory_Sets();
const std::array<Dictionary_Word, DICTIONARY_WORD_COUNT>& Dictionary_Words();

// Number of pictures of each accessory category ("0" ... "n-1").
inline constexpr int UPPER_ACCESSORY_COUNT = 11;
inline constexpr int DOWN_ACCESSORY_COUNT = 8;

// The message of a new accessory set's panel.
inline const std::string NEW_ACCESSORIES_TITLE = "ملابس جديدة لروبو!";

}  // namespace rubo::rewards
