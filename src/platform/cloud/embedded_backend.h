// The embedded backend: the whole cloud in one folder.
//
//   <folder>/cloud.db    SQLite (WAL): users, sessions, the JSON tree, analytics events
//   <folder>/storage/    stored objects, gs://<bucket>/<path> at storage/<bucket>/<path>
//   <folder>/kit.key     secret key that signs the embedded identity kits' tokens
//   <folder>/outbox.txt  the phone codes "sent" (there is no text-message gateway)
//
// Several processes may open one folder at once; every write is one transaction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/cloud/backend.h"

struct sqlite3;

namespace cloud {

struct EmbeddedSettings {
    std::string folder;
    // Password hashing cost (argon2id). 0: libsodium's interactive limits.
    unsigned long long pwhashOpsLimit = 0;
    size_t pwhashMemLimit = 0;
    // Milliseconds since the epoch; the system clock when empty (tests move time by hand).
    std::function<int64_t()> clock;
    int maxCodeAttempts = 3;
};

struct OutboxEntry {
    std::string time;
    std::string phoneNumber;
    std::string code;
};

struct StoredEvent {
    std::string userId;
    std::string name;
    Json parameters;
};

inline constexpr const char* kDefaultBucket = "rubo-content";

class EmbeddedBackend : public Backend {
public:
    // Opens (creating when needed) the cloud folder. Null on failure, with `error` set.
    static std::shared_ptr<EmbeddedBackend> Open(EmbeddedSettings settings,
                                                 std::string* error = nullptr);
    ~EmbeddedBackend() override;

    std::string StorageBucket() override;
    Outcome<SignInOutcome> CreateUser(const std::string& email,
                                      const std::string& password) override;
    Outcome<SignInOutcome> SignInWithPassword(const std::string& email,
                                              const std::string& password) override;
    Outcome<SignInOutcome> SignInWithCredential(const Credential& credential) override;
    Outcome<UserInfo> ResumeSession(const std::string& sessionToken) override;
    void EndSession(const std::string& sessionToken) override;
    Outcome<std::string> StartPhoneVerification(const std::string& phoneNumber,
                                                int timeoutMs) override;
    Outcome<Json> Read(const std::string& session, const std::string& path) override;
    Outcome<Done> Set(const std::string& session, const std::string& path,
                      const Json& value) override;
    Outcome<Done> Update(const std::string& session, const std::string& path,
                         const Json& children) override;
    Outcome<std::shared_ptr<ObjectReader>> OpenObject(const std::string& session,
                                                      const std::string& bucket,
                                                      const std::string& path) override;
    Outcome<Done> LogEvent(const std::string& session, const std::string& name,
                           const std::vector<EventParameter>& parameters) override;

    // Operator operations (no access rules).
    Outcome<Done> AdminSet(const std::string& path, const Json& value);
    Outcome<Json> AdminRead(const std::string& path);
    Outcome<Done> SetStorageBucket(const std::string& bucket);
    Outcome<Done> PutObject(const std::string& bucket, const std::string& path,
                            const std::string& localFile);
    Outcome<Done> BanAccount(const std::string& accountId);
    std::vector<OutboxEntry> Outbox();
    std::vector<StoredEvent> Events();
    const std::string& folder() const { return settings_.folder; }
    const std::string& kitKey() const { return kitKey_; }
    std::string StoragePath(const std::string& bucket, const std::string& path) const;

private:
    explicit EmbeddedBackend(EmbeddedSettings settings);
    bool Init(std::string* error);
    int64_t Now() const;

    struct Caller {
        std::string userId;
        std::string account;  // empty when not signed in
    };
    Outcome<Caller> ResolveCaller(const std::string& session);
    Outcome<SignInOutcome> SignInIdentity(const std::string& provider, const std::string& identity,
                                          const std::string& email, const std::string& phone,
                                          const std::string& displayName);
    Outcome<SignInOutcome> StartSession(const UserInfo& user, bool isNew);
    Outcome<SignInOutcome> SignInWithPhoneCode(const Credential& credential);
    // Writes `value` at each path (null deletes) in one transaction, after the rules.
    Outcome<Done> WriteAll(const Caller* caller,
                           const std::vector<std::pair<std::vector<std::string>, Json>>& writes);

    EmbeddedSettings settings_;
    std::string kitKey_;
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::unordered_map<std::string, Caller> sessions_;  // cache by token hash
};

}  // namespace cloud
