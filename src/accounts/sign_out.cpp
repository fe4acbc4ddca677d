/*
 * Takes this device out of an account: Sign_Out_This_Device clears the device id in the cloud,
 * wipes the local data, then opens the sign-in scene. If the clearing neither succeeds nor is
 * refused for a lost session, a known account's id goes into a marker file and the backend session
 * stays open, since the later write runs under it. Retry reads that marker on a timer and clears
 * the record if it still names this device; Finish_Release then removes the marker and can end the
 * session.
 */
#include "accounts/sign_out.h"

#include <atomic>
#include <memory>

#include "accounts/account.h"
#include "accounts/sign_in_lost.h"
#include "platform/cloud/app.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/database.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/kits/device_id.h"
#include "platform/kits/identity_kits.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/serializer.h"

namespace rubo {

namespace {

// True while a cloud attempt is under way, so that Retry does not start a second one over a slow
// first.
std::atomic<bool>& AttemptRunning() {
    static std::atomic<bool> running{false};
    return running;
}

std::string SignedInAccount() {
    auto user = cloud::Auth::DefaultInstance().CurrentUser();
    if (!user) return "";
    return AccountClass::AccountIdFromIdentity(user->email().empty() ? user->phoneNumber()
                                                                     : user->email());
}

void Finish_Release(const std::string& accountID) {
    Serializer::Delete(Device_Release::FILE_NAME);
    engine::Debug::Log("sign-out: account " + accountID + " no longer names this device");
    // Nobody has signed in since the sign-out: the kept sign-in can go now.
    if (!engine::PlayerPrefs::HasKey(Constants::ACCOUNT_ID))
        cloud::Auth::DefaultInstance().SignOut();
}

}  // namespace

void Device_Release::Remember(const std::string& accountID) {
    Serializer::Save(FILE_NAME, SerializedMap::object({{Constants::ACCOUNT_ID, accountID}}));
}

std::string Device_Release::Pending() {
    // A marker that is absent or not of the expected shape counts as nothing pending, and Retry
    // then returns at once.
    auto marker = Serializer::Load(FILE_NAME);
    if (!marker || !marker->is_object() || !marker->contains(Constants::ACCOUNT_ID) ||
        !(*marker)[Constants::ACCOUNT_ID].is_string())
        return "";
    return (*marker)[Constants::ACCOUNT_ID].get<std::string>();
}

void Device_Release::Retry() {
    const std::string id = Pending();
    if (id.empty() || AttemptRunning()) return;
    if (engine::PlayerPrefs::GetString(Constants::ACCOUNT_ID) == id) {
        // Signed in to that account here again: this device holds it by right once more.
        Serializer::Delete(FILE_NAME);
        return;
    }
    if (SignedInAccount() != id) return;  // that account's next sign-in here will do it
    // Raised before the first asynchronous call; each outcome below has to lower it again, or
    // later tries would be turned away.
    AttemptRunning() = true;
    const std::string thisDevice = kits::SystemInfo::deviceUniqueIdentifier();
    auto device = cloud::Database::DefaultInstance().GetReference(
        Constants::ACCOUNTS_DATA + "/" + id + "/" + Constants::FB_DEVICE_ID);
    device.GetValueAsync().ContinueWithOnMainThread([id, thisDevice, device](const auto& read) {
        if (!read.IsCompletedSuccessfully()) {
            AttemptRunning() = false;
            return;
        }
        const auto& snap = read.Result();
        // Claimed by another device since, or already free: nothing of ours to clear.
        if (!snap.exists() || snap.valueText() != thisDevice) {
            AttemptRunning() = false;
            Finish_Release(id);
            return;
        }
        cloud::Database::DefaultInstance()
            .GetReference(Constants::ACCOUNTS_DATA + "/" + id)
            .UpdateChildrenAsync({{Constants::FB_DEVICE_ID, ""}})
            .ContinueWithOnMainThread([id](const auto& write) {
                AttemptRunning() = false;
                // A failed write keeps the marker, so a later try starts over from the read and
                // sees whether another device has claimed the account since.
                if (write.IsCompletedSuccessfully()) Finish_Release(id);
            });
    });
}

void Device_Release::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Shared because both callbacks below outlive this call. Starting at 0, it lets the first
    // update try at once.
    auto nextTry = std::make_shared<float>(0);
    engine::Engine::Get().AddSystem(
        engine::EnginePhase::EarlyUpdate,
        [nextTry] {
            const float now = engine::Time::unscaledTime();
            if (now < *nextTry) return;
            *nextTry = now + Constants::PING_RATE;
            Retry();
        },
        0,
        [nextTry] {
            *nextTry = 0;
            AttemptRunning() = false;
        });
}

engine::Routine Sign_Out_This_Device(engine::Ref<AlertPanel> alertPanel) {
    if (alertPanel) alertPanel->Loading(true, false);
    const std::string id = Account::GetInstance().accountID;
    auto release = Account::Save_Device_ID("");
    // The release must reach the backend before the sign-out ends the session it runs under.
    float waited = 0;
    while (!release.IsCompleted() && waited < Device_Release::WAIT_SECONDS) {
        co_await engine::NextFrame();
        waited += engine::Time::unscaledDeltaTime();
    }
    // A wait that ran out counts as not released, even if the write lands later: Retry then finds
    // the record free and only finishes up.
    const bool released = release.IsCompletedSuccessfully();
    // A sign-in the backend no longer accepts can release nothing, now or later: no retry is
    // left behind for it.
    const bool signInLost =
        Sign_In_Lost::Marked() || (release.IsCompleted() && Sign_In_Lost::IsLoss(release.Error()));
    // Wipes the settings, and the Sign_In_Lost mark with them, so signInLost has to be worked out
    // first. The stored account id goes too, which is what lets Finish_Release end the kept
    // session later.
    Forget_Account_On_This_Device();
    if (released || id.empty()) {
        cloud::Auth::DefaultInstance().SignOut();
    } else if (signInLost) {
        engine::Debug::LogWarning("sign-out: this device's sign-in to account " + id +
                                  " had ended; the account names it until a device signed in "
                                  "to it releases it");
        cloud::Auth::DefaultInstance().SignOut();
    } else {
        engine::Debug::LogWarning("sign-out: the cloud still names this device for account " + id +
                                  "; retrying until it is cleared");
        // No SignOut on this path: Retry needs the session of this very account to pass its
        // SignedInAccount check.
        Device_Release::Remember(id);
        Device_Release::Install();
    }
    Leave_For_Sign_In();
}

void Forget_Account_On_This_Device() {
    engine::PlayerPrefs::DeleteAll();
    // Goes through each slot up to the limit, used or not, so the wipe does not depend on which
    // profiles are loaded.
    for (int s = 0; s < Constants::MAX_USER_LENGTH_PER_ACCOUNT; ++s)
        Serializer::Delete(Account::LocalFileName(s));
}

// The backend sign-out is not done here: the caller decides whether that session ends now or stays
// for the release.
void Leave_For_Sign_In() {
    if (kits::FB::IsInitialized() && kits::FB::IsLoggedIn()) kits::FB::LogOut();
    if (kits::GoogleSignIn::configured()) kits::GoogleSignIn::DefaultInstance().SignOut();
    Account::ResetInstance();
    engine::SceneManager::LoadScene(Constants::SCENE_AUTH);
}

}  // namespace rubo
