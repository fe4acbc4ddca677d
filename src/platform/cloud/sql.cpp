/*
 * Wraps SQLite so that each SQL text is compiled once per connection and then reused. Connection
 * owns the compiled statements, Stmt borrows one for a single use, and Transaction runs its BEGIN,
 * COMMIT and ROLLBACK through the same cache. The Connection must therefore outlive both.
 */
#include "platform/cloud/sql.h"

#include <sqlite3.h>

namespace cloud {

Connection::~Connection() {
    // Statements go first: sqlite3_close_v2 would keep the connection alive until the last one is
    // finalized.
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    if (db_) sqlite3_close_v2(db_);
}

bool Connection::Open(const std::string& file, std::string* error) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK)
        return true;
    if (error) *error = "cannot open " + file;
    return false;
}

sqlite3_stmt* Connection::Prepared(const char* sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    // A failed compile is not cached, so the same text can succeed later, for example once its
    // table exists.
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    cache_.emplace(sql, stmt);
    return stmt;
}

bool Connection::Exec(const char* sql, std::string* error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc == SQLITE_OK;
}

Stmt::~Stmt() {
    if (!stmt_) return;
    // The reset also ends an unfinished read, which would otherwise hold its lock.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Stmt& Stmt::Bind(int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so `s` may be a temporary.
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    return *this;
}

Stmt& Stmt::Bind(int i, int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
}

Stmt& Stmt::BindNull(int i) {
    sqlite3_bind_null(stmt_, i);
    return *this;
}

bool Stmt::Row() {
    return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW;
}

bool Stmt::Run() {
    if (!stmt_) return false;
    int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

std::string Stmt::Text(int col) {
    // The text is fetched before its byte count, so the count refers to the UTF-8 form. NULL reads
    // as "".
    auto p = sqlite3_column_text(stmt_, col);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
}

int64_t Stmt::Int(int col) {
    return sqlite3_column_int64(stmt_, col);
}

Transaction::Transaction(Connection& db, Kind kind) : db_(db) {
    // IMMEDIATE takes the write lock now, so a conflict shows in ok() and not halfway through the
    // writes.
    ok_ = Stmt(db_, kind == Write ? "BEGIN IMMEDIATE" : "BEGIN").Run();
}

Transaction::~Transaction() {
    if (ok_ && !done_) Stmt(db_, "ROLLBACK").Run();
}

bool Transaction::Commit() {
    // Set first, because a failed COMMIT is rolled back right here and the destructor must not do
    // it again.
    done_ = true;
    if (Stmt(db_, "COMMIT").Run()) return true;
    Stmt(db_, "ROLLBACK").Run();
    return false;
}

}  // namespace cloud
