/*
 * Removes the signed-in account as a coroutine that looks at the backend's task once a frame, so
 * the scene keeps running while it waits. Only a completed removal goes on to clear the device and
 * change the scene.
 */
#include "accounts/account_removal.h"

#include "accounts/sign_out.h"
#include "platform/cloud/auth.h"
#include "platform/engine/log.h"
#include "shell/alert_panel.h"
#include "shell/serializer.h"

namespace rubo {

namespace {

// Any code other than the two tested here gets the general text.
const std::string& RefusalText(int code) {
    if (code == cloud::kErrorUnavailable) return Account_Removal_Texts::OFFLINE;
    if (code == cloud::kErrorNotSignedIn) return Account_Removal_Texts::SIGNED_OUT;
    return Account_Removal_Texts::FAILED;
}

}  // namespace

engine::Routine Remove_Family_Account(engine::Ref<AlertPanel> alertPanel,
                                      std::function<void()> refused) {
    if (alertPanel) alertPanel->Loading(true, false);
    auto user = cloud::Auth::DefaultInstance().CurrentUser();
    // Having no user becomes a task that has already failed, so it takes the same refusal path as
    // a backend error.
    auto removal = user ? user->DeleteAsync()
                        : cloud::Task<cloud::Done>::Failed(cloud::kErrorNotSignedIn, "signed out");
    while (!removal.IsCompleted()) co_await engine::NextFrame();
    if (!removal.IsCompletedSuccessfully()) {
        engine::Debug::LogWarning("account removal refused: " + removal.Error().message);
        if (alertPanel) {
            alertPanel->Loading(false);
            alertPanel->Display_Warning_Panel(RefusalText(removal.Error().code));
        }
        if (refused) refused();
        co_return;
    }
    engine::Debug::Log("account removal: the cloud holds nothing of the account any more");
    // The account is gone: no release of it is pending any more.
    Serializer::Delete(Device_Release::FILE_NAME);
    // The device is cleared before the sign-in scene opens, so that scene does not start with the
    // removed account.
    Forget_Account_On_This_Device();
    Leave_For_Sign_In();
}

}  // namespace rubo
