// A SQLite connection that keeps its prepared statements, and the statement and transaction
// helpers of the embedded backend.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace cloud {

// Owns the connection; statements are prepared once per SQL text and reused.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // False with `error` set when the file cannot be opened.
    bool Open(const std::string& file, std::string* error);
    sqlite3* handle() const { return db_; }
    // The cached statement for `sql` (null when it does not compile).
    sqlite3_stmt* Prepared(const char* sql);
    // Runs SQL text that may hold several statements (schema, pragmas).
    bool Exec(const char* sql, std::string* error = nullptr);

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

// One use of a cached statement: bindings are cleared and the statement reset on scope exit.
// Two Stmt objects of the same SQL text must not be alive at once.
class Stmt {
public:
    Stmt(Connection& db, const char* sql) : stmt_(db.Prepared(sql)) {}
    ~Stmt();
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    Stmt& Bind(int i, const std::string& s);
    Stmt& Bind(int i, int64_t v);
    Stmt& BindNull(int i);
    // True while a row is available.
    bool Row();
    // Runs to the end and resets, keeping the bindings; true on success.
    bool Run();
    std::string Text(int col);
    int64_t Int(int col);

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE (a write) or BEGIN (a read) ... COMMIT, rolled back unless committed.
class Transaction {
public:
    enum Kind { Read, Write };
    Transaction(Connection& db, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return ok_; }
    bool Commit();

private:
    Connection& db_;
    bool ok_ = false;
    bool done_ = false;
};

}  // namespace cloud
