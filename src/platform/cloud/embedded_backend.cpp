#include "platform/cloud/embedded_backend.h"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/cloud/json_tree.h"
#include "platform/cloud/kit_token.h"
#include "platform/cloud/rules.h"
#include "platform/engine/file.h"
#include "platform/engine/log.h"

namespace cloud {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users(
  uid TEXT PRIMARY KEY, identity TEXT NOT NULL UNIQUE COLLATE NOCASE, email TEXT, phone TEXT,
  display_name TEXT, provider TEXT, password_hash TEXT, created INTEGER);
CREATE TABLE IF NOT EXISTS sessions(token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL,
  created INTEGER);
CREATE TABLE IF NOT EXISTS nodes(path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS owners(account TEXT PRIMARY KEY, uid TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS verifications(id TEXT PRIMARY KEY, phone TEXT NOT NULL,
  code_hash TEXT NOT NULL, expires INTEGER NOT NULL, attempts_left INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, time INTEGER, uid TEXT, name TEXT,
  params TEXT);
)sql";

// A prepared statement, finalised on scope exit.
class Stmt {
public:
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Stmt() { sqlite3_finalize(stmt_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    Stmt& Bind(int i, const std::string& s) {
        sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& Bind(int i, int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    // True while a row is available.
    bool Row() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    bool Run() {
        if (!stmt_) return false;
        int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    std::string Text(int col) {
        auto p = sqlite3_column_text(stmt_, col);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<size_t>(sqlite3_column_bytes(stmt_, col)))
                 : std::string();
    }
    int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc == SQLITE_OK;
}

// BEGIN IMMEDIATE ... COMMIT, rolled back unless committed.
class WriteTransaction {
public:
    explicit WriteTransaction(sqlite3* db) : db_(db) { ok_ = Exec(db, "BEGIN IMMEDIATE"); }
    ~WriteTransaction() {
        if (ok_ && !done_) Exec(db_, "ROLLBACK");
    }
    bool ok() const { return ok_; }
    bool Commit() {
        done_ = true;
        if (Exec(db_, "COMMIT")) return true;
        Exec(db_, "ROLLBACK");
        return false;
    }

private:
    sqlite3* db_;
    bool ok_ = false;
    bool done_ = false;
};

std::string Hex(const unsigned char* data, size_t n) {
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, n);
    out.pop_back();
    return out;
}

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    randombytes_buf(buf.data(), buf.size());
    return Hex(buf.data(), buf.size());
}

std::string Digest(const std::string& text) {
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    return Hex(out, sizeof out);
}

// Range of the rows at or below a node: path = p, or p/ <= path < p0 ('0' follows '/').
std::vector<LeafRow> SelectSubtree(sqlite3* db, const std::string& base) {
    std::vector<LeafRow> rows;
    if (base.empty()) {
        Stmt st(db, "SELECT path, value FROM nodes");
        while (st.Row()) rows.push_back({st.Text(0), st.Text(1)});
        return rows;
    }
    Stmt st(db, "SELECT path, value FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3)");
    st.Bind(1, base).Bind(2, base + "/").Bind(3, base + "0");
    while (st.Row()) rows.push_back({st.Text(0), st.Text(1)});
    return rows;
}

bool SubtreeExists(sqlite3* db, const std::string& base) {
    Stmt st(db, "SELECT 1 FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3) LIMIT 1");
    st.Bind(1, base).Bind(2, base + "/").Bind(3, base + "0");
    return st.Row();
}

bool ReplaceSubtree(sqlite3* db, const std::vector<std::string>& segs, const Json& value) {
    std::string base = JoinPath(segs);
    std::vector<LeafRow> leaves;
    if (!FlattenJson(base, value, leaves)) return false;
    if (base.empty()) {
        if (!Exec(db, "DELETE FROM nodes")) return false;
    } else {
        Stmt del(db, "DELETE FROM nodes WHERE path = ?1 OR (path >= ?2 AND path < ?3)");
        if (!del.Bind(1, base).Bind(2, base + "/").Bind(3, base + "0").Run()) return false;
        // A value written below a leaf replaces that leaf.
        Stmt up(db, "DELETE FROM nodes WHERE path = ?1");
        std::string prefix;
        for (size_t i = 0; i + 1 < segs.size(); ++i) {
            prefix += (i ? "/" : "") + segs[i];
            if (!up.Bind(1, prefix).Run()) return false;
        }
    }
    Stmt ins(db, "INSERT INTO nodes(path, value) VALUES(?1, ?2)");
    for (const auto& leaf : leaves)
        if (!ins.Bind(1, leaf.path).Bind(2, leaf.value).Run()) return false;
    return true;
}

UserInfo ReadUser(Stmt& st) {
    // Columns: uid, email, display_name, phone, provider
    return UserInfo{st.Text(0), st.Text(1), st.Text(2), st.Text(3), st.Text(4)};
}

// The identity the sign-in flows hand to the account controller: the e-mail when it is one,
// else the phone number, else the backend user id.
std::string AccountOf(const UserInfo& u) {
    if (u.email.find('@') != std::string::npos) return AccountIdFromIdentity(u.email);
    if (!u.phoneNumber.empty()) return AccountIdFromIdentity(u.phoneNumber);
    return u.userId;
}

// Object names may hold dots; only empty, "." and ".." segments and control bytes are refused.
bool ValidObjectPath(const std::string& path, std::string* normalized) {
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string seg = path.substr(start, end - start);
        if (!seg.empty()) {
            if (seg == "." || seg == "..") return false;
            for (unsigned char c : seg)
                if (c < 0x20 || c == 0x7f || c == '\\') return false;
            out += (out.empty() ? "" : "/") + seg;
        }
        start = end + 1;
    }
    *normalized = out;
    return !out.empty();
}

bool ValidBucket(const std::string& bucket) {
    std::string n;
    return ValidObjectPath(bucket, &n) && n == bucket && bucket.find('/') == std::string::npos;
}

class FileReader : public ObjectReader {
public:
    FileReader(const std::string& path, uint64_t size) : in_(path, std::ios::binary), size_(size) {}
    uint64_t size() const override { return size_; }
    size_t Read(char* buffer, size_t n) override {
        in_.read(buffer, static_cast<std::streamsize>(n));
        return static_cast<size_t>(in_.gcount());
    }
    bool ok() const { return in_.is_open(); }

private:
    std::ifstream in_;
    uint64_t size_;
};

template <typename T>
Outcome<T> Denied(const std::string& why) {
    return Outcome<T>::Fail(kErrorPermissionDenied, "permission denied: " + why);
}

}  // namespace

EmbeddedBackend::EmbeddedBackend(EmbeddedSettings settings) : settings_(std::move(settings)) {}

EmbeddedBackend::~EmbeddedBackend() {
    if (db_) sqlite3_close_v2(db_);
}

std::shared_ptr<EmbeddedBackend> EmbeddedBackend::Open(EmbeddedSettings settings,
                                                       std::string* error) {
    std::shared_ptr<EmbeddedBackend> b(new EmbeddedBackend(std::move(settings)));
    if (!b->Init(error)) return nullptr;
    return b;
}

bool EmbeddedBackend::Init(std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (sodium_init() < 0) return fail("libsodium failed to start");
    if (settings_.folder.empty()) return fail("no cloud folder");
    std::error_code ec;
    fs::create_directories(fs::path(settings_.folder) / "storage", ec);
    if (ec) return fail("cannot create " + settings_.folder + ": " + ec.message());
    kitKey_ = LoadOrCreateKitKey(settings_.folder);
    if (kitKey_.empty()) return fail("cannot read the kit key of " + settings_.folder);
    std::string dbPath = (fs::path(settings_.folder) / "cloud.db").string();
    if (sqlite3_open_v2(dbPath.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        return fail("cannot open " + dbPath);
    ::chmod(dbPath.c_str(), 0600);  // password hashes and sessions: owner only
    sqlite3_busy_timeout(db_, 15000);
    std::string err;
    if (!Exec(db_, "PRAGMA journal_mode=WAL", &err)) return fail(err);
    Exec(db_, "PRAGMA synchronous=NORMAL");
    WriteTransaction tx(db_);
    if (!tx.ok() || !Exec(db_, kSchema, &err)) return fail("cannot create the schema: " + err);
    Stmt bucket(db_, "INSERT OR IGNORE INTO meta(key, value) VALUES('bucket', ?1)");
    bucket.Bind(1, std::string(kDefaultBucket)).Run();
    if (!tx.Commit()) return fail("cannot create the schema");
    return true;
}

int64_t EmbeddedBackend::Now() const {
    if (settings_.clock) return settings_.clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string EmbeddedBackend::StorageBucket() {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "SELECT value FROM meta WHERE key = 'bucket'");
    return st.Row() ? st.Text(0) : std::string(kDefaultBucket);
}

Outcome<SignInOutcome> EmbeddedBackend::StartSession(const UserInfo& user, bool isNew) {
    std::string token = RandomHex(32);
    Stmt st(db_, "INSERT INTO sessions(token_hash, uid, created) VALUES(?1, ?2, ?3)");
    if (!st.Bind(1, Digest(token)).Bind(2, user.userId).Bind(3, Now()).Run())
        return Outcome<SignInOutcome>::Fail(kErrorUnavailable, "cannot start a session");
    sessions_[Digest(token)] = Caller{user.userId, AccountOf(user)};
    return Outcome<SignInOutcome>::Ok(SignInOutcome{user, token, isNew});
}

Outcome<SignInOutcome> EmbeddedBackend::CreateUser(const std::string& email,
                                                   const std::string& password) {
    using O = Outcome<SignInOutcome>;
    if (email.find('@') == std::string::npos) return O::Fail(kErrorInvalidArgument, "bad e-mail");
    if (password.size() < 6) return O::Fail(kErrorWeakPassword, "password too short");
    unsigned long long ops =
        settings_.pwhashOpsLimit ? settings_.pwhashOpsLimit : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    size_t mem =
        settings_.pwhashMemLimit ? settings_.pwhashMemLimit : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), ops, mem) != 0)
        return O::Fail(kErrorUnavailable, "out of memory while hashing");
    std::lock_guard lock(mutex_);
    WriteTransaction tx(db_);
    if (!tx.ok()) return O::Fail(kErrorUnavailable, "database busy");
    UserInfo user{RandomHex(14), email, "", "", kProviderPassword};
    Stmt st(db_,
            "INSERT INTO users(uid, identity, email, phone, display_name, provider, "
            "password_hash, created) VALUES(?1, ?2, ?2, '', '', ?3, ?4, ?5)");
    st.Bind(1, user.userId).Bind(2, email).Bind(3, user.providerId).Bind(4, std::string(hash));
    if (!st.Bind(5, Now()).Run()) return O::Fail(kErrorAlreadyExists, "e-mail already in use");
    auto out = StartSession(user, true);
    if (out.ok() && !tx.Commit()) return O::Fail(kErrorUnavailable, "cannot save the user");
    return out;
}

Outcome<SignInOutcome> EmbeddedBackend::SignInWithPassword(const std::string& email,
                                                           const std::string& password) {
    using O = Outcome<SignInOutcome>;
    UserInfo user;
    std::string hash;
    {
        std::lock_guard lock(mutex_);
        Stmt st(db_,
                "SELECT uid, email, display_name, phone, provider, password_hash FROM users "
                "WHERE identity = ?1");
        st.Bind(1, email);
        if (!st.Row()) return O::Fail(kErrorNotFound, "no user with this e-mail");
        user = ReadUser(st);
        hash = st.Text(5);
    }
    // The slow check runs outside the lock so that other operations go on meanwhile.
    if (hash.empty() ||
        crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) != 0)
        return O::Fail(kErrorWrongPassword, "wrong password");
    std::lock_guard lock(mutex_);
    return StartSession(user, false);
}

Outcome<SignInOutcome> EmbeddedBackend::SignInIdentity(const std::string& provider,
                                                       const std::string& identity,
                                                       const std::string& email,
                                                       const std::string& phone,
                                                       const std::string& displayName) {
    using O = Outcome<SignInOutcome>;
    std::lock_guard lock(mutex_);
    WriteTransaction tx(db_);
    if (!tx.ok()) return O::Fail(kErrorUnavailable, "database busy");
    Stmt find(db_,
              "SELECT uid, email, display_name, phone, provider FROM users WHERE identity = ?1");
    find.Bind(1, identity);
    bool isNew = false;
    UserInfo user;
    if (find.Row()) {
        user = ReadUser(find);
        if (user.displayName.empty() && !displayName.empty()) {
            user.displayName = displayName;
            Stmt up(db_, "UPDATE users SET display_name = ?1 WHERE uid = ?2");
            up.Bind(1, displayName).Bind(2, user.userId).Run();
        }
    } else {
        isNew = true;
        user = UserInfo{RandomHex(14), email, displayName, phone, provider};
        Stmt ins(db_,
                 "INSERT INTO users(uid, identity, email, phone, display_name, provider, "
                 "created) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        ins.Bind(1, user.userId).Bind(2, identity).Bind(3, email).Bind(4, phone);
        if (!ins.Bind(5, displayName).Bind(6, provider).Bind(7, Now()).Run())
            return O::Fail(kErrorUnavailable, "cannot create the user");
    }
    auto out = StartSession(user, isNew);
    if (out.ok() && !tx.Commit()) return O::Fail(kErrorUnavailable, "cannot save the session");
    return out;
}

Outcome<SignInOutcome> EmbeddedBackend::SignInWithPhoneCode(const Credential& c) {
    using O = Outcome<SignInOutcome>;
    std::string phone;
    {
        std::lock_guard lock(mutex_);
        WriteTransaction tx(db_);
        if (!tx.ok()) return O::Fail(kErrorUnavailable, "database busy");
        Stmt st(db_,
                "SELECT phone, code_hash, expires, attempts_left FROM verifications WHERE id = ?1");
        st.Bind(1, c.verificationId);
        if (!st.Row()) return O::Fail(kErrorInvalidCredential, "unknown verification");
        phone = st.Text(0);
        std::string codeHash = st.Text(1);
        int64_t expires = st.Int(2);
        int64_t attempts = st.Int(3);
        Stmt drop(db_, "DELETE FROM verifications WHERE id = ?1");
        drop.Bind(1, c.verificationId);
        if (Now() >= expires) {
            drop.Run();
            tx.Commit();
            return O::Fail(kErrorCodeExpired, "the code has expired");
        }
        if (Digest(c.verificationId + ":" + c.smsCode) != codeHash) {
            if (attempts <= 1) {
                drop.Run();
            } else {
                Stmt dec(db_, "UPDATE verifications SET attempts_left = ?1 WHERE id = ?2");
                dec.Bind(1, attempts - 1).Bind(2, c.verificationId).Run();
            }
            tx.Commit();
            return attempts <= 1 ? O::Fail(kErrorTooManyAttempts, "too many wrong codes")
                                 : O::Fail(kErrorInvalidCredential, "wrong code");
        }
        drop.Run();
        if (!tx.Commit()) return O::Fail(kErrorUnavailable, "database busy");
    }
    return SignInIdentity(kProviderPhone, phone, "", phone, "");
}

Outcome<SignInOutcome> EmbeddedBackend::SignInWithCredential(const Credential& c) {
    using O = Outcome<SignInOutcome>;
    if (c.provider == kProviderPhone) return SignInWithPhoneCode(c);
    if (c.provider != kProviderGoogle && c.provider != kProviderFacebook &&
        c.provider != kProviderApple)
        return O::Fail(kErrorInvalidCredential, "unsupported provider " + c.provider);
    const std::string& token = c.provider == kProviderFacebook ? c.accessToken : c.idToken;
    auto id = VerifyKitToken(kitKey_, token);
    if (!id || id->provider != c.provider)
        return O::Fail(kErrorInvalidCredential, "the credential was not issued for this cloud");
    std::string identity = !id->email.empty() ? id->email : c.provider + ":" + id->subject;
    return SignInIdentity(c.provider, identity, id->email, "", id->displayName);
}

Outcome<UserInfo> EmbeddedBackend::ResumeSession(const std::string& token) {
    std::lock_guard lock(mutex_);
    Stmt st(db_,
            "SELECT u.uid, u.email, u.display_name, u.phone, u.provider FROM sessions s "
            "JOIN users u ON u.uid = s.uid WHERE s.token_hash = ?1");
    st.Bind(1, Digest(token));
    if (!st.Row()) return Outcome<UserInfo>::Fail(kErrorNotSignedIn, "session ended");
    return Outcome<UserInfo>::Ok(ReadUser(st));
}

void EmbeddedBackend::EndSession(const std::string& token) {
    std::lock_guard lock(mutex_);
    sessions_.erase(Digest(token));
    Stmt st(db_, "DELETE FROM sessions WHERE token_hash = ?1");
    st.Bind(1, Digest(token)).Run();
}

Outcome<std::string> EmbeddedBackend::StartPhoneVerification(const std::string& phone,
                                                             int timeoutMs) {
    using O = Outcome<std::string>;
    static const std::regex kPhone(R"(\+?[0-9]{6,15})");
    if (!std::regex_match(phone, kPhone)) return O::Fail(kErrorInvalidArgument, "bad number");
    char code[8];
    std::snprintf(code, sizeof code, "%06u", randombytes_uniform(1000000));
    std::string id = RandomHex(16);
    {
        std::lock_guard lock(mutex_);
        Stmt st(db_,
                "INSERT INTO verifications(id, phone, code_hash, expires, attempts_left) "
                "VALUES(?1, ?2, ?3, ?4, ?5)");
        st.Bind(1, id).Bind(2, phone).Bind(3, Digest(id + ":" + code));
        if (!st.Bind(4, Now() + std::max(timeoutMs, 1000))
                 .Bind(5, static_cast<int64_t>(std::max(settings_.maxCodeAttempts, 1)))
                 .Run())
            return O::Fail(kErrorUnavailable, "database busy");
    }
    // The outbox stands in for the text-message gateway; one append per line.
    std::time_t t = static_cast<std::time_t>(Now() / 1000);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
    std::string line = std::string(when) + "\t" + phone + "\t" + code + "\n";
    std::string outbox = (fs::path(settings_.folder) / "outbox.txt").string();
    int fd = ::open(outbox.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    bool written =
        fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (fd >= 0) ::close(fd);
    if (!written) return O::Fail(kErrorUnavailable, "cannot send the code");
    engine::Debug::Log("cloud: verification code sent (" + std::to_string(phone.size()) +
                       "-digit number, see the outbox)");
    return O::Ok(id);
}

Outcome<EmbeddedBackend::Caller> EmbeddedBackend::ResolveCaller(const std::string& session) {
    if (session.empty()) return Outcome<Caller>::Ok(Caller{});
    std::string key = Digest(session);
    if (auto it = sessions_.find(key); it != sessions_.end())
        return Outcome<Caller>::Ok(it->second);
    Stmt st(db_,
            "SELECT u.uid, u.email, u.display_name, u.phone, u.provider FROM sessions s "
            "JOIN users u ON u.uid = s.uid WHERE s.token_hash = ?1");
    st.Bind(1, key);
    if (!st.Row()) return Outcome<Caller>::Fail(kErrorNotSignedIn, "session ended");
    UserInfo u = ReadUser(st);
    Caller c{u.userId, AccountOf(u)};
    sessions_[key] = c;
    return Outcome<Caller>::Ok(c);
}

Outcome<Json> EmbeddedBackend::Read(const std::string& session, const std::string& path) {
    auto segs = SplitPath(path);
    if (!segs) return Outcome<Json>::Fail(kErrorInvalidArgument, "bad path " + path);
    std::lock_guard lock(mutex_);
    auto caller = ResolveCaller(session);
    if (!caller.ok()) return Outcome<Json>::Fail(caller.error);
    auto d = CheckAccess(*segs, AccessKind::Read, caller.value->account);
    if (!d.allowed) return Denied<Json>(d.reason);
    if (!d.account.empty()) {
        Stmt own(db_, "SELECT uid FROM owners WHERE account = ?1");
        own.Bind(1, d.account);
        if (own.Row() && own.Text(0) != caller.value->userId)
            return Denied<Json>("the account belongs to another identity");
    }
    std::string base = JoinPath(*segs);
    return Outcome<Json>::Ok(BuildJson(base, SelectSubtree(db_, base)));
}

Outcome<Done> EmbeddedBackend::WriteAll(
    const Caller* caller, const std::vector<std::pair<std::vector<std::string>, Json>>& writes) {
    std::vector<LeafRow> probe;
    for (const auto& [segs, value] : writes)
        if (!FlattenJson(JoinPath(segs), value, probe))
            return Outcome<Done>::Fail(kErrorInvalidArgument, "invalid key in the value");
    WriteTransaction tx(db_);
    if (!tx.ok()) return Outcome<Done>::Fail(kErrorUnavailable, "database busy");
    if (caller) {
        for (const auto& [segs, value] : writes) {
            auto d = CheckAccess(segs, AccessKind::Write, caller->account);
            if (!d.allowed) return Denied<Done>(d.reason);
            if (!d.account.empty()) {
                Stmt claim(db_, "INSERT OR IGNORE INTO owners(account, uid) VALUES(?1, ?2)");
                claim.Bind(1, d.account).Bind(2, caller->userId).Run();
                Stmt own(db_, "SELECT uid FROM owners WHERE account = ?1");
                own.Bind(1, d.account);
                if (!own.Row() || own.Text(0) != caller->userId)
                    return Denied<Done>("the account belongs to another identity");
            }
            if (d.createActiveOnly) {
                if (value != Json("active"))
                    return Denied<Done>("an account state can only be created as active");
                if (SubtreeExists(db_, JoinPath(segs)))
                    return Denied<Done>("an account state cannot be changed");
            }
        }
    }
    for (const auto& [segs, value] : writes)
        if (!ReplaceSubtree(db_, segs, value))
            return Outcome<Done>::Fail(kErrorUnavailable, "write failed");
    if (!tx.Commit()) return Outcome<Done>::Fail(kErrorUnavailable, "commit failed");
    return Outcome<Done>::Ok({});
}

Outcome<Done> EmbeddedBackend::Set(const std::string& session, const std::string& path,
                                   const Json& value) {
    auto segs = SplitPath(path);
    if (!segs) return Outcome<Done>::Fail(kErrorInvalidArgument, "bad path " + path);
    std::lock_guard lock(mutex_);
    auto caller = ResolveCaller(session);
    if (!caller.ok()) return Outcome<Done>::Fail(caller.error);
    return WriteAll(&*caller.value, {{*segs, value}});
}

Outcome<Done> EmbeddedBackend::Update(const std::string& session, const std::string& path,
                                      const Json& children) {
    auto segs = SplitPath(path);
    if (!segs) return Outcome<Done>::Fail(kErrorInvalidArgument, "bad path " + path);
    if (!children.is_object())
        return Outcome<Done>::Fail(kErrorInvalidArgument, "an update needs a map of children");
    std::vector<std::pair<std::vector<std::string>, Json>> writes;
    for (auto& [k, v] : children.items()) {
        auto sub = SplitPath(k);
        if (!sub || sub->empty()) return Outcome<Done>::Fail(kErrorInvalidArgument, "bad key");
        auto full = *segs;
        full.insert(full.end(), sub->begin(), sub->end());
        writes.emplace_back(std::move(full), v);
    }
    std::lock_guard lock(mutex_);
    auto caller = ResolveCaller(session);
    if (!caller.ok()) return Outcome<Done>::Fail(caller.error);
    return WriteAll(&*caller.value, writes);
}

std::string EmbeddedBackend::StoragePath(const std::string& bucket, const std::string& path) const {
    return (fs::path(settings_.folder) / "storage" / bucket / path).string();
}

Outcome<std::shared_ptr<ObjectReader>> EmbeddedBackend::OpenObject(const std::string& session,
                                                                   const std::string& bucket,
                                                                   const std::string& path) {
    using O = Outcome<std::shared_ptr<ObjectReader>>;
    auto notFound = [&] {
        CloudError e{kErrorNotFound, "object not found: gs://" + bucket + "/" + path, 404, false};
        return O::Fail(e);
    };
    std::string object;
    if (!ValidBucket(bucket) || !ValidObjectPath(path, &object)) return notFound();
    {
        std::lock_guard lock(mutex_);
        auto caller = ResolveCaller(session);
        if (!caller.ok()) return O::Fail(caller.error);
    }
    std::string file = StoragePath(bucket, object);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return notFound();
    auto size = fs::file_size(file, ec);
    if (ec) return notFound();
    auto reader = std::make_shared<FileReader>(file, size);
    if (!reader->ok()) return notFound();
    return O::Ok(reader);
}

Outcome<Done> EmbeddedBackend::LogEvent(const std::string& session, const std::string& name,
                                        const std::vector<EventParameter>& parameters) {
    if (name.empty()) return Outcome<Done>::Fail(kErrorInvalidArgument, "event without a name");
    Json params = Json::array();
    for (const auto& [k, v] : parameters) {
        if (auto* s = std::get_if<std::string>(&v))
            params.push_back({k, *s});
        else
            params.push_back({k, std::get<int64_t>(v)});
    }
    std::lock_guard lock(mutex_);
    auto caller = ResolveCaller(session);
    if (!caller.ok()) return Outcome<Done>::Fail(caller.error);
    Stmt st(db_, "INSERT INTO events(time, uid, name, params) VALUES(?1, ?2, ?3, ?4)");
    if (!st.Bind(1, Now()).Bind(2, caller.value->userId).Bind(3, name).Bind(4, params.dump()).Run())
        return Outcome<Done>::Fail(kErrorUnavailable, "cannot store the event");
    return Outcome<Done>::Ok({});
}

Outcome<Done> EmbeddedBackend::AdminSet(const std::string& path, const Json& value) {
    auto segs = SplitPath(path);
    if (!segs) return Outcome<Done>::Fail(kErrorInvalidArgument, "bad path " + path);
    std::lock_guard lock(mutex_);
    return WriteAll(nullptr, {{*segs, value}});
}

Outcome<Json> EmbeddedBackend::AdminRead(const std::string& path) {
    auto segs = SplitPath(path);
    if (!segs) return Outcome<Json>::Fail(kErrorInvalidArgument, "bad path " + path);
    std::lock_guard lock(mutex_);
    std::string base = JoinPath(*segs);
    return Outcome<Json>::Ok(BuildJson(base, SelectSubtree(db_, base)));
}

Outcome<Done> EmbeddedBackend::SetStorageBucket(const std::string& bucket) {
    if (!ValidBucket(bucket)) return Outcome<Done>::Fail(kErrorInvalidArgument, "bad bucket name");
    std::lock_guard lock(mutex_);
    Stmt st(db_, "INSERT OR REPLACE INTO meta(key, value) VALUES('bucket', ?1)");
    if (!st.Bind(1, bucket).Run()) return Outcome<Done>::Fail(kErrorUnavailable, "database busy");
    return Outcome<Done>::Ok({});
}

Outcome<Done> EmbeddedBackend::PutObject(const std::string& bucket, const std::string& path,
                                         const std::string& localFile) {
    std::string object;
    if (!ValidBucket(bucket) || !ValidObjectPath(path, &object))
        return Outcome<Done>::Fail(kErrorInvalidArgument, "bad object path");
    std::string error;
    if (!engine::File::CopyFile(localFile, StoragePath(bucket, object), &error))
        return Outcome<Done>::Fail(kErrorUnavailable, "cannot store the object: " + error);
    return Outcome<Done>::Ok({});
}

Outcome<Done> EmbeddedBackend::BanAccount(const std::string& accountId) {
    if (!IsValidKey(accountId)) return Outcome<Done>::Fail(kErrorInvalidArgument, "bad account");
    return AdminSet("Accounts/" + accountId, Json("banned"));
}

std::vector<OutboxEntry> EmbeddedBackend::Outbox() {
    std::vector<OutboxEntry> out;
    std::ifstream in(fs::path(settings_.folder) / "outbox.txt");
    std::string line;
    while (std::getline(in, line)) {
        size_t a = line.find('\t'), b = line.rfind('\t');
        if (a == std::string::npos || a == b) continue;
        out.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return out;
}

std::vector<StoredEvent> EmbeddedBackend::Events() {
    std::lock_guard lock(mutex_);
    std::vector<StoredEvent> out;
    Stmt st(db_, "SELECT uid, name, params FROM events ORDER BY id");
    while (st.Row())
        out.push_back({st.Text(0), st.Text(1), Json::parse(st.Text(2), nullptr, false)});
    return out;
}

}  // namespace cloud
