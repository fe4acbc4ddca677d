/*
 * Merges two copies of a child's progress field by field. The result starts as the device's copy;
 * the list fields then go through Union, the level stars through BestStars, and the star total
 * takes the larger value. Both inputs are left unchanged.
 */
#include "accounts/progress_merge.h"

#include <algorithm>
#include <string>
#include <vector>

#include "shell/tools.h"

namespace rubo {

namespace {

// The record's dash list with the device's entries it lacks, written in the list's own style
// (a separator before each entry, or after each, as "000110-").
std::string Union(const std::string& record, const std::string& device) {
    // With no entries in the record there is nothing to extend, and the device's list is taken
    // exactly as written.
    if (Tools::Split(record, '-').empty()) return device;
    std::vector<std::string> have = Tools::Split(record, '-');
    std::string out = record;
    for (const std::string& entry : Tools::Split(device, '-')) {
        if (std::find(have.begin(), have.end(), entry) != have.end()) continue;
        // The last character shows the style: "1-2-" with a new 3 becomes "1-2-3-", while "-1-2"
        // becomes "-1-2-3".
        out += out.back() == '-' ? entry + "-" : "-" + entry;
        have.push_back(entry);
    }
    return out;
}

// "id:stars-" entries: each id once, with the higher count of the two sides.
std::string BestStars(const std::string& record, const std::string& device) {
    // Record "1:2-2:3" and device "1:3-3:1" give "1:3-2:3-3:1-": ids keep the record's order and
    // the device's new ones follow.
    std::vector<std::string> entries = Tools::Split(record, '-');
    for (const std::string& entry : Tools::Split(device, '-')) {
        const std::string id = entry.substr(0, entry.find(':'));
        auto same = std::find_if(entries.begin(), entries.end(), [&](const std::string& e) {
            return e.substr(0, e.find(':')) == id;
        });
        if (same == entries.end())
            entries.push_back(entry);
        else if (entry > *same)
            *same = entry;
    }
    std::string out;
    for (const std::string& entry : entries) out += entry + "-";
    return out;
}

}  // namespace

User Merge_Child_Progress(const User& record, const User& device) {
    // A field not assigned below keeps the device's value, so a progress field added to User needs
    // its own line here to be merged.
    User merged = device;
    merged.levelReached = Union(record.levelReached, device.levelReached);
    merged.dictionnaryWordsUnlocked =
        Union(record.dictionnaryWordsUnlocked, device.dictionnaryWordsUnlocked);
    merged.achievementsUnlocked = Union(record.achievementsUnlocked, device.achievementsUnlocked);
    merged.keysUnlocked = Union(record.keysUnlocked, device.keysUnlocked);
    merged.upperBodyAccessoriesOwned =
        Union(record.upperBodyAccessoriesOwned, device.upperBodyAccessoriesOwned);
    merged.downBodyAccessoriesOwned =
        Union(record.downBodyAccessoriesOwned, device.downBodyAccessoriesOwned);
    merged.levelStars = BestStars(record.levelStars, device.levelStars);
    merged.starsCollected = std::max(record.starsCollected, device.starsCollected);
    return merged;
}

}  // namespace rubo
