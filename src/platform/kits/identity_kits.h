// The sign-in kits of Google, Facebook and Apple.
//
// Their identity servers cannot be reached, so each kit signs in a local identity (e-mail and
// display name): the one the desktop app lets the user pick or type (SetPendingIdentity), or
// the one given to tests and scripts with RUBO_IDENTITY / --identity "email:name". The kit
// signs what it issues with the cloud folder's key; the backend accepts nothing else.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/task.h"

namespace kits {

struct LocalIdentity {
    std::string email;
    std::string displayName;
};

// "email:name" (the name may be empty or missing). Nothing when there is no e-mail.
std::optional<LocalIdentity> ParseIdentityOption(const std::string& text);
// The identity the next kit sign-in returns; initially RUBO_IDENTITY when set.
void SetPendingIdentity(std::optional<LocalIdentity> identity);
std::optional<LocalIdentity> PendingIdentity();
// Identities the kits signed in on this device, latest first (for the identity picker).
std::vector<LocalIdentity> RememberedIdentities();
// The cloud folder whose key signs the kits' tokens (default: the default cloud app's).
void SetKitCloudFolder(std::string folder);

// Error codes of kit failures.
enum KitErrorCode : int { kKitCanceled = 12501, kKitError = 8, kKitNotConfigured = 10 };

// --- Google ---
struct GoogleSignInConfiguration {
    std::string webClientId;
    bool requestEmail = false;
    bool requestIdToken = false;
    bool useGameSignIn = false;
};

struct GoogleSignInUser {
    std::string userId;
    std::string email;
    std::string displayName;
    std::string idToken;
};

class GoogleSignIn {
public:
    static GoogleSignIn& DefaultInstance();
    static GoogleSignInConfiguration Configuration;
    static bool configured();
    // Completes on a worker thread; canceled (code kKitCanceled) when no identity was chosen.
    cloud::Task<GoogleSignInUser> SignIn();
    void SignOut();
    void Disconnect();
    bool signedIn() const;
};

// --- Facebook ---
struct AccessToken {
    std::string tokenString;
    std::string userId;
    std::vector<std::string> permissions;
};

struct LoginResult {
    bool cancelled = false;
    std::string error;
    std::optional<AccessToken> accessToken;
};

// Callbacks run on the main thread, as the real kit delivers them.
class FB {
public:
    static void Init(std::function<void()> onInitComplete,
                     std::function<void(bool isGameShown)> onHideUnity = nullptr);
    static bool IsInitialized();
    static void ActivateApp();
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const LoginResult&)> callback);
    static bool IsLoggedIn();
    static std::optional<AccessToken> CurrentAccessToken();
    static void LogOut();
    static void Reset();  // forgets initialisation and log-in (engine reset)
};

// --- Apple ---
enum class CredentialState { Revoked, Authorized, NotFound, Transferred };

struct AppleError {
    int code = 0;
    std::string message;
};

struct AppleCredential {
    std::string user;
    std::vector<uint8_t> identityToken;
    std::string email;
    std::string fullName;
};

struct AppleLoginOptions {
    bool includeEmail = true;
    bool includeFullName = true;
    std::string nonce;
    std::string state;
};

// Whether this platform offers Apple sign-in (a setting; RUBO_APPLE_SIGNIN=1 turns it on).
void SetApplePlatformSupported(bool supported);

// Callbacks are queued and delivered by Update(), which the owner calls every frame.
class AppleAuthManager {
public:
    static bool IsCurrentPlatformSupported();
    AppleAuthManager();
    void SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback);
    void GetCredentialState(const std::string& userId, std::function<void(CredentialState)> success,
                            std::function<void(const AppleError&)> error);
    void LoginWithAppleId(const AppleLoginOptions& options,
                          std::function<void(const AppleCredential&)> success,
                          std::function<void(const AppleError&)> error);
    void Update();
    // The user withdrew the app's access to the Apple id (operator and tests).
    void RevokeCredential(const std::string& userId);

private:
    std::function<void(const std::string&)> revoked_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace kits
