#include "accounts/device_check.h"

#include "accounts/account.h"
#include "accounts/sign_in_lost.h"
#include "accounts/sign_out.h"
#include "platform/cloud/app.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/database.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/kits/device_id.h"
#include "platform/kits/identity_kits.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/serializer.h"

namespace rubo {

void AlertPanel_FB_Interactions::Start() {
    if (!engine::PlayerPrefs::HasKey(Constants::ACCOUNT_ID)) return;
    const std::string id = Account::GetInstance().accountID.empty()
                               ? engine::PlayerPrefs::GetString(Constants::ACCOUNT_ID)
                               : Account::GetInstance().accountID;
    checkedAccountID_ = id;
    if (Sign_In_Lost::Marked()) {
        pending->isSignInLost = true;  // said again in every scene until the next sign-in
        return;
    }
    auto p = pending;
    // The whole record is read, not only its device field, so that a missing record (an
    // account this device cannot see) is never mistaken for a free one.
    cloud::Database::DefaultInstance()
        .GetReference(Constants::ACCOUNTS_DATA + "/" + id)
        .GetValueAsync()
        .ContinueWith([p](const auto& t) {
            p->isTaskLahouLahou = true;
            if (!t.IsCompletedSuccessfully()) {
                p->isSignInLost = Sign_In_Lost::IsLoss(t.Error());
                p->isTaskFailed = true;
                p->isTaskLahouLahou = false;
                return;
            }
            const cloud::DataSnapshot& snap = t.Result();
            p->recordExists = snap.exists();
            auto device = snap.child(Constants::FB_DEVICE_ID);
            p->cloudDeviceID = device.exists() ? device.valueText() : "";
            p->isTaskCompleted = true;
            p->isTaskLahouLahou = false;
        });
}

void AlertPanel_FB_Interactions::Update() {
    // A read refused for want of a sign-in, or any refused read once the sign-in was found
    // lost (the save that found it may end the sign-in while this read runs).
    const bool failed = pending->isTaskFailed.exchange(false);
    if (pending->isSignInLost.exchange(false) || (failed && Sign_In_Lost::Marked())) {
        if (Sign_In_Lost::Mark(checkedAccountID_) && alertPanel) Sign_In_Lost::Show(*alertPanel);
    }
    // Any other failed read changes nothing.
    if (!pending->isTaskCompleted.exchange(false)) return;
    cloudDeviceID = pending->cloudDeviceID;
    if (!pending->recordExists) {
        engine::Debug::LogWarning(
            "device check: the account record could not be found; not claimed");
        return;
    }
    const std::string thisDevice = kits::SystemInfo::deviceUniqueIdentifier();
    if (cloudDeviceID.empty()) {
        Account::Save_Device_ID(thisDevice);
    } else if (cloudDeviceID != thisDevice) {
        if (alertPanel) alertPanel->Display_Disconnect_Panel();
    }
}

void AlertPanel_FB_Interactions::Disconnect_Btn() {
    StartCoroutine(Sign_Out_This_Device(alertPanel));
}

}  // namespace rubo
