/*
 * Signs a local identity in for Google, Facebook or Apple and hands out a token signed with the
 * cloud folder's key. All three go through Issue, which takes the pending identity, loads the key,
 * remembers the identity and signs. Google and Facebook do this on a worker thread and keep their
 * sign-in state in one KitState behind a mutex. Apple does it on the calling thread, keeps its
 * user ids in a file and holds callbacks back until Update runs. An identity has to be pending
 * before a sign-in starts, or the sign-in ends as cancelled.
 */
#include "platform/kits/identity_kits.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/cloud/app.h"
#include "platform/cloud/backend.h"
#include "platform/cloud/kit_token.h"
#include "platform/engine/application.h"
#include "platform/engine/file.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"

namespace kits {

namespace {

// Guards KitState and the file of remembered identities. It is not recursive, so code that holds
// it must not call TakeIdentity, Key or Remember, which lock it themselves.
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}

struct KitState {
    // Tells "not looked up yet" from "set to nothing"; once it is true, RUBO_IDENTITY is not read
    // again.
    bool pendingLoaded = false;
    std::optional<LocalIdentity> pending;
    std::string folder;
    bool appleSupported = false;
    bool appleSupportLoaded = false;
    bool googleSignedIn = false;
    bool fbInitialized = false;
    std::optional<AccessToken> fbToken;
};

KitState& State() {
    static KitState s;
    return s;
}

// Returns a copy and leaves the identity pending, so repeated sign-ins use the same one until
// SetPendingIdentity changes it. The environment is consulted on the first call only, and not at
// all if an identity was set before.
std::optional<LocalIdentity> TakeIdentity() {
    std::lock_guard lock(Mutex());
    auto& s = State();
    if (!s.pendingLoaded) {
        s.pendingLoaded = true;
        if (const char* env = std::getenv("RUBO_IDENTITY")) s.pending = ParseIdentityOption(env);
    }
    return s.pending;
}

// Looks for the folder in order: the one from SetKitCloudFolder, then the current cloud options,
// then the default. The lock covers only the copy of the folder name, so it is not held while the
// key is loaded or created.
std::string Key() {
    std::string folder;
    {
        std::lock_guard lock(Mutex());
        folder = State().folder;
    }
    if (folder.empty()) folder = cloud::CurrentOptions().folder;
    if (folder.empty()) folder = cloud::DefaultCloudFolder();
    return cloud::LoadOrCreateKitKey(folder);
}

std::string RememberFile() {
    return engine::Application::DataFile("kit_identities.json");
}

// The caller holds the mutex. Parsing runs without exceptions, so a missing or malformed file
// gives a value that is not an array, and with it an empty list.
std::vector<LocalIdentity> ReadRemembered(const std::string& file) {
    std::vector<LocalIdentity> out;
    std::ifstream in(file);
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_array()) return out;
    for (const auto& e : j)
        if (e.is_object()) out.push_back({e.value("email", ""), e.value("name", "")});
    return out;
}

// Moves the identity to the front, matching by e-mail alone, so a new display name replaces the
// old one. With a, b, c stored, signing in b gives b, a, c; an eleventh address pushes out the
// oldest. The lock spans reading and writing, so two sign-ins on different threads cannot lose
// each other's entry.
void Remember(const std::string& file, const LocalIdentity& id) {
    std::lock_guard lock(Mutex());
    auto list = ReadRemembered(file);
    std::erase_if(list, [&](const LocalIdentity& e) { return e.email == id.email; });
    list.insert(list.begin(), id);
    if (list.size() > 10) list.resize(10);
    nlohmann::json j = nlohmann::json::array();
    for (const auto& e : list) j.push_back({{"email", e.email}, {"name", e.displayName}});
    std::string error;
    if (!engine::File::WriteAllText(file, j.dump(), &error))
        engine::Debug::LogError("cannot remember the identity: " + error);
}

// Issues a signed token for the chosen identity under `provider` and remembers the identity
// in `rememberFile` for the next pick.
std::optional<std::pair<cloud::KitIdentity, std::string>> Issue(const std::string& provider,
                                                                const std::string& rememberFile) {
    auto chosen = TakeIdentity();
    if (!chosen) return std::nullopt;
    std::string key = Key();
    if (key.empty()) return std::nullopt;
    // Comes after the key check, so an identity that cannot be given a token does not enter the
    // list.
    Remember(rememberFile, *chosen);
    cloud::KitIdentity id{provider, chosen->email, chosen->displayName,
                          cloud::KitSubject(key, provider, chosen->email)};
    return std::make_pair(id, cloud::SignKitToken(key, id));
}

std::string AppleIdsFile() {
    return engine::Application::DataFile("apple_ids");
}

// The file holds one id per line; a missing file gives an empty set.
std::set<std::string> LoadAppleIds() {
    std::set<std::string> ids;
    std::ifstream in(AppleIdsFile());
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) ids.insert(line);
    return ids;
}

// Rewrites the whole file, so callers load the set, change it and pass all of it back.
void SaveAppleIds(const std::set<std::string>& ids) {
    std::string text, error;
    for (const auto& id : ids) text += id + "\n";
    if (!engine::File::WriteAllText(AppleIdsFile(), text, &error))
        engine::Debug::LogError("cannot keep the Apple user ids: " + error);
}

}  // namespace

std::optional<LocalIdentity> ParseIdentityOption(const std::string& text) {
    size_t colon = text.find(':');
    LocalIdentity id{text.substr(0, colon),
                     colon == std::string::npos ? "" : text.substr(colon + 1)};
    if (id.email.empty()) return std::nullopt;
    return id;
}

void SetPendingIdentity(std::optional<LocalIdentity> identity) {
    std::lock_guard lock(Mutex());
    // Marked as loaded even when the identity is empty, so that clearing it is not undone by
    // RUBO_IDENTITY on the next lookup.
    State().pendingLoaded = true;
    State().pending = std::move(identity);
}

std::optional<LocalIdentity> PendingIdentity() {
    return TakeIdentity();
}

std::vector<LocalIdentity> RememberedIdentities() {
    std::lock_guard lock(Mutex());
    return ReadRemembered(RememberFile());
}

void SetKitCloudFolder(std::string folder) {
    std::lock_guard lock(Mutex());
    State().folder = std::move(folder);
}

// --- Google ---

GoogleSignInConfiguration GoogleSignIn::Configuration;

GoogleSignIn& GoogleSignIn::DefaultInstance() {
    static GoogleSignIn g;
    return g;
}

bool GoogleSignIn::configured() {
    return !Configuration.webClientId.empty();
}

cloud::Task<GoogleSignInUser> GoogleSignIn::SignIn() {
    cloud::Task<GoogleSignInUser> task;
    // The configuration and the file path are read here, on the caller's thread, so the worker
    // uses the values from the moment of the call and does not touch the static Configuration.
    bool wantToken = Configuration.requestIdToken;
    std::string remember = RememberFile();
    cloud::workers::Run([task, wantToken, remember]() mutable {
        auto issued = Issue(cloud::kProviderGoogle, remember);
        if (!issued) {
            task.Cancel("no identity was chosen");
            return;
        }
        const auto& [id, token] = *issued;
        {
            std::lock_guard lock(Mutex());
            // Set before the task completes, so whoever reacts to the result already finds
            // signedIn() true. The lock is released first because signedIn() takes it too.
            State().googleSignedIn = true;
        }
        task.Complete(GoogleSignInUser{id.subject, id.email, id.displayName,
                                       wantToken ? token : std::string()});
    });
    return task;
}

void GoogleSignIn::SignOut() {
    std::lock_guard lock(Mutex());
    State().googleSignedIn = false;
}

void GoogleSignIn::Disconnect() {
    SignOut();
}

bool GoogleSignIn::signedIn() const {
    std::lock_guard lock(Mutex());
    return State().googleSignedIn;
}

// --- Facebook ---

void FB::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    (void)onHideUnity;  // no kit screen ever covers the app here
    {
        std::lock_guard lock(Mutex());
        State().fbInitialized = true;
    }
    // Posted to the main thread's queue, not called here, after the flag is set and the lock
    // released, so the callback can call IsInitialized().
    if (onInitComplete) engine::MainThreadQueue::Post(std::move(onInitComplete));
}

bool FB::IsInitialized() {
    std::lock_guard lock(Mutex());
    return State().fbInitialized;
}

void FB::ActivateApp() {
    engine::Debug::Log("Facebook: app activated");
}

void FB::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> callback) {
    std::string remember = RememberFile();
    cloud::workers::Run([permissions, callback, remember] {
        LoginResult result;
        auto issued = Issue(cloud::kProviderFacebook, remember);
        if (!issued) {
            result.cancelled = true;
        } else {
            // The requested permissions are copied into the token unchanged, so every one counts
            // as granted.
            AccessToken token{issued->second, issued->first.subject, permissions};
            std::lock_guard lock(Mutex());
            State().fbToken = token;
            result.accessToken = token;
        }
        // The lock ended with the block above. The result is captured by value because this
        // worker's local variable is gone by the time the main thread runs the callback.
        if (callback) engine::MainThreadQueue::Post([callback, result] { callback(result); });
    });
}

bool FB::IsLoggedIn() {
    std::lock_guard lock(Mutex());
    return State().fbToken.has_value();
}

std::optional<AccessToken> FB::CurrentAccessToken() {
    std::lock_guard lock(Mutex());
    return State().fbToken;
}

void FB::LogOut() {
    std::lock_guard lock(Mutex());
    State().fbToken.reset();
}

// Clears the Facebook and Google sign-in state only; the pending identity, the key folder and the
// Apple setting stay.
void FB::Reset() {
    std::lock_guard lock(Mutex());
    State().fbToken.reset();
    State().fbInitialized = false;
    State().googleSignedIn = false;
}

// --- Apple ---

void SetApplePlatformSupported(bool supported) {
    std::lock_guard lock(Mutex());
    State().appleSupportLoaded = true;
    State().appleSupported = supported;
}

// Reads RUBO_APPLE_SIGNIN once and keeps the answer; only the exact value "1" turns it on. A value
// from SetApplePlatformSupported takes precedence if it comes first and replaces the kept one if
// it comes later.
bool AppleAuthManager::IsCurrentPlatformSupported() {
    std::lock_guard lock(Mutex());
    auto& s = State();
    if (!s.appleSupportLoaded) {
        s.appleSupportLoaded = true;
        const char* env = std::getenv("RUBO_APPLE_SIGNIN");
        s.appleSupported = env && std::string(env) == "1";
    }
    return s.appleSupported;
}

AppleAuthManager::AppleAuthManager() = default;

void AppleAuthManager::SetCredentialsRevokedCallback(std::function<void(const std::string&)> cb) {
    revoked_ = std::move(cb);
}

// The state is looked up now but delivered by the next Update, so a change in between does not
// show in the answer. An id missing from the file, including one erased by RevokeCredential, is
// reported as NotFound.
void AppleAuthManager::GetCredentialState(const std::string& userId,
                                          std::function<void(CredentialState)> success,
                                          std::function<void(const AppleError&)> error) {
    (void)error;
    CredentialState state =
        LoadAppleIds().count(userId) ? CredentialState::Authorized : CredentialState::NotFound;
    pending_.push_back([success, state] {
        if (success) success(state);
    });
}

void AppleAuthManager::LoginWithAppleId(const AppleLoginOptions& options,
                                        std::function<void(const AppleCredential&)> success,
                                        std::function<void(const AppleError&)> error) {
    auto issued = Issue(cloud::kProviderApple, RememberFile());
    if (!issued) {
        pending_.push_back([error] {
            if (error) error(AppleError{1001, "The user canceled the authorization"});
        });
        return;
    }
    const auto& [id, token] = *issued;
    auto ids = LoadAppleIds();
    ids.insert(id.subject);
    // Saved before the success callback is queued, so a GetCredentialState call from that callback
    // finds the id authorized.
    SaveAppleIds(ids);
    AppleCredential c;
    c.user = id.subject;
    c.identityToken.assign(token.begin(), token.end());
    if (options.includeEmail) c.email = id.email;
    if (options.includeFullName) c.fullName = id.displayName;
    pending_.push_back([success, c] {
        if (success) success(c);
    });
}

void AppleAuthManager::Update() {
    // The queue is moved to a local first because a callback may queue further ones. Those land in
    // pending_ without disturbing this loop and run at the next Update.
    auto run = std::move(pending_);
    pending_.clear();
    for (auto& fn : run) fn();
}

void AppleAuthManager::RevokeCredential(const std::string& userId) {
    auto ids = LoadAppleIds();
    ids.erase(userId);
    SaveAppleIds(ids);
    if (revoked_) {
        // The queued call holds its own copy, so replacing the callback before Update does not
        // affect this notice.
        auto cb = revoked_;
        pending_.push_back([cb, userId] { cb("Credentials revoked for " + userId); });
    }
}

}  // namespace kits
