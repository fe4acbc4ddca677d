/*
 * Runs the same SQL text on SQLite or PostgreSQL and keeps prepared statements for reuse.
 * Connection::Open picks the driver, and from then on a non-null pg_ routes the calls to libpq. A
 * Stmt borrows a statement from its Connection, takes bindings and runs through Row or Run, so it
 * must end before the Connection does. A Transaction is opened first and checked with ok(), takes
 * record locks through LockRecords where needed, and ends with Commit or, failing that, with a
 * rollback in its destructor.
 */
#include "platform/cloud/sql.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <string>

namespace cloud {

namespace {

// The advisory lock that a whole-database writer holds alone and record writers share (any
// fixed number: this database is the service's own). Records lock by the two-key form, whose
// keys never meet the one-key form's.
constexpr const char* kPgWriteLock = "SELECT pg_advisory_xact_lock(7262)";
constexpr const char* kPgRecordWriteLock = "SELECT pg_advisory_xact_lock_shared(7262)";

// FNV-1a: the same key for a path in every instance of the service.
uint64_t RecordKey(const std::string& path) {
    // Two paths with the same hash share one lock, which costs needless waiting but never lets two
    // writers into one record.
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : path) h = (h ^ c) * 1099511628211ull;
    return h;
}

// libpq reports a null result as PGRES_FATAL_ERROR, so a call that returned nothing counts as
// failed too.
bool PgOk(pg_result* r) {
    auto s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

}  // namespace

bool IsPostgresAddress(const std::string& address) {
    return address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
}

// Copies the text character by character, changing only what stands outside quotes. "path=?1 AND
// length(CAST(value AS BLOB))>?2" becomes "path=$1 AND octet_length(value)>$2"; the digits after
// "?" are copied as ordinary characters.
std::string PostgresSql(const std::string& sql) {
    static const std::string kSqliteBytes = "length(CAST(";
    std::string out;
    out.reserve(sql.size() + 8);
    bool quoted = false;
    for (size_t i = 0; i < sql.size(); ++i) {
        char c = sql[i];
        // A doubled quote inside a literal flips the flag twice, so the scan still counts as
        // quoted after it.
        if (c == '\'') quoted = !quoted;
        if (!quoted && c == '?') {
            out += '$';
            continue;
        }
        if (!quoted && sql.compare(i, kSqliteBytes.size(), kSqliteBytes) == 0) {
            // length(CAST(x AS BLOB)) -> octet_length(x)
            size_t as = sql.find(" AS BLOB))", i);
            if (as != std::string::npos) {
                size_t start = i + kSqliteBytes.size();
                out += "octet_length(" + sql.substr(start, as - start) + ")";
                // One short of the end of the match, because the loop's ++i makes the last step.
                i = as + std::string(" AS BLOB))").size() - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

Connection::~Connection() {
    // Statements go before their connection: sqlite3_close_v2 would otherwise keep the database
    // open until the last one is finalized.
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    if (db_) sqlite3_close_v2(db_);
    if (pg_) PQfinish(pg_);
}

bool Connection::Open(const std::string& address, std::string* error) {
    if (IsPostgresAddress(address)) {
        pg_ = PQconnectdb(address.c_str());
        if (PQstatus(pg_) == CONNECTION_OK) {
            PQclear(PQexec(pg_, "SET client_min_messages = warning"));
            return true;
        }
        // The server's message names no password: libpq does not echo it.
        if (error) *error = std::string("cannot reach the database: ") + PQerrorMessage(pg_);
        PQfinish(pg_);
        // Null again, since postgres() tells the driver from this pointer.
        pg_ = nullptr;
        return false;
    }
    if (sqlite3_open_v2(address.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) == SQLITE_OK)
        return true;
    if (error) *error = "cannot open " + address;
    return false;
}

sqlite3_stmt* Connection::Prepared(const char* sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        // A failed text is not cached, so it is compiled again at its next use, for instance once
        // its table exists.
        sqlite3_finalize(stmt);
        return nullptr;
    }
    cache_.emplace(sql, stmt);
    return stmt;
}

const std::string& Connection::PreparedName(const char* sql) {
    static const std::string kNone;
    auto it = pgNames_.find(sql);
    if (it != pgNames_.end()) return it->second;
    // Names run s1, s2 and so on. Entries leave the map only all together, in Reconnect, so the
    // size plus one is never a name in use.
    std::string name = "s" + std::to_string(pgNames_.size() + 1);
    pg_result* r = PQprepare(pg_, name.c_str(), PostgresSql(sql).c_str(), 0, nullptr);
    bool ok = PgOk(r);
    PQclear(r);
    if (!ok) return kNone;
    return pgNames_.emplace(sql, std::move(name)).first->second;
}

bool Connection::Reconnect() {
    if (!pg_ || PQstatus(pg_) == CONNECTION_OK) return false;
    PQreset(pg_);
    // Prepared statements belong to the server session that PQreset ended. Keeping their names
    // would make later calls run statements the new session does not have.
    pgNames_.clear();
    return PQstatus(pg_) == CONNECTION_OK;
}

bool Connection::Exec(const char* sql, std::string* error) {
    if (pg_) {
        // For several statements PQexec stops at the first error and returns the last result, so
        // one status covers the whole text.
        pg_result* r = PQexec(pg_, sql);
        bool ok = PgOk(r);
        if (!ok && error) *error = PQresultErrorMessage(r);
        PQclear(r);
        return ok;
    }
    char* msg = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc == SQLITE_OK;
}

// A statement that does not compile raises nothing here: pgName_ stays empty or stmt_ null, and
// Row and Run then return false. db_ is set only for PostgreSQL, and the other methods choose the
// driver by it.
Stmt::Stmt(Connection& db, const char* sql) {
    if (db.postgres()) {
        db.Reconnect();
        db_ = &db;
        pgName_ = db.PreparedName(sql);
    } else {
        stmt_ = db.Prepared(sql);
    }
}

Stmt::~Stmt() {
    ClearResult();
    if (!stmt_) return;
    // A statement left in the middle of its rows would keep SQLite's read transaction open.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void Stmt::ClearResult() {
    if (result_) PQclear(result_);
    result_ = nullptr;
    // Before the first row, so that the first ++row_ in Row gives 0.
    row_ = -1;
}

Stmt& Stmt::Bind(int i, const std::string& s) {
    if (db_) {
        // Parameters count from 1, so i must be at least 1. Binding 3 first makes three entries,
        // and 1 and 2 are empty texts, not NULL, until bound.
        if (params_.size() < static_cast<size_t>(i)) {
            params_.resize(i);
            isNull_.resize(i, false);
        }
        params_[i - 1] = s;
        isNull_[i - 1] = false;
        return *this;
    }
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    return *this;
}

Stmt& Stmt::Bind(int i, int64_t v) {
    // Sent as decimal text; the statement was prepared without parameter types, so the server
    // infers them.
    if (db_) return Bind(i, std::to_string(v));
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
}

Stmt& Stmt::BindNull(int i) {
    if (db_) {
        // Bind makes room for the entry and clears its null flag, so the flag is set afterwards.
        Bind(i, std::string());
        isNull_[i - 1] = true;
        return *this;
    }
    sqlite3_bind_null(stmt_, i);
    return *this;
}

bool Stmt::Execute() {
    ClearResult();
    if (pgName_.empty()) return false;
    // Points into params_, which must not change until the call returns. A null pointer is sent as
    // SQL NULL.
    std::vector<const char*> values(params_.size());
    for (size_t i = 0; i < params_.size(); ++i)
        values[i] = isNull_[i] ? nullptr : params_[i].c_str();
    result_ = PQexecPrepared(db_->pg(), pgName_.c_str(), static_cast<int>(values.size()),
                             values.data(), nullptr, nullptr, 0);
    if (PgOk(result_)) return true;
    ClearResult();
    return false;
}

bool Stmt::Row() {
    if (db_) {
        // The first call runs the whole query and later calls step through its result. False means
        // the end or a failure, and a further call after it runs the query again.
        if (!result_) {
            if (!Execute()) return false;
        }
        if (++row_ < PQntuples(result_)) return true;
        ClearResult();
        return false;
    }
    return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW;
}

bool Stmt::Run() {
    if (db_) {
        bool ok = Execute();
        ClearResult();
        return ok;
    }
    if (!stmt_) return false;
    int rc = sqlite3_step(stmt_);
    // Ends the statement at once, so that new values can be bound and Run called again.
    sqlite3_reset(stmt_);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

std::string Stmt::Text(int col) {
    if (db_) {
        if (!result_ || PQgetisnull(result_, row_, col)) return std::string();
        return std::string(PQgetvalue(result_, row_, col),
                           static_cast<size_t>(PQgetlength(result_, row_, col)));
    }
    // Text is fetched before its byte count, because the call may convert the value and the count
    // must be that of the converted text.
    auto p = sqlite3_column_text(stmt_, col);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
}

int64_t Stmt::Int(int col) {
    // NULL reads as empty text and so as 0, which is also what SQLite returns for it.
    if (db_) return std::strtoll(Text(col).c_str(), nullptr, 10);
    return sqlite3_column_int64(stmt_, col);
}

Transaction::Transaction(Connection& db, Kind kind) : db_(db) {
    if (db_.postgres()) {
        // A broken connection is replaced before BEGIN. The advisory lock must come after BEGIN,
        // as it lasts only as long as its transaction.
        db_.Reconnect();
        if (kind != Read)
            ok_ = db_.Exec("BEGIN") && db_.Exec(kind == Write ? kPgWriteLock : kPgRecordWriteLock);
        else
            ok_ = db_.Exec("BEGIN ISOLATION LEVEL REPEATABLE READ");
        if (!ok_) db_.Exec("ROLLBACK");
        return;
    }
    // IMMEDIATE takes the write lock at the start, so a writer that reads first cannot fail later
    // when it moves from reading to writing.
    ok_ = Stmt(db_, kind == Read ? "BEGIN" : "BEGIN IMMEDIATE").Run();
}

Transaction::~Transaction() {
    if (ok_ && !done_)
        db_.postgres() ? void(db_.Exec("ROLLBACK")) : void(Stmt(db_, "ROLLBACK").Run());
}

bool Transaction::LockRecords(const std::set<std::string>& exclusive,
                              const std::set<std::string>& shared) {
    if (!db_.postgres()) return true;
    // The map drops repeated keys and sorts them, which gives every writer the same order.
    // Exclusive paths are entered last and overwrite, so a path in both sets is locked
    // exclusively.
    std::map<uint64_t, bool> keys;  // key, exclusive; ordered by key
    for (const auto& path : shared) keys.emplace(RecordKey(path), false);
    for (const auto& path : exclusive) keys[RecordKey(path)] = true;
    if (keys.empty()) return true;
    std::string sql;
    for (auto [key, alone] : keys) {
        sql += alone ? "SELECT pg_advisory_xact_lock(" : "SELECT pg_advisory_xact_lock_shared(";
        // The 64-bit key is split into two 32-bit halves: 0x0000000200000005 gives the lock (2,5).
        sql += std::to_string(static_cast<int32_t>(key >> 32)) + "," +
               std::to_string(static_cast<int32_t>(key & 0xffffffffu)) + ");";
    }
    return db_.Exec(sql.c_str());
}

bool Transaction::Commit() {
    // Set before the attempt, because both outcomes are settled here and the destructor must not
    // roll back again.
    done_ = true;
    if (db_.postgres()) {
        // A transaction that an error aborted answers COMMIT with ROLLBACK.
        pg_result* r = PQexec(db_.pg(), "COMMIT");
        bool committed = PgOk(r) && std::string(PQcmdStatus(r)) == "COMMIT";
        PQclear(r);
        if (!committed) db_.Exec("ROLLBACK");
        return committed;
    }
    if (Stmt(db_, "COMMIT").Run()) return true;
    // A COMMIT refused as busy leaves SQLite's transaction open, and the next BEGIN on this
    // connection would fail.
    Stmt(db_, "ROLLBACK").Run();
    return false;
}

}  // namespace cloud
