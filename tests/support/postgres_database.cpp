/*
 * Creates one PostgreSQL database per object on a running test cluster and drops it on
 * destruction. The cluster's port file supplies the address, and an empty address_ marks a failed
 * creation, after which the destructor has nothing to drop.
 */
#include "support/postgres_database.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace rubo_test {

namespace {

// A missing or empty port file gives an empty address, which the constructor takes to mean that
// the cluster is not running.
std::string ClusterAddress(const std::string& dir, const std::string& db) {
    std::ifstream in(dir + "/port");
    std::string port;
    std::getline(in, port);
    if (port.empty()) return "";
    return "postgresql://rubo@127.0.0.1:" + port + "/" + db + "?passfile=" + dir + "/pgpass";
}

bool Run(const std::string& admin, const std::string& sql, std::string* why) {
    PGconn* c = PQconnectdb(admin.c_str());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(c, sql.c_str());
        // This status is for statements that return no rows; a SELECT would count as a failure.
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok && why) *why = PQresultErrorMessage(r);
        PQclear(r);
    } else if (why) {
        *why = PQerrorMessage(c);
    }
    // libpq requires this call even when the connection failed, to free the object.
    PQfinish(c);
    return ok;
}

}  // namespace

std::string BuildDir() {
    if (const char* env = std::getenv("RUBO_BINARY_DIR"); env && *env) return env;
    // The test binaries sit in <build>/tests.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

PostgresDatabase::PostgresDatabase() {
    clusterDir_ = BuildDir() + "/pg-test";
    std::string admin = ClusterAddress(clusterDir_, "postgres");
    if (admin.empty()) {
        why_ = "PostgreSQL did not start (see " + clusterDir_ + "/data/server.log)";
        return;
    }
    // Process id and counter together keep names distinct across parallel programs and within one,
    // such as t_4242_0 and then t_4242_1.
    static std::atomic<int> next{0};
    name_ = "t_" + std::to_string(::getpid()) + "_" + std::to_string(next++);
    if (!Run(admin, "CREATE DATABASE " + name_, &why_)) {
        why_ = "cannot create a test database: " + why_;
        return;
    }
    // Set last, because a filled address is what tells the destructor to drop the database.
    address_ = ClusterAddress(clusterDir_, name_);
}

PostgresDatabase::~PostgresDatabase() {
    if (address_.empty()) return;
    // The service's connections are closed by now; FORCE ends any that linger.
    Run(ClusterAddress(clusterDir_, "postgres"),
        "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)", nullptr);
}

}  // namespace rubo_test
