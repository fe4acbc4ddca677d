/*
 * Decides what is due by comparing the child record with ordered threshold tables, and writes
 * shown rewards back as dash lists. The deciding functions change nothing, so a reward stays due
 * until a recording function has put it in its list. Lists may carry the dash before or after an
 * entry, because reading splits on the dash and drops blanks.
 */
#include "rewards/reward_rules.h"

#include <algorithm>
#include <cctype>

#include "shell/tools.h"

namespace rubo::rewards {

namespace {

// The size test comes first, so std::equal cannot run past the end of b. The casts matter because
// std::tolower is undefined for negative char values.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

struct Threshold {
    const char* levelId;
    uint8_t reward;
};

// The first line whose level is finished and whose reward is not owned.
template <class Owned>
std::optional<uint8_t> FirstDue(const User& child, const std::vector<Threshold>& lines,
                                Owned owned) {
    // Line order is priority. With 000180 and 000270 both finished and neither reward owned, the
    // earlier line wins; once its reward is recorded, the next call returns the later one.
    for (const Threshold& t : lines)
        if (Level_Finished(child, t.levelId) && !owned(t.reward)) return t.reward;
    return std::nullopt;
}

bool AppendOnce(std::string& list, int reference) {
    // With "0-1-", adding 3 gives "0-1-3-", while adding 1 changes nothing and returns false.
    if (Dash_List_Has(list, reference)) return false;
    list += std::to_string(reference) + "-";
    return true;
}

}  // namespace

bool Dash_List_Has(const std::string& list, const std::string& element) {
    for (const std::string& entry : Tools::Split(list, '-'))
        if (SameIgnoringCase(entry, element)) return true;
    return false;
}

bool Dash_List_Has(const std::string& list, int element) {
    return Dash_List_Has(list, std::to_string(element));
}

bool Level_Finished(const User& child, const std::string& levelId) {
    // A plain text search: the id counts wherever it occurs in levelReached.
    return child.levelReached.find(levelId) != std::string::npos;
}

std::vector<uint8_t> Due_Achievements(const User& child) {
    auto owned = [&](uint8_t a) { return Dash_List_Has(child.achievementsUnlocked, a); };
    auto words = [&](std::initializer_list<int> refs) {
        return std::all_of(refs.begin(), refs.end(),
                           [&](int w) { return Dash_List_Has(child.dictionnaryWordsUnlocked, w); });
    };
    std::vector<uint8_t> due;
    // Families are tried in this order, and the result keeps it. A child who has finished 000150
    // and 000180 and owns just achievement 0 gets 3 before 2, if no word or star reward is due.
    if (auto a = FirstDue(
            child, {{"000010", 0}, {"000180", 3}, {"000270", 5}, {"000380", 7}, {"000450", 10}},
            owned))
        due.push_back(*a);
    struct WordLine {
        std::initializer_list<int> words;
        uint8_t reward;
    };
    // A group needs all its words, but groups do not depend on each other: words 1 and 2 without
    // word 0 earn achievement 4. The break keeps the family to one reward per call.
    for (const WordLine& line : {WordLine{{0}, 1}, WordLine{{1, 2}, 4}, WordLine{{3, 4}, 6},
                                 WordLine{{5, 6, 7}, 8}, WordLine{{8, 9}, 11}}) {
        if (words(line.words) && !owned(line.reward)) {
            due.push_back(line.reward);
            break;
        }
    }
    if (auto a = FirstDue(child, {{"000150", 2}}, owned)) due.push_back(*a);
    if (child.starsCollected > STARS_FOR_ACHIEVEMENT && !owned(9)) due.push_back(9);
    return due;
}

std::optional<uint8_t> Due_Accessory_Set(const User& child, const std::vector<int>& setUpperRefs) {
    // A set number beyond the given references counts as not owned.
    auto owned = [&](uint8_t set) {
        return set < setUpperRefs.size() &&
               Dash_List_Has(child.upperBodyAccessoriesOwned, setUpperRefs[set]);
    };
    return FirstDue(
        child, {{"000110", 0}, {"000180", 1}, {"000270", 2}, {"000380", 3}, {"000450", 4}}, owned);
}

std::optional<uint8_t> Due_Key(const User& child) {
    // Panels count from 0 and keys from 1, so panel 0 is owned when the list holds 1.
    auto owned = [&](uint8_t canvas) { return Dash_List_Has(child.keysUnlocked, canvas + 1); };
    return FirstDue(child, {{"000180", 0}, {"000270", 1}, {"000380", 2}}, owned);
}

bool Record_Achievement(User& child, int achievementReference) {
    return AppendOnce(child.achievementsUnlocked, achievementReference);
}

bool Record_Key(User& child, int keyReference) {
    return AppendOnce(child.keysUnlocked, keyReference);
}

void Record_Accessory_Set(User& child, int upperAccessoryRef, int lowerAccessoryRef) {
    // The dash goes in front here: "0" and accessory 4 give "0-4". Ownership is not checked, so a
    // repeated call adds a second entry, which lookups treat like one.
    child.upperBodyAccessoriesOwned += "-" + std::to_string(upperAccessoryRef);
    child.downBodyAccessoriesOwned += "-" + std::to_string(lowerAccessoryRef);
}

bool Word_Owned(const User& child, int dictionnaryRef) {
    return Dash_List_Has(child.dictionnaryWordsUnlocked, dictionnaryRef);
}

void Record_Word(User& child, int dictionnaryRef) {
    // Appends without looking, unlike AppendOnce; Word_Owned tells beforehand whether the word is
    // already there.
    child.dictionnaryWordsUnlocked += std::to_string(dictionnaryRef) + "-";
}

}  // namespace rubo::rewards
