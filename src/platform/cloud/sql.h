// A database connection that keeps its prepared statements, and the statement and
// transaction helpers of the cloud backends. One SQL text serves both drivers: SQLite (the
// embedded backend's file) and PostgreSQL (the networked service's database); statements
// number their parameters ?1, ?2... and the PostgreSQL driver rewrites them as $1, $2...
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace cloud {

// Whether a database address names a PostgreSQL server (postgresql:// or postgres://).
bool IsPostgresAddress(const std::string& address);

// The PostgreSQL form of a statement: ?N becomes $N, SQLite's byte length becomes
// octet_length. Quoted literals are left alone.
std::string PostgresSql(const std::string& sql);

// Owns the connection; statements are prepared once per SQL text and reused.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A SQLite file, or a PostgreSQL server for a postgresql:// address. False with `error`
    // set when it cannot be opened.
    bool Open(const std::string& address, std::string* error);
    bool postgres() const { return pg_ != nullptr; }
    sqlite3* handle() const { return db_; }
    // The cached statement for `sql` (null when it does not compile).
    sqlite3_stmt* Prepared(const char* sql);
    // The name of the server-side prepared statement for `sql` (empty when it does not
    // compile).
    const std::string& PreparedName(const char* sql);
    pg_conn* pg() const { return pg_; }
    // Runs SQL text that may hold several statements (schema, pragmas).
    bool Exec(const char* sql, std::string* error = nullptr);
    // Whether the server connection broke and was opened again (prepared statements are
    // then prepared anew).
    bool Reconnect();

private:
    sqlite3* db_ = nullptr;
    pg_conn* pg_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
    std::unordered_map<std::string, std::string> pgNames_;
};

// One use of a cached statement: bindings are cleared and the statement reset on scope exit.
// Two Stmt objects of the same SQL text must not be alive at once.
class Stmt {
public:
    Stmt(Connection& db, const char* sql);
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
    bool Execute();
    void ClearResult();

    sqlite3_stmt* stmt_ = nullptr;
    Connection* db_ = nullptr;
    std::string pgName_;
    std::vector<std::string> params_;
    std::vector<bool> isNull_;
    pg_result* result_ = nullptr;
    int row_ = -1;
};

// A write transaction excludes every other writer of the database until it ends (SQLite:
// BEGIN IMMEDIATE; PostgreSQL: a transaction-scoped advisory lock, so the instances of the
// service write one at a time, as the processes on one folder do). A record write excludes
// only the writers of the same records on PostgreSQL: it shares that lock with other record
// writes (whole-database writers still wait for it and it for them) and then takes the locks
// of the records it names with LockRecords. A read transaction sees one snapshot. Rolled
// back unless committed.
class Transaction {
public:
    enum Kind { Read, Write, RecordWrite };
    Transaction(Connection& db, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return ok_; }
    // Waits for the records of a record write: each path in `exclusive` excludes every other
    // holder of that path, each in `shared` only its exclusive holders. Taken in one fixed
    // order, so two writers never wait for each other. Nothing to do on SQLite.
    bool LockRecords(const std::set<std::string>& exclusive, const std::set<std::string>& shared);
    bool Commit();

private:
    Connection& db_;
    bool ok_ = false;
    bool done_ = false;
};

}  // namespace cloud
