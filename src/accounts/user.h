// The child profile and the parent account, with their record forms.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "shell/serializer.h"

namespace rubo {

// The child profile. Fields are read and written directly across the app.
class User {
public:
    std::string name;
    std::string surName;
    std::string birthDate;
    std::string upperBodyAccessoriesOwned = "0-1-2-3-6-7";
    std::string downBodyAccessoriesOwned = "0-2-5";
    std::string dictionnaryWordsUnlocked;
    std::string achievementsUnlocked;
    std::string keysUnlocked;
    std::string levelReached;
    std::string levelStars;  // "000110:2-000150:3-": each finished level's best stars
    int32_t upperBodyAccessoriesWeared = 0;
    int32_t downBodyAccessoriesWeared = 0;
    std::string gender = "male";
    int32_t starsCollected = 0;

    // The child record: thirteen keys in their fixed order, the three counters as numbers.
    SerializedMap ToRecord() const;
    // Fills the fields from a child record. A missing key keeps its default and is logged;
    // counters that are absent or do not parse as decimal integers read as 0 (logged).
    void FromRecord(const SerializedMap& record);
};

// The parent account with the current child profile.
class AccountClass {
public:
    std::string accountID;
    std::string deviceID;
    std::string parentName;
    std::string parentGender = "male";
    std::string parentBirthDate;
    std::string authenticationType;
    User user;
    // Child records loaded so far, keyed "User" + profile index.
    std::map<std::string, SerializedMap> totalUsers;

    void Set_User_In_Collection(int index, const SerializedMap& userInfos);
    std::optional<SerializedMap> Get_User_From_Collection(int userIndex) const;

    // The account id of a sign-in identity (an e-mail or a phone number): the id the backend
    // gave the signed-in user when the identity is that user's (an id stored by an earlier
    // version stays its record's id), else the cloud's id of the identity, which no other
    // identity shares. Text without dots (a phone number, an account id) stays as it is.
    static std::string AccountIdFromIdentity(const std::string& identity);
    static std::string UserKey(int index) { return "User" + std::to_string(index); }
};

// A record value as text: strings as they are, numbers and other values in their JSON form.
std::string RecordText(const SerializedMap& value);

}  // namespace rubo
