#include "accounts/account.h"

#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "shell/constants.h"
#include "shell/serializer.h"

namespace rubo {

AccountClass& Account::GetInstance() {
    if (!currentClass) {
        currentClass = std::make_unique<AccountClass>();
        if (engine::PlayerPrefs::HasKey(Constants::ACCOUNT_ID))
            currentClass->accountID = engine::PlayerPrefs::GetString(Constants::ACCOUNT_ID);
    }
    return *currentClass;
}

void Account::ResetInstance() {
    currentClass.reset();
    currentWorkingUserIndex = 0;
}

std::optional<SerializedMap> Account::RecordFromLocalCopy(const SerializedMap& copy,
                                                          const std::string& accountID) {
    if (!copy.is_object()) return std::nullopt;
    if (auto it = copy.find(accountID); !accountID.empty() && it != copy.end() && it->is_object())
        return *it;
    engine::Debug::Log("account \"" + accountID +
                       "\" is not a key of the local copy; reading it as the record itself");
    return copy;
}

bool Account::Load_User(int userIndex) {
    AccountClass& account = GetInstance();
    auto copy = Serializer::Load(LocalFileName(userIndex));
    if (!copy) {
        engine::Debug::LogWarning("no local copy for profile " + std::to_string(userIndex));
        return false;
    }
    auto record = RecordFromLocalCopy(*copy, account.accountID);
    if (!record) return false;
    const std::string userKey = AccountClass::UserKey(userIndex);
    auto child = record->find(userKey);
    if (child == record->end() || !child->is_object()) {
        engine::Debug::LogError("local copy holds no \"" + userKey + "\" child record");
        return false;
    }
    auto text = [&](const std::string& key, std::string& field) {
        if (auto it = record->find(key); it != record->end()) field = RecordText(*it);
    };
    text(Constants::FB_PARENT_NAME, account.parentName);
    text(Constants::FB_PARENT_GENDER, account.parentGender);
    text(Constants::FB_PARENT_DATE, account.parentBirthDate);
    text(Constants::FB_AUTHENTICATION_TYPE, account.authenticationType);
    account.user = User{};
    account.user.FromRecord(*child);
    account.Set_User_In_Collection(userIndex, *child);
    return true;
}

SerializedMap Account::AccountDataBuilder(bool isFireBase) {
    AccountClass& account = GetInstance();
    SerializedMap record = SerializedMap::object();
    record[AccountClass::UserKey(currentWorkingUserIndex)] = account.user.ToRecord();
    if (isFireBase) {
        for (int i = 0; i < Constants::MAX_USER_LENGTH_PER_ACCOUNT; ++i) {
            if (i == currentWorkingUserIndex) continue;
            if (auto other = account.Get_User_From_Collection(i))
                record[AccountClass::UserKey(i)] = *other;
        }
    }
    record[Constants::FB_DEVICE_ID] = account.deviceID;
    record[Constants::FB_PARENT_NAME] = account.parentName;
    record[Constants::FB_PARENT_GENDER] = account.parentGender;
    record[Constants::FB_PARENT_DATE] = account.parentBirthDate;
    record[Constants::FB_AUTHENTICATION_TYPE] = account.authenticationType;
    SerializedMap wrapped = SerializedMap::object();
    wrapped[account.accountID] = std::move(record);
    return wrapped;
}

}  // namespace rubo
