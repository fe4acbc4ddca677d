// The seam between the client classes (Auth, Database, Storage, Analytics) and a backend.
// Every call is synchronous and made from a worker thread; the client classes turn the
// outcomes into Tasks. The embedded backend implements it over one cloud folder; a networked
// backend would implement the same calls over the wire.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/cloud/task.h"

namespace cloud {

using Json = nlohmann::json;

// Provider ids of credentials.
inline constexpr const char* kProviderPassword = "password";
inline constexpr const char* kProviderGoogle = "google.com";
inline constexpr const char* kProviderFacebook = "facebook.com";
inline constexpr const char* kProviderApple = "apple.com";
inline constexpr const char* kProviderPhone = "phone";

struct Credential {
    std::string provider;
    std::string idToken;
    std::string accessToken;
    std::string rawNonce;
    std::string verificationId;
    std::string smsCode;
    bool valid() const { return !provider.empty(); }
};

struct UserInfo {
    std::string userId;
    std::string email;
    std::string displayName;
    std::string phoneNumber;
    std::string providerId;
    // The e-mail was proven: by the identity kit, or by a code sent to it (password accounts).
    bool emailVerified = false;
    // The account id whose records this sign-in reads and writes, as the backend decided it
    // (an id stored by an earlier version stays that record's id).
    std::string accountId = {};
};

struct SignInOutcome {
    UserInfo user;
    std::string sessionToken;
    bool isNewUser = false;
};

// A readable stored object.
class ObjectReader {
public:
    virtual ~ObjectReader() = default;
    virtual uint64_t size() const = 0;
    // Reads up to `n` bytes; 0 at the end.
    virtual size_t Read(char* buffer, size_t n) = 0;
    // Copies up to `n` bytes straight into the file `fd` at its offset: the count (0 at the
    // end or on an error), or nothing when this reader cannot copy that way.
    virtual std::optional<size_t> CopyTo(int fd, size_t n) {
        (void)fd;
        (void)n;
        return std::nullopt;
    }
    // Reads up to `n` bytes from `offset` without moving the reading position (ranges of a
    // download served over the network): the count, or nothing when this reader cannot.
    virtual std::optional<size_t> ReadAt(uint64_t offset, char* buffer, size_t n) {
        (void)offset;
        (void)buffer;
        (void)n;
        return std::nullopt;
    }
};

using EventParameter = std::pair<std::string, std::variant<std::string, int64_t>>;

class Backend {
public:
    virtual ~Backend() = default;

    virtual std::string StorageBucket() = 0;

    virtual Outcome<SignInOutcome> CreateUser(const std::string& email,
                                              const std::string& password) = 0;
    virtual Outcome<SignInOutcome> SignInWithPassword(const std::string& email,
                                                      const std::string& password) = 0;
    virtual Outcome<SignInOutcome> SignInWithCredential(const Credential& credential) = 0;
    virtual Outcome<UserInfo> ResumeSession(const std::string& sessionToken) = 0;
    virtual void EndSession(const std::string& sessionToken) = 0;
    // Sends a code to the number; returns the verification id. The code's lifetime is the
    // backend's; `timeoutMs` is only the client's automatic-retrieval wait.
    virtual Outcome<std::string> StartPhoneVerification(const std::string& phoneNumber,
                                                        int timeoutMs) = 0;
    // Sends a code to the signed-in user's e-mail; returns the verification id.
    virtual Outcome<std::string> StartEmailVerification(const std::string& session) = 0;
    // Proves the signed-in user's e-mail with the code sent to it.
    virtual Outcome<UserInfo> ConfirmEmail(const std::string& session,
                                           const std::string& verificationId,
                                           const std::string& code) = 0;

    // Values are JSON trees; a missing node reads as null.
    virtual Outcome<Json> Read(const std::string& session, const std::string& path) = 0;
    virtual Outcome<Done> Set(const std::string& session, const std::string& path,
                              const Json& value) = 0;
    virtual Outcome<Done> Update(const std::string& session, const std::string& path,
                                 const Json& children) = 0;

    virtual Outcome<std::shared_ptr<ObjectReader>> OpenObject(const std::string& session,
                                                              const std::string& bucket,
                                                              const std::string& path) = 0;

    virtual Outcome<Done> LogEvent(const std::string& session, const std::string& name,
                                   const std::vector<EventParameter>& parameters) = 0;

    // Removes the signed-in user and everything of its account in one step: the account's
    // record and state, its feedback, its analytics events, its codes and every session of the
    // user. All or nothing: on a failure nothing is removed.
    virtual Outcome<Done> DeleteAccount(const std::string& session) = 0;
};

}  // namespace cloud

// Declares every call of Backend in a class that implements them all (the embedded backend,
// the HTTP backend): one list, so the backends cannot drift from the interface or each other.
#define RUBO_CLOUD_BACKEND_CALLS                                                                  \
    std::string StorageBucket() override;                                                         \
    Outcome<SignInOutcome> CreateUser(const std::string& email, const std::string& password)      \
        override;                                                                                 \
    Outcome<SignInOutcome> SignInWithPassword(const std::string& email,                           \
                                              const std::string& password) override;              \
    Outcome<SignInOutcome> SignInWithCredential(const Credential& credential) override;           \
    Outcome<UserInfo> ResumeSession(const std::string& sessionToken) override;                    \
    void EndSession(const std::string& sessionToken) override;                                    \
    Outcome<std::string> StartPhoneVerification(const std::string& phoneNumber, int timeoutMs)    \
        override;                                                                                 \
    Outcome<std::string> StartEmailVerification(const std::string& session) override;             \
    Outcome<UserInfo> ConfirmEmail(const std::string& session, const std::string& verificationId, \
                                   const std::string& code) override;                             \
    Outcome<Json> Read(const std::string& session, const std::string& path) override;             \
    Outcome<Done> Set(const std::string& session, const std::string& path, const Json& value)     \
        override;                                                                                 \
    Outcome<Done> Update(const std::string& session, const std::string& path,                     \
                         const Json& children) override;                                          \
    Outcome<std::shared_ptr<ObjectReader>> OpenObject(                                            \
        const std::string& session, const std::string& bucket, const std::string& path) override; \
    Outcome<Done> LogEvent(const std::string& session, const std::string& name,                   \
                           const std::vector<EventParameter>& parameters) override;               \
    Outcome<Done> DeleteAccount(const std::string& session) override;
