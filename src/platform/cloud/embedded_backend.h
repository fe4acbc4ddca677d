// The embedded backend: the whole cloud in one folder.
//
//   <folder>/cloud.db    SQLite (WAL): users, sessions, the JSON tree, analytics events
//   <folder>/storage/    stored objects, gs://<bucket>/<path> at storage/<bucket>/<path>
//   <folder>/kit.key     secret key that signs the embedded identity kits' tokens
//   <folder>/outbox.txt  the phone and e-mail codes "sent" (there is no gateway); the
//                        oldest lines are dropped when it grows past a bound
//
// Several processes may open one folder at once; every write is one transaction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/cloud/attempt_limits.h"
#include "platform/cloud/backend.h"
#include "platform/cloud/sql.h"

namespace cloud {

struct EmbeddedSettings {
    std::string folder;
    // A postgresql:// address puts the users, sessions, tree, counters, codes and events in
    // that database instead of <folder>/cloud.db (the networked service: several processes
    // on one database). The kit key and the outbox then live in the database too.
    std::string database;
    // Where the stored objects live (<folder>/storage when empty).
    std::string storageFolder;
    // Password hashing cost (argon2id). 0: libsodium's interactive limits.
    unsigned long long pwhashOpsLimit = 0;
    size_t pwhashMemLimit = 0;
    // Milliseconds since the epoch; the system clock when empty (tests move time by hand).
    std::function<int64_t()> clock;
    int maxCodeAttempts = 3;
    // How long a phone or e-mail code stays valid, whatever the client asks for.
    int64_t codeLifetimeMs = 60000;
    // How long a sign-in lasts; every call checks it against the database.
    int64_t sessionLifetimeMs = 30LL * 24 * 3600 * 1000;
    // Where the calls come from, for the per-device/address limits. The embedded backend has
    // no network peers: every process of one machine is one address unless told otherwise.
    std::string origin = "local";
    AttemptLimits limits;
    // Bounds of one write (path and value bytes of its leaves) and of each area of one
    // account (its "AccountsData" record; its feedback messages).
    size_t maxWriteBytes = 256 * 1024;
    size_t maxAccountBytes = 1024 * 1024;
    // The outbox keeps about this many bytes of its newest lines.
    size_t maxOutboxBytes = 64 * 1024;
};

struct OutboxEntry {
    std::string time;
    std::string phoneNumber;  // the number, or the e-mail address of an e-mail code
    std::string code;
};

struct StoredEvent {
    std::string userId;
    std::string name;
    Json parameters;
};

inline constexpr const char* kDefaultBucket = "rubo-content";

// Copies `localFile` to the object gs://<bucket>/<path> of a storage folder (atomically:
// readers see the old object or the new one).
Outcome<Done> PutObjectFile(const std::string& storageFolder, const std::string& bucket,
                            const std::string& path, const std::string& localFile);

class EmbeddedBackend : public Backend {
public:
    // Opens (creating when needed) the cloud folder. Null on failure, with `error` set.
    static std::shared_ptr<EmbeddedBackend> Open(EmbeddedSettings settings,
                                                 std::string* error = nullptr);
    ~EmbeddedBackend() override;

    RUBO_CLOUD_BACKEND_CALLS

    // The address the calls of this thread come from, for the per-address limits, while
    // the returned guard lives (the service sets each request's peer address).
    class OriginScope {
    public:
        explicit OriginScope(std::string origin);
        ~OriginScope();
        OriginScope(const OriginScope&) = delete;
        OriginScope& operator=(const OriginScope&) = delete;

    private:
        std::string previous_;
    };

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
    const std::string& Origin() const;
    bool InitDatabase(std::string* error);
    std::string LoadOrCreateDatabaseKitKey();

    struct Caller {
        std::string userId;
        std::string account;  // empty when not signed in
        bool proven = false;  // the identity behind the account id was proven
    };
    using Writes = std::vector<std::pair<std::vector<std::string>, Json>>;

    // The caller of a session token, checked against the sessions table (expiry included).
    // Must run inside a transaction.
    Outcome<Caller> ResolveCaller(const std::string& session, UserInfo* user = nullptr);
    // Whether the account id belongs to a user other than the caller.
    bool OwnedByOther(const std::string& account, const Caller& caller);
    std::string RefuseCollision(const UserInfo& user);
    Outcome<SignInOutcome> SignInIdentity(const std::string& provider, const std::string& identity,
                                          const std::string& email, const std::string& phone,
                                          const std::string& displayName);
    Outcome<SignInOutcome> StartSession(UserInfo user, bool isNew);
    // Checks a password against its hash; an empty hash (no such user) takes as long.
    bool VerifyPassword(const std::string& hash, const std::string& password);
    unsigned long long PwhashOps() const;
    size_t PwhashMem() const;
    Outcome<SignInOutcome> SignInWithPhoneCode(const Credential& credential);
    // Stores a new code for `recipient` and writes it to the outbox; the verification id.
    Outcome<std::string> SendCode(const std::string& recipient, const std::string& uid);
    // Checks a code; the recipient on success. Counts wrong codes against `limitKey`.
    Outcome<std::string> CheckCode(const std::string& verificationId, const std::string& code,
                                   const std::string& expectedUid);
    bool AppendToOutbox(const std::string& recipient, const std::string& code);
    // Writes `value` at each path (null deletes) in one transaction, after the rules.
    Outcome<Done> WriteAll(const std::string* session, const Writes& writes);
    std::string CheckAccountBounds(const std::string& account, bool feedback);

    EmbeddedSettings settings_;
    std::string kitKey_;
    Connection db_;
    std::mutex mutex_;
    std::once_flag decoyOnce_;
    std::string decoyHash_;
};

}  // namespace cloud
