// The parent-account controller's shared operations: the one current account of the run,
// loading a child profile from its local copy, and building the account record.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "accounts/account_lifecycle.h"
#include "accounts/user.h"
#include "platform/cloud/task.h"
#include "platform/engine/component.h"

namespace rubo {

class AlertPanel;

// The parent-account controller of the sign-in scene: existence check, fetch, first save and
// version check. Backend completions run on worker threads: they only fill the shared
// `Pending` block and set its flags, which Update handles on the main thread once each, in a
// fixed order. The block outlives the behaviour, so a completion that arrives after the scene
// ended writes into nothing that is gone, and nobody acts on it.
class Account : public engine::Behaviour {
public:
    struct Pending {
        std::atomic<bool> isAccountValueFetched{false};
        std::atomic<bool> isAccountDataFetched{false};
        std::atomic<bool> ifAccountSavedSuccessfully{false};
        std::atomic<bool> isAccountActivated{false};
        std::atomic<bool> isUpdateRequired{false};
        // Written by a completion before it sets its flag; read after the flag.
        std::string accountValue;
        // The child records a fetch merged with this device's copies (JSON), to write back.
        std::string mergedChildren;
        std::atomic<int32_t> appCloudedVersion{0};
    };

    engine::Ref<AlertPanel> alertPanel;
    engine::Ref<engine::Behaviour> uiInteractionScript;  // an IRegistrationWizard
    engine::Ref<engine::Behaviour> profileMan;  // the profile chooser (Fetch_Local_Profiles)
    uint8_t authenticationType = 2;
    std::shared_ptr<Pending> pending = std::make_shared<Pending>();
    SerializedMap newAccountData;
    std::string reference;  // path of the node last written

    static inline std::atomic<bool> isTaskFailed{false};

    void Start() override;
    void Update() override;

    void checkUserExistence(const std::string& id, uint8_t authenticationType);
    void Fetch_Account_Data(const std::string& accountID);
    void First_Time_Save_Profile();
    // Writes the current account to the cloud (a merge nobody waits for; a failure is only
    // logged) and to the local copy of the current profile. Returns the cloud write.
    static cloud::Task<cloud::Done> Save_User();
    // Sets the current account's `deviceID` and writes only that field of its cloud record (a
    // merge of one child): the rest of the record, in the cloud and in the local copy, is left
    // as it is, so a device that holds no loaded profile cannot empty it.
    static cloud::Task<cloud::Done> Save_Device_ID(const std::string& deviceID);

    static inline std::unique_ptr<AccountClass> currentClass;
    static inline uint8_t currentWorkingUserIndex = 0;
    // Grows on every profile load and sign-out: screens that keep a copy of the child's
    // record (the level map's finished levels) see that the child changed.
    static inline uint32_t profileLoadCount = 0;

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
    // The account record (without the account-id wrapper) from a local copy in either form;
    // nothing (logged) for a copy nested deeper than kMaxLocalCopyDepth, which is corrupt.
    static constexpr int kMaxLocalCopyDepth = 8;
    static std::optional<SerializedMap> RecordFromLocalCopy(const SerializedMap& copy,
                                                            const std::string& accountID);
    static std::string LocalFileName(int userIndex) { return std::to_string(userIndex); }

    // Messages shown to the parent.
    static inline const std::string kFailureMessage = "هناك خطأ, تـكّد من إتصالك بالأنترنت";
    static inline const std::string kBannedMessage = "هذا الحساب محظور";
    static inline const std::string kFetchedMessage = "تمّ تحميل معطيات حسابك الشّخصي بنجاح";

private:
    void VersionCheck();
    void Account_Value_Handler();
    void Task_Failed_Handler();
    void Account_Data_Fetch_Handler();
    void First_Time_Save_Handler();
    // After the activation: the account key, the local copy and the profile list.
    void Activation_Handler();
    void Update_Handler();
    IRegistrationWizard* wizard() const;
    void Loading(bool on);
};

}  // namespace rubo
