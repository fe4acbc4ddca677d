// A fresh database of its own for one test, on the private PostgreSQL cluster that the test
// run starts in <build>/pg-test (scripts/pg-cluster, as a CTest fixture).
#pragma once

#include <string>

namespace rubo_test {

// The build folder ($RUBO_BINARY_DIR, else the one holding this test binary).
std::string BuildDir();

class PostgresDatabase {
public:
    // Creates the database; address() is empty (and why() says why) when the cluster is
    // not running.
    PostgresDatabase();
    ~PostgresDatabase();
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    const std::string& address() const { return address_; }
    const std::string& why() const { return why_; }

private:
    std::string clusterDir_, name_, address_, why_;
};

}  // namespace rubo_test
