// The parent-account controller's shared operations: the one current account of the run,
// loading a child profile from its local copy, and building the account record.
#pragma once

#include <cstdint>
#include <memory>

#include "accounts/user.h"
#include "platform/engine/component.h"

namespace rubo {

class Account : public engine::Behaviour {
public:
    static inline std::unique_ptr<AccountClass> currentClass;
    static inline uint8_t currentWorkingUserIndex = 0;

    // The current account, made on first use with its id from the local "accountID" key.
    static AccountClass& GetInstance();
    // Forgets the current account (sign-out, tests).
    static void ResetInstance();

    // Reads the local copy of `userIndex` (either form) into the current account. Returns
    // false (logged) when there is no usable copy or it holds no child record.
    static bool Load_User(int userIndex);
    // { accountID: record } for the current account. With isFireBase the other loaded
    // profiles are included from totalUsers; without it only the current one.
    static SerializedMap AccountDataBuilder(bool isFireBase);
    // The account record (without the account-id wrapper) from a local copy in either form.
    static std::optional<SerializedMap> RecordFromLocalCopy(const SerializedMap& copy,
                                                            const std::string& accountID);
    static std::string LocalFileName(int userIndex) { return std::to_string(userIndex); }
};

}  // namespace rubo
