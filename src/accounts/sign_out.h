// Signing this device out of the account: the cloud record stops naming this device, the
// local store and account files go, the backend and the identity kits sign out, and the
// sign-in scene opens. Used by the settings' sign-out and the device check's disconnect.
//
// A release that cannot reach the cloud (offline) is not dropped: the device keeps the
// backend sign-in for that one purpose and retries every few seconds until the record no
// longer names it, then signs the backend out (unless someone signed in meanwhile). A retry
// that finds the session gone waits for the next sign-in of that account on this device.
#pragma once

#include <string>

#include "platform/engine/coroutine.h"
#include "platform/engine/object.h"

namespace rubo {

class AlertPanel;

// The whole sign-out, in order. Start it on a behaviour of the scene being left.
engine::Routine Sign_Out_This_Device(engine::Ref<AlertPanel> alertPanel);

// The local store and the profiles' files of the account go from this device.
void Forget_Account_On_This_Device();
// The identity kits sign out, the account in memory is reset and the sign-in scene opens.
void Leave_For_Sign_In();

struct Device_Release {
    // The data-directory file that names the account whose release is pending.
    static inline const std::string FILE_NAME = "device_release";
    // How long the sign-out waits for the release before leaving it to the retries.
    static inline const float WAIT_SECONDS = 5.0f;

    // Registers the retries with the engine (once per process).
    static void Install();
    static void Remember(const std::string& accountID);
    // The account whose release is pending, or empty.
    static std::string Pending();
    // One attempt now when a release is pending (the retries call it every PING_RATE
    // seconds); does nothing while an attempt is under way.
    static void Retry();
};

}  // namespace rubo
