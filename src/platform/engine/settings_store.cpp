/*
 * Keeps typed key-value settings in one SQLite table. The setters go through Write and the getters
 * through Read, and the database opens on first use through Db. One mutex guards the handle and
 * the path; Db and OpenLocked expect it to be held already, because it cannot be locked twice by
 * one thread. A typed getter returns a value only if it was stored with that type, while GetAsText
 * and All convert what they find.
 */
#include "platform/engine/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <sstream>

#include "platform/engine/application.h"
#include "platform/engine/log.h"

namespace engine {

namespace {

// These numbers are stored in the type column, so changing them would misread existing stores.
enum Type { kInt = 0, kFloat = 1, kString = 2 };

struct Store {
    sqlite3* db = nullptr;
    std::string path;
    std::mutex mutex;  // the store is main-thread data, but tests and tools touch it from others
};

Store& S() {
    // Never deleted, so the store stays usable while static objects are destroyed at exit.
    static Store* s = new Store();
    return *s;
}

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Debug::LogError(std::string("settings store: ") + (err ? err : "error"));
        sqlite3_free(err);
        return false;
    }
    return true;
}

// The store holds the child's progress and the account id: the user's alone. SQLite gives its
// journal files the mode of the database file, so creating that one 0600 covers all three; a
// store left readable by others by an earlier build is closed to them.
void KeepPrivate(const std::string& path) {
    // The mode applies only when the file is created here, and without O_TRUNC an existing store
    // keeps its content. This has to happen before SQLite opens the path.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string file = path + suffix;
        struct stat st {};
        // Mode 0644 becomes 0600; files of another owner are left alone.
        if (::stat(file.c_str(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077))
            ::chmod(file.c_str(), st.st_mode & 0600);
    }
}

// The old store is closed first, so after a failure none is open and the next Db call tries the
// default file.
bool OpenLocked(const std::string& path) {
    Store& s = S();
    if (s.db) {
        sqlite3_close(s.db);
        s.db = nullptr;
    }
    if (path != ":memory:" && !path.empty()) KeepPrivate(path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        Debug::LogError("settings store: cannot open " + path + ": " +
                        (db ? sqlite3_errmsg(db) : "out of memory"));
        // SQLite can return a handle even when opening fails, and it still has to be closed.
        if (db) sqlite3_close(db);
        return false;
    }
    // Waits up to five seconds for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    // In WAL mode NORMAL does not sync on each commit: a power cut may lose the latest writes but
    // leaves the database consistent.
    if (!Exec(db, "PRAGMA journal_mode=WAL;") || !Exec(db, "PRAGMA synchronous=NORMAL;") ||
        !Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
              "NULL, ival INTEGER, fval REAL, sval TEXT);")) {
        sqlite3_close(db);
        return false;
    }
    // Published only after the table exists, so a non-null handle is ready for queries.
    s.db = db;
    s.path = path;
    return true;
}

// Returns null when opening fails; a later call tries again.
sqlite3* Db() {
    Store& s = S();
    if (!s.db) OpenLocked(Application::DataFile("settings.db"));
    return s.db;
}

// Owns a prepared statement. A null database or a failed prepare leaves it false, and finalizing
// null does nothing. Declare it after the lock guard, so that it is finalized before the mutex is
// released.
struct Stmt {
    sqlite3_stmt* st = nullptr;
    Stmt(sqlite3* db, const char* sql) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            Debug::LogError(std::string("settings store: ") + sqlite3_errmsg(db));
            st = nullptr;
        }
    }
    ~Stmt() { sqlite3_finalize(st); }
    explicit operator bool() const { return st != nullptr; }
};

// The update replaces the type and all three value columns, so a key that changes from text to
// integer keeps none of its old text.
void Write(const std::string& key, Type type, int64_t i, double f, const std::string* str) {
    std::lock_guard lock(S().mutex);
    sqlite3* db = Db();
    Stmt q(db,
           "INSERT INTO prefs(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
           "ON CONFLICT(key) DO UPDATE SET type=?2, ival=?3, fval=?4, sval=?5;");
    if (!q) return;
    sqlite3_bind_text(q.st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(q.st, 2, type);
    sqlite3_bind_int64(q.st, 3, i);
    sqlite3_bind_double(q.st, 4, f);
    if (str)
        sqlite3_bind_text(q.st, 5, str->c_str(), static_cast<int>(str->size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(q.st, 5);
    if (sqlite3_step(q.st) != SQLITE_DONE)
        Debug::LogError("settings store: write of " + key + " failed: " + sqlite3_errmsg(db));
}

// Reads a key; returns false when missing.
bool Read(const std::string& key, int& type, int64_t& i, double& f, std::string& str) {
    std::lock_guard lock(S().mutex);
    sqlite3* db = Db();
    Stmt q(db, "SELECT type, ival, fval, sval FROM prefs WHERE key=?1;");
    if (!q) return false;
    sqlite3_bind_text(q.st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // The outputs are set only when a row is found; callers must check the result before using
    // them.
    if (sqlite3_step(q.st) != SQLITE_ROW) return false;
    type = sqlite3_column_int(q.st, 0);
    i = sqlite3_column_int64(q.st, 1);
    f = sqlite3_column_double(q.st, 2);
    const unsigned char* t = sqlite3_column_text(q.st, 3);
    // The byte count is asked for after the text, so it measures the UTF-8 form; a NULL column
    // reads as an empty string.
    str = t ? std::string(reinterpret_cast<const char*>(t),
                          static_cast<size_t>(sqlite3_column_bytes(q.st, 3)))
            : std::string();
    return true;
}

std::string FloatText(double f) {
    std::ostringstream os;
    // The default stream format keeps six significant digits: 0.1 gives "0.1", 1234567 gives
    // "1.23457e+06".
    os << static_cast<float>(f);
    return os.str();
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    std::lock_guard lock(S().mutex);
    return OpenLocked(path);
}

// The next access opens the default file, not the path last given to Open.
void PlayerPrefs::Close() {
    std::lock_guard lock(S().mutex);
    if (S().db) sqlite3_close(S().db);
    S().db = nullptr;
    S().path.clear();
}

std::string PlayerPrefs::path() {
    std::lock_guard lock(S().mutex);
    // Opens the store if needed, so that there is a path to report.
    Db();
    return S().path;
}

void PlayerPrefs::SetInt(const std::string& key, int32_t v) {
    Write(key, kInt, v, 0, nullptr);
}
void PlayerPrefs::SetFloat(const std::string& key, float v) {
    Write(key, kFloat, 0, v, nullptr);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& v) {
    Write(key, kString, 0, 0, &v);
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t d) {
    int type;
    int64_t i;
    double f;
    std::string s;
    // The type is unset when Read fails, so Read must be tested first. A key stored by SetFloat
    // yields the default here, even if its value is whole.
    if (!Read(key, type, i, f, s) || type != kInt) return d;
    return static_cast<int32_t>(i);
}

float PlayerPrefs::GetFloat(const std::string& key, float d) {
    int type;
    int64_t i;
    double f;
    std::string s;
    if (!Read(key, type, i, f, s) || type != kFloat) return d;
    return static_cast<float>(f);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
    int type;
    int64_t i;
    double f;
    std::string s;
    if (!Read(key, type, i, f, s) || type != kString) return d;
    return s;
}

// True for a key of any type, so a typed getter may still return its default.
bool PlayerPrefs::HasKey(const std::string& key) {
    int type;
    int64_t i;
    double f;
    std::string s;
    return Read(key, type, i, f, s);
}

// Deleting a missing key changes nothing and logs no error.
void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(S().mutex);
    Stmt q(Db(), "DELETE FROM prefs WHERE key=?1;");
    if (!q) return;
    sqlite3_bind_text(q.st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(q.st);
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(S().mutex);
    if (sqlite3* db = Db()) Exec(db, "DELETE FROM prefs;");
}

// Each write has already committed on its own; this moves the WAL into the database file. A
// passive checkpoint does not wait for other connections, so part of it may remain.
void PlayerPrefs::Save() {
    std::lock_guard lock(S().mutex);
    if (sqlite3* db = Db())
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::optional<std::string> PlayerPrefs::GetAsText(const std::string& key) {
    int type;
    int64_t i;
    double f;
    std::string s;
    // A missing key gives nullopt, whereas a stored empty string gives an empty text.
    if (!Read(key, type, i, f, s)) return std::nullopt;
    if (type == kInt) return std::to_string(i);
    if (type == kFloat) return FloatText(f);
    return s;
}

std::vector<std::pair<std::string, std::string>> PlayerPrefs::All() {
    std::vector<std::pair<std::string, std::string>> out;
    std::lock_guard lock(S().mutex);
    // SQLite compares keys byte by byte by default, so "Zoo" comes before "apple".
    Stmt q(Db(), "SELECT key, type, ival, fval, sval FROM prefs ORDER BY key;");
    if (!q) return out;
    while (sqlite3_step(q.st) == SQLITE_ROW) {
        // The column is declared NOT NULL, so the key is read without the null check that the text
        // value needs.
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q.st, 0));
        int type = sqlite3_column_int(q.st, 1);
        std::string v;
        if (type == kInt)
            v = std::to_string(sqlite3_column_int64(q.st, 2));
        else if (type == kFloat)
            v = FloatText(sqlite3_column_double(q.st, 3));
        else if (const unsigned char* t = sqlite3_column_text(q.st, 4))
            v = reinterpret_cast<const char*>(t);
        out.emplace_back(std::move(key), std::move(v));
    }
    return out;
}

}  // namespace engine
