/*
 * Opens the store behind the cloud, either a SQLite file in a folder or a PostgreSQL database,
 * with stored objects kept as plain files. Open builds the instance and hands it out once Init has
 * filled in the storage folder, the database connection and the kit key that the other methods
 * rely on. Object reads and analytics events take mutex_, start a Transaction and then resolve the
 * session, while object bytes are read after the lock is released. Rate limits are counted against
 * an origin held per thread, so a server can set it around each request. The remaining code covers
 * the outbox of codes, operator calls and helpers that turn rows into users, account ids and ban
 * checks.
 */
#include "platform/cloud/embedded_backend.h"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/cloud/embedded_internal.h"
#include "platform/cloud/json_tree.h"
#include "platform/cloud/kit_token.h"
#include "platform/cloud/rules.h"
#include "platform/cloud/utf8_check.h"
#include "platform/engine/file.h"
#include "platform/engine/log.h"

namespace cloud {

namespace fs = std::filesystem;
using namespace embedded;

namespace {

// Neither users.proven nor verifications.uid appears here, so even a fresh folder gets them from
// Migrate, which has to run right after this script. SQLite compares text byte by byte by default,
// and WITHOUT ROWID stores nodes in path order, so a subtree is one contiguous range of keys.
// Tables shared with kPostgresSchema must keep the same column names, because the queries below
// are written once for both databases.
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
CREATE TABLE IF NOT EXISTS attempts(key TEXT PRIMARY KEY, count INTEGER NOT NULL,
  window_start INTEGER NOT NULL, locked_until INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_uid ON sessions(uid);
)sql";

// The same tables on PostgreSQL. Paths compare byte by byte (COLLATE "C") so that a subtree
// is one key range; identities compare without case, as SQLite's NOCASE does for ASCII.
constexpr const char* kPostgresSchema = R"sql(
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'rubo_nocase') THEN
    CREATE COLLATION rubo_nocase (provider = icu, locale = 'und-u-ks-level2',
                                  deterministic = false);
  END IF;
END $$;
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users(
  uid TEXT PRIMARY KEY, identity TEXT COLLATE rubo_nocase NOT NULL UNIQUE, email TEXT,
  phone TEXT, display_name TEXT, provider TEXT, password_hash TEXT, created BIGINT,
  proven INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS sessions(token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL,
  created BIGINT);
CREATE TABLE IF NOT EXISTS nodes(path TEXT COLLATE "C" PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS owners(account TEXT PRIMARY KEY, uid TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS verifications(id TEXT PRIMARY KEY, phone TEXT NOT NULL,
  code_hash TEXT NOT NULL, expires BIGINT NOT NULL, attempts_left INTEGER NOT NULL, uid TEXT);
CREATE TABLE IF NOT EXISTS events(id BIGSERIAL PRIMARY KEY, time BIGINT, uid TEXT, name TEXT,
  params TEXT);
CREATE TABLE IF NOT EXISTS attempts(key TEXT PRIMARY KEY, count BIGINT NOT NULL,
  window_start BIGINT NOT NULL, locked_until BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS outbox(id BIGSERIAL PRIMARY KEY, time TEXT NOT NULL,
  recipient TEXT NOT NULL, code TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_uid ON sessions(uid);
CREATE INDEX IF NOT EXISTS verifications_by_expiry ON verifications(expires);
)sql";

// How many outbox rows the database keeps (the newest).
constexpr int64_t kOutboxRows = 1000;

bool HasColumn(Connection& db, const char* table, const char* column) {
    std::string sql = std::string("SELECT 1 FROM pragma_table_info('") + table +
                      "') WHERE name = '" + column + "'";
    Stmt probe(db, sql.c_str());
    return probe.Row();
}

// Columns that later versions added to folders made before them.
bool Migrate(Connection& db, std::string* err) {
    // The UPDATE belongs to the same step as the ALTER: once the column exists this block is
    // skipped, so the old rows get their value on this one occasion. Rows with a NULL provider do
    // not match the <> test and stay at 0.
    if (!HasColumn(db, "users", "proven")) {
        // Identity-kit and phone sign-ins were proven by their provider; password sign-ups
        // never proved their e-mail.
        if (!db.Exec("ALTER TABLE users ADD COLUMN proven INTEGER NOT NULL DEFAULT 0;"
                     "UPDATE users SET proven = 1 WHERE provider <> 'password';",
                     err))
            return false;
    }
    if (!HasColumn(db, "verifications", "uid") &&
        !db.Exec("ALTER TABLE verifications ADD COLUMN uid TEXT", err))
        return false;
    return db.Exec("CREATE INDEX IF NOT EXISTS verifications_by_expiry ON verifications(expires)",
                   err);
}

// Object names may hold dots; only empty, "." and ".." segments and control bytes are refused.
bool ValidObjectPath(const std::string& path, std::string* normalized) {
    // Builds the normalized form segment by segment and drops empty ones, so "/a//b/" becomes
    // "a/b". Losing the leading slash matters: std::filesystem discards the left side when an
    // absolute path is appended to it.
    std::string out;
    size_t start = 0;
    // The <= gives a trailing slash one last empty segment. When no slash is left, end is the
    // text's size and start moves one past it, which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string seg = path.substr(start, end - start);
        if (!seg.empty()) {
            if (seg == "." || seg == "..") return false;
            // Reading the bytes as unsigned keeps UTF-8 bytes of 0x80 and above out of the control
            // range; as signed chars they would be negative and be refused.
            for (unsigned char c : seg)
                if (c < 0x20 || c == 0x7f || c == '\\') return false;
            out += (out.empty() ? "" : "/") + seg;
        }
        start = end + 1;
    }
    *normalized = out;
    // An empty path, or one made of slashes alone, has no segment left and is refused.
    return !out.empty();
}

// Comparing with the normalized form refuses names that would need rewriting, such as "/b" or
// "b/", so a bucket is exactly one folder name under the storage folder.
bool ValidBucket(const std::string& bucket) {
    std::string n;
    return ValidObjectPath(bucket, &n) && n == bucket && bucket.find('/') == std::string::npos;
}

// A stored object read through its file descriptor; CopyTo lets the kernel move the bytes
// (sendfile: measured a little faster here than copy_file_range for one large file).
class FileReader : public ObjectReader {
public:
    // A failed open leaves fd_ negative, so callers check ok() before reading. The size is the one
    // the caller measured; it is not read from the descriptor.
    FileReader(const std::string& path, uint64_t size)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), size_(size) {}
    ~FileReader() override {
        if (fd_ >= 0) ::close(fd_);
    }
    uint64_t size() const override { return size_; }
    // A return of 0 means either the end of the file or a read error; comparing the bytes received
    // with size() tells them apart. An interrupted call is retried.
    size_t Read(char* buffer, size_t n) override {
        for (;;) {
            ssize_t got = ::read(fd_, buffer, n);
            if (got >= 0) return static_cast<size_t>(got);
            if (errno != EINTR) return 0;
        }
    }
    std::optional<size_t> CopyTo(int outFd, size_t n) override {
        for (;;) {
            // With a null offset, sendfile reads from the descriptor's own position and advances
            // it. Read uses the same position, so a caller that falls back after nullopt continues
            // where the copy stopped. It may move fewer than n bytes.
            ssize_t got = ::sendfile(outFd, fd_, nullptr, n);
            if (got >= 0) return static_cast<size_t>(got);
            if (errno == EINTR) continue;
            if (errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
                return std::nullopt;  // the caller falls back to reading
            return 0;
        }
    }
    // pread leaves the shared position alone, so this can be mixed with Read and CopyTo. Here an
    // error is nullopt, while 0 means the offset is at or past the end.
    std::optional<size_t> ReadAt(uint64_t offset, char* buffer, size_t n) override {
        for (;;) {
            ssize_t got = ::pread(fd_, buffer, n, static_cast<off_t>(offset));
            if (got >= 0) return static_cast<size_t>(got);
            if (errno != EINTR) return std::nullopt;
        }
    }
    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
    uint64_t size_;
};

}  // namespace

namespace embedded {

// Returns two characters per byte, so 4 bytes give 8. sodium_bin2hex also writes a terminating
// NUL, which is why the buffer has one extra character that is popped afterwards.
std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    randombytes_buf(buf.data(), buf.size());
    std::string out(bytes * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), buf.data(), buf.size());
    out.pop_back();
    return out;
}

// An unkeyed BLAKE2b hash as 64 hex characters: equal text gives an equal digest, so digests can
// be stored and looked up in place of the text.
std::string Digest(const std::string& text) {
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    std::string hex(sizeof out * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), out, sizeof out);
    hex.pop_back();
    return hex;
}

// Relies on column order: the first five columns fill UserInfo in its declared order and column 5
// is the proven flag. A proven user whose e-mail field holds no "@", such as a phone sign-in, is
// still not marked as e-mail verified.
UserInfo ReadUser(Stmt& st) {
    UserInfo u{st.Text(0), st.Text(1), st.Text(2), st.Text(3), st.Text(4)};
    u.emailVerified = st.Int(5) != 0 && u.email.find('@') != std::string::npos;
    return u;
}

// Reads the same column 5 as ReadUser, so one SELECT can serve both as long as the flag stays in
// that position.
bool ReadProven(Stmt& st) {
    return st.Int(5) != 0;
}

// The e-mail wins over the phone number when it contains "@", and a user with neither is known by
// the uid. The legacy id is returned just when owners ties it to this very uid; a row held by
// another uid leads to the current form of the id instead.
std::string AccountOf(Connection& db, const UserInfo& u) {
    const std::string& identity = u.email.find('@') != std::string::npos ? u.email : u.phoneNumber;
    if (identity.empty()) return u.userId;
    std::string legacy = LegacyAccountId(identity);
    Stmt st(db, "SELECT 1 FROM owners WHERE account = ?1 AND uid = ?2");
    st.Bind(1, legacy).Bind(2, u.userId);
    if (st.Row()) return legacy;
    return AccountIdFromIdentity(identity);
}

// Folds A to Z alone, whatever the locale, to agree with the NOCASE column: "Ann@x" equals
// "aNN@X", but accented letters must match byte for byte.
bool SameIdentity(const std::string& a, const std::string& b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// Node values are stored as JSON text, so the comparison includes the quotes. BanAccount writes
// this same value at this same path, and the two must change together.
bool IsBanned(Connection& db, const std::string& account) {
    Stmt st(db, "SELECT value FROM nodes WHERE path = ?1");
    st.Bind(1, "Accounts/" + account);
    return st.Row() && st.Text(0) == "\"banned\"";
}

}  // namespace embedded

EmbeddedBackend::EmbeddedBackend(EmbeddedSettings settings) : settings_(std::move(settings)) {}

EmbeddedBackend::~EmbeddedBackend() = default;

std::shared_ptr<EmbeddedBackend> EmbeddedBackend::Open(EmbeddedSettings settings,
                                                       std::string* error) {
    // The constructor is private, so std::make_shared could not call it. An instance whose Init
    // failed is dropped here and never reaches the caller.
    std::shared_ptr<EmbeddedBackend> b(new EmbeddedBackend(std::move(settings)));
    if (!b->Init(error)) return nullptr;
    return b;
}

bool EmbeddedBackend::Init(std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    // Must come before any other libsodium call, the random key included. It returns 1 when the
    // library is already running, so a second backend in the process passes.
    if (sodium_init() < 0) return fail("libsodium failed to start");
    if (settings_.folder.empty() && settings_.database.empty()) return fail("no cloud folder");
    if (settings_.storageFolder.empty())
        settings_.storageFolder = (fs::path(settings_.folder) / "storage").string();
    std::error_code ec;
    fs::create_directories(settings_.storageFolder, ec);
    if (ec) return fail("cannot create " + settings_.storageFolder + ": " + ec.message());
    // PostgreSQL branches off after the storage folder is made, because objects are files in both
    // setups. The kit key file and cloud.db below are then not used.
    if (IsPostgresAddress(settings_.database)) return InitDatabase(error);
    kitKey_ = LoadOrCreateKitKey(settings_.folder);
    if (kitKey_.empty()) return fail("cannot read the kit key of " + settings_.folder);
    std::string dbPath = (fs::path(settings_.folder) / "cloud.db").string();
    std::string err;
    if (!db_.Open(dbPath, &err)) return fail(err);
    ::chmod(dbPath.c_str(), 0600);  // password hashes and sessions: owner only
    // Set before the journal mode changes, so that this and later statements wait up to 15 seconds
    // for a lock held by another process instead of failing at once.
    sqlite3_busy_timeout(db_.handle(), 15000);
    if (!db_.Exec("PRAGMA journal_mode=WAL", &err)) return fail(err);
    db_.Exec("PRAGMA synchronous=NORMAL");
    // Tables, migration and default bucket share one write transaction, so two processes opening a
    // new folder take turns and the second finds the columns already added.
    Transaction tx(db_, Transaction::Write);
    if (!tx.ok() || !db_.Exec(kSchema, &err) || !Migrate(db_, &err))
        return fail("cannot create the schema: " + err);
    // DO NOTHING keeps a bucket chosen earlier through SetStorageBucket; the default is stored
    // just the first time.
    Stmt bucket(db_, "INSERT INTO meta(key, value) VALUES('bucket', ?1) ON CONFLICT DO NOTHING");
    bucket.Bind(1, std::string(kDefaultBucket)).Run();
    if (!tx.Commit()) return fail("cannot create the schema");
    return true;
}

bool EmbeddedBackend::InitDatabase(std::string* error) {
    std::string err;
    if (!db_.Open(settings_.database, &err)) {
        if (error) *error = err;
        return false;
    }
    Transaction tx(db_, Transaction::Write);
    if (!tx.ok() || !db_.Exec(kPostgresSchema, &err)) {
        if (error) *error = "cannot create the schema: " + err;
        return false;
    }
    Stmt bucket(db_, "INSERT INTO meta(key, value) VALUES('bucket', ?1) ON CONFLICT DO NOTHING");
    bucket.Bind(1, std::string(kDefaultBucket)).Run();
    // Runs inside the open transaction, so the key is committed together with the tables; a
    // failure in either is reported as one.
    kitKey_ = LoadOrCreateDatabaseKitKey();
    if (kitKey_.empty() || !tx.Commit()) {
        if (error) *error = "cannot create the schema";
        return false;
    }
    return true;
}

// Offers a fresh key, then reads back whatever the table holds. An existing row wins over the new
// one, so processes sharing the database all sign and check with the same key.
std::string EmbeddedBackend::LoadOrCreateDatabaseKitKey() {
    std::string fresh = RandomHex(crypto_auth_hmacsha256_KEYBYTES);
    Stmt(db_, "INSERT INTO meta(key, value) VALUES('kit_key', ?1) ON CONFLICT DO NOTHING")
        .Bind(1, fresh)
        .Run();
    Stmt st(db_, "SELECT value FROM meta WHERE key = 'kit_key'");
    if (!st.Row()) return "";
    std::string hex = st.Text(0);
    std::string key(crypto_auth_hmacsha256_KEYBYTES, '\0');
    size_t len = 0;
    // The length test catches short text that is still valid hex: 62 digits decode without error
    // to 31 bytes, one fewer than the key needs. An empty result makes InitDatabase fail.
    if (sodium_hex2bin(reinterpret_cast<unsigned char*>(key.data()), key.size(), hex.data(),
                       hex.size(), nullptr, &len, nullptr) != 0 ||
        len != key.size())
        return "";
    return key;
}

namespace {
thread_local std::string callOrigin;
}  // namespace

// Saves the outer value so that scopes can nest; each must end on the thread that created it, in
// reverse order.
EmbeddedBackend::OriginScope::OriginScope(std::string origin) : previous_(callOrigin) {
    callOrigin = std::move(origin);
}

EmbeddedBackend::OriginScope::~OriginScope() {
    callOrigin = previous_;
}

// An empty origin, set or not, falls back to the configured one. The reference may point at the
// thread's own string, so copy it if it must outlast the current OriginScope.
const std::string& EmbeddedBackend::Origin() const {
    return callOrigin.empty() ? settings_.origin : callOrigin;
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

// Joins the parts without checking them; OpenObject passes names that ValidBucket and
// ValidObjectPath have accepted.
std::string EmbeddedBackend::StoragePath(const std::string& bucket, const std::string& path) const {
    return (fs::path(settings_.storageFolder) / bucket / path).string();
}

Outcome<std::shared_ptr<ObjectReader>> EmbeddedBackend::OpenObject(const std::string& session,
                                                                   const std::string& bucket,
                                                                   const std::string& path) {
    using O = Outcome<std::shared_ptr<ObjectReader>>;
    // A bad name, a missing file and a failed open all give the same 404, so callers need to
    // handle one case.
    auto notFound = [&] {
        CloudError e{kErrorNotFound, "object not found: gs://" + bucket + "/" + path, 404, false};
        return O::Fail(e);
    };
    std::string object;
    if (!ValidBucket(bucket) || !ValidObjectPath(path, &object)) return notFound();
    {
        // ResolveCaller needs both the lock and a transaction. This block ends before the file is
        // touched, so slow disk access does not hold up other calls.
        std::lock_guard lock(mutex_);
        Transaction tx(db_, Transaction::Read);
        auto caller = ResolveCaller(session);
        if (!caller.ok()) return O::Fail(caller.error);
    }
    std::string file = StoragePath(bucket, object);
    std::error_code ec;
    // Refuses folders too: with an object stored at "a/b", asking for "a" is not found.
    if (!fs::is_regular_file(file, ec)) return notFound();
    auto size = fs::file_size(file, ec);
    if (ec) return notFound();
    auto reader = std::make_shared<FileReader>(file, size);
    if (!reader->ok()) return notFound();
    return O::Ok(reader);
}

namespace {
// Bounds of one analytics event.
constexpr size_t kMaxEventNameBytes = 64;  // the event's name and each parameter's name
// The bound is inclusive: 25 parameters pass and 26 are refused. The size limits count bytes, so a
// two-byte letter uses two of a name's 64.
constexpr size_t kMaxEventParameters = 25;
constexpr size_t kMaxEventValueBytes = 512;  // a text parameter's value
}  // namespace

Outcome<Done> EmbeddedBackend::LogEvent(const std::string& session, const std::string& name,
                                        const std::vector<EventParameter>& parameters) {
    using O = Outcome<Done>;
    // All checks on the input run before the lock and the transaction, so a malformed event costs
    // no database work and does not count towards a limit.
    if (name.empty()) return O::Fail(kErrorInvalidArgument, "event without a name");
    if (!IsValidUtf8(name)) return O::Fail(kErrorInvalidArgument, "the event name is not UTF-8");
    if (name.size() > kMaxEventNameBytes)
        return O::Fail(kErrorInvalidArgument, "the event name is too long");
    if (parameters.size() > kMaxEventParameters)
        return O::Fail(kErrorInvalidArgument, "too many event parameters");
    // Starting from an explicit array stores "[]" when there are no parameters. Each one is added
    // as a pair such as ["level",3], which keeps their order and any repeated names. An empty text
    // value is accepted, an empty name is not.
    Json params = Json::array();
    for (const auto& [k, v] : parameters) {
        auto* s = std::get_if<std::string>(&v);
        if (!IsValidUtf8(k) || (s && !IsValidUtf8(*s)))
            return O::Fail(kErrorInvalidArgument, "an event parameter is not UTF-8");
        if (k.empty() || k.size() > kMaxEventNameBytes || (s && s->size() > kMaxEventValueBytes))
            return O::Fail(kErrorInvalidArgument, "an event parameter is empty or too long");
        if (s)
            params.push_back({k, *s});
        else
            params.push_back({k, std::get<int64_t>(v)});
    }
    std::lock_guard lock(mutex_);
    Transaction tx(db_, Transaction::Write);
    if (!tx.ok()) return O::Fail(kErrorUnavailable, "database busy");
    auto caller = ResolveCaller(session);
    if (!caller.ok()) return O::Fail(caller.error);
    // Each device or address, and each signed-in user, stores a bounded number of events.
    const int64_t now = Now();
    const std::string originKey = "events-origin:" + Origin();
    const std::string userKey = "events-user:" + caller.value->userId;
    const bool signedIn = !caller.value->userId.empty();
    // Both locks are checked before anything is counted, so a call refused here leaves the
    // counters as they were. Callers without a user id are limited by origin alone.
    if (LockedFor(db_, originKey, now) || (signedIn && LockedFor(db_, userKey, now)))
        return O::Fail(kErrorTooManyAttempts, "too many analytics events");
    if (CountAttempt(db_, originKey, settings_.limits.eventsPerOrigin, now) ||
        (signedIn && CountAttempt(db_, userKey, settings_.limits.eventsPerUser, now))) {
        // Committing on refusal keeps the updated counters even though no event is stored; without
        // it they would be undone with the transaction.
        tx.Commit();
        return O::Fail(kErrorTooManyAttempts, "too many analytics events");
    }
    Stmt st(db_, "INSERT INTO events(time, uid, name, params) VALUES(?1, ?2, ?3, ?4)");
    if (!st.Bind(1, now).Bind(2, caller.value->userId).Bind(3, name).Bind(4, params.dump()).Run() ||
        !tx.Commit())
        return O::Fail(kErrorUnavailable, "cannot store the event");
    return O::Ok({});
}

Outcome<Done> EmbeddedBackend::SetStorageBucket(const std::string& bucket) {
    if (!ValidBucket(bucket)) return Outcome<Done>::Fail(kErrorInvalidArgument, "bad bucket name");
    std::lock_guard lock(mutex_);
    // One upsert statement replaces the stored name. Objects already held under the old bucket
    // stay in their folder.
    Stmt st(db_,
            "INSERT INTO meta(key, value) VALUES('bucket', ?1) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!st.Bind(1, bucket).Run()) return Outcome<Done>::Fail(kErrorUnavailable, "database busy");
    return Outcome<Done>::Ok({});
}

Outcome<Done> EmbeddedBackend::PutObject(const std::string& bucket, const std::string& path,
                                         const std::string& localFile) {
    // Takes no lock, as it touches files and not the database. The free function does the same
    // work from a folder alone, without an open backend.
    return PutObjectFile(settings_.storageFolder, bucket, path, localFile);
}

Outcome<Done> PutObjectFile(const std::string& storageFolder, const std::string& bucket,
                            const std::string& path, const std::string& localFile) {
    std::string object;
    if (!ValidBucket(bucket) || !ValidObjectPath(path, &object))
        return Outcome<Done>::Fail(kErrorInvalidArgument, "bad object path");
    std::string error;
    // Stores under the normalized path, the same form OpenObject looks up, so "a//b" written here
    // can be read back as "a/b".
    if (!engine::File::CopyFile(localFile, (fs::path(storageFolder) / bucket / object).string(),
                                &error))
        return Outcome<Done>::Fail(kErrorUnavailable, "cannot store the object: " + error);
    return Outcome<Done>::Ok({});
}

Outcome<Done> EmbeddedBackend::BanAccount(const std::string& accountId) {
    // The id becomes part of a tree path, so it is checked as a single key before being joined.
    if (!IsValidKey(accountId)) return Outcome<Done>::Fail(kErrorInvalidArgument, "bad account");
    return AdminSet("Accounts/" + accountId, Json("banned"));
}

bool EmbeddedBackend::AppendToOutbox(const std::string& recipient, const std::string& code) {
    // Now() is in milliseconds and time_t in seconds. The time is written in UTC and takes 20
    // characters, well within the buffer.
    std::time_t t = static_cast<std::time_t>(Now() / 1000);
    char when[32];
    std::tm tm{};
    gmtime_r(&t, &tm);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &tm);
    if (db_.postgres()) {
        // Each statement commits on its own: the code is already stored.
        Stmt add(db_, "INSERT INTO outbox(time, recipient, code) VALUES(?1, ?2, ?3)");
        if (!add.Bind(1, std::string(when)).Bind(2, recipient).Bind(3, code).Run()) return false;
        // Keeps a window of ids: if the newest is 1500, rows up to 500 go and 501 to 1500 stay.
        // Gaps in the sequence mean fewer rows are kept, not more.
        Stmt trim(db_, "DELETE FROM outbox WHERE id <= (SELECT max(id) FROM outbox) - ?1");
        return trim.Bind(1, kOutboxRows).Run();
    }
    std::string line = std::string(when) + "\t" + recipient + "\t" + code + "\n";
    fs::path outbox = fs::path(settings_.folder) / "outbox.txt";
    std::error_code ec;
    // A missing file sets ec, which skips the trimming; the append below then creates it.
    auto size = fs::file_size(outbox, ec);
    if (!ec && size + line.size() > settings_.maxOutboxBytes) {
        // Keep the newest half: older codes have long expired.
        std::ifstream in(outbox, std::ios::binary);
        std::string all(std::istreambuf_iterator<char>(in), {});
        // The cut moves forward to a line break so that the kept part starts with a whole line.
        // With the default 65536, a 65500-byte file and a 50-byte line exceed the bound; the
        // search starts at 32732 and keeps what follows the next newline. If none is found,
        // nothing is kept.
        size_t from = all.size() > settings_.maxOutboxBytes / 2
                          ? all.find('\n', all.size() - settings_.maxOutboxBytes / 2)
                          : std::string::npos;
        std::string kept = from == std::string::npos ? std::string() : all.substr(from + 1);
        // Written beside the outbox so that the rename stays on one file system and replaces the
        // file in one step. The random suffix keeps two processes from sharing a temporary file.
        fs::path tmp = outbox.string() + ".trim-" + RandomHex(4);
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        bool ok =
            fd >= 0 && ::write(fd, kept.data(), kept.size()) == static_cast<ssize_t>(kept.size());
        if (fd >= 0) ::close(fd);
        if (ok) fs::rename(tmp, outbox, ec);
        // A failed trim removes its temporary file and is otherwise ignored: the new code is still
        // appended to the untrimmed outbox.
        if (!ok || ec) fs::remove(tmp, ec);
    }
    // O_APPEND places each write at the current end, and the line goes out in a single call, so
    // lines from several processes do not overwrite one another. A short write is reported as
    // failure.
    int fd = ::open(outbox.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    bool written =
        fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (fd >= 0) ::close(fd);
    return written;
}

std::vector<OutboxEntry> EmbeddedBackend::Outbox() {
    std::vector<OutboxEntry> out;
    if (db_.postgres()) {
        std::lock_guard lock(mutex_);
        Stmt st(db_, "SELECT time, recipient, code FROM outbox ORDER BY id");
        while (st.Row()) out.push_back({st.Text(0), st.Text(1), st.Text(2)});
        return out;
    }
    std::ifstream in(fs::path(settings_.folder) / "outbox.txt");
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first and last tab, so whatever lies between them is the recipient. Lines
        // with no tab or just one are skipped, which also passes over blank or cut-off lines.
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
    // Parsing with exceptions turned off yields a discarded value for unreadable text, so one bad
    // row does not stop the listing.
    while (st.Row())
        out.push_back({st.Text(0), st.Text(1), Json::parse(st.Text(2), nullptr, false)});
    return out;
}

}  // namespace cloud
