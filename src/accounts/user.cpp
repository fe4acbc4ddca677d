/*
 * Turns a child profile into a keyed record and back, and keeps loaded child records by profile
 * index. ToRecord and FromRecord use the same Constants keys, so a field added to one has to be
 * added to the other. Reading is lenient: values pass through RecordText, and counters go on
 * through ParseInt, so a number stored as text is still accepted. The collection holds records,
 * not User objects; a record becomes a profile through FromRecord.
 */
#include "accounts/user.h"

#include <algorithm>
#include <charconv>

#include "platform/cloud/auth.h"
#include "platform/cloud/rules.h"
#include "platform/engine/log.h"
#include "shell/constants.h"

namespace rubo {

std::string RecordText(const SerializedMap& value) {
    if (value.is_string()) return value.get<std::string>();
    // Null gives empty text, not the word "null" that dump() would write, so ParseInt also rejects
    // it.
    if (value.is_null()) return "";
    return value.dump();
}

namespace {

// Parses a decimal integer from a number or text value.
std::optional<int32_t> ParseInt(const SerializedMap& value) {
    if (value.is_number_integer()) return value.get<int32_t>();
    std::string text = RecordText(value);
    int32_t out = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text has to be digits with an optional minus: "12" gives 12, while "12a", "4.0",
    // "+5" and empty text give nothing, as does a text value too large for 32 bits.
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
    return out;
}

}  // namespace

SerializedMap User::ToRecord() const {
    SerializedMap r = SerializedMap::object();
    r[Constants::FB_NAME] = name;
    r[Constants::FB_SURNAME] = surName;
    r[Constants::FB_BIRTHDATE] = birthDate;
    r[Constants::FB_GENDER] = gender;
    r[Constants::FB_UPPER_BODY_ACCESSORIES_OWNED] = upperBodyAccessoriesOwned;
    r[Constants::FB_DOWN_BODY_ACCESSORIES_OWNED] = downBodyAccessoriesOwned;
    r[Constants::FB_UPPER_BODY_ACCESSORIES_WEARED] = upperBodyAccessoriesWeared;
    r[Constants::FB_DOWN_BODY_ACCESSORIES_WEARED] = downBodyAccessoriesWeared;
    r[Constants::FB_STARS_COLLECTED] = starsCollected;
    r[Constants::FB_LEVEL_REACHED] = levelReached;
    r[Constants::FB_DICTIONNARY_WORDS_UNLOCKED] = dictionnaryWordsUnlocked;
    r[Constants::FB_ACHIVEMENTS_UNLOCKED] = achievementsUnlocked;
    r[Constants::FB_KEYS_UNLOCKED] = keysUnlocked;
    // Added after the others: readers of the older key order find theirs unchanged.
    r[Constants::FB_LEVEL_STARS] = levelStars;
    return r;
}

void User::FromRecord(const SerializedMap& record) {
    // A missing key leaves the field as it was, which is the default only on a fresh User; filling
    // a used one again keeps its earlier value.
    auto text = [&](const std::string& key, std::string& field) {
        auto it = record.find(key);
        if (it == record.end()) {
            engine::Debug::LogWarning("child record lacks \"" + key + "\"; default kept");
            return;
        }
        field = RecordText(*it);
    };
    auto number = [&](const std::string& key, int32_t& field) {
        auto it = record.find(key);
        // Stays empty both for a missing key and for a value that does not parse; the log line
        // tells the two apart by looking at the iterator again.
        std::optional<int32_t> v;
        if (it != record.end()) v = ParseInt(*it);
        if (!v) {
            engine::Debug::LogError(
                "CustomError: \"" + key + "\" is " +
                (it == record.end() ? "missing" : "not a decimal integer: " + RecordText(*it)) +
                "; 0 used");
            // Unlike the text fields, a counter is overwritten here, so no earlier value survives
            // a bad record.
            field = 0;
            return;
        }
        field = *v;
    };
    text(Constants::FB_NAME, name);
    text(Constants::FB_SURNAME, surName);
    text(Constants::FB_BIRTHDATE, birthDate);
    text(Constants::FB_GENDER, gender);
    text(Constants::FB_UPPER_BODY_ACCESSORIES_OWNED, upperBodyAccessoriesOwned);
    text(Constants::FB_DOWN_BODY_ACCESSORIES_OWNED, downBodyAccessoriesOwned);
    number(Constants::FB_UPPER_BODY_ACCESSORIES_WEARED, upperBodyAccessoriesWeared);
    number(Constants::FB_DOWN_BODY_ACCESSORIES_WEARED, downBodyAccessoriesWeared);
    number(Constants::FB_STARS_COLLECTED, starsCollected);
    text(Constants::FB_LEVEL_REACHED, levelReached);
    // Newer than the other fields: an older record without it has no stars kept yet.
    if (auto it = record.find(Constants::FB_LEVEL_STARS); it != record.end())
        levelStars = RecordText(*it);
    text(Constants::FB_DICTIONNARY_WORDS_UNLOCKED, dictionnaryWordsUnlocked);
    text(Constants::FB_ACHIVEMENTS_UNLOCKED, achievementsUnlocked);
    text(Constants::FB_KEYS_UNLOCKED, keysUnlocked);
}

void AccountClass::Set_User_In_Collection(int index, const SerializedMap& userInfos) {
    // A record already held for this index is replaced: index 2 always lands on "User2".
    totalUsers[UserKey(index)] = userInfos;
}

// Hands back a copy, so changes to it reach the collection only through Set_User_In_Collection.
std::optional<SerializedMap> AccountClass::Get_User_From_Collection(int userIndex) const {
    auto it = totalUsers.find(UserKey(userIndex));
    if (it == totalUsers.end()) return std::nullopt;
    return it->second;
}

std::string AccountClass::AccountIdFromIdentity(const std::string& identity) {
    // The signed-in user is compared first, because the id the backend gave may differ from the
    // one derived from the identity at the end.
    if (auto user = cloud::Auth::DefaultInstance().CurrentUser();
        user && !user->accountId().empty() &&
        (identity == user->email() || identity == user->phoneNumber() ||
         identity == user->accountId()))
        return user->accountId();
    // Account ids hold no dots: one handed in again (a fetch by id) stays as it is.
    if (identity.find('.') == std::string::npos) return identity;
    return cloud::AccountIdFromIdentity(identity);
}

}  // namespace rubo
