// The networked cloud service: the backend calls over HTTP/JSON on a PostgreSQL database and
// a storage folder. Instances hold nothing of their own but database connections, so several
// may serve one database behind a load balancer.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/cloud/embedded_backend.h"
#include "platform/cloud_service/bounded_server.h"

namespace cloud {

struct ServiceSettings {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port (tests)
    // Database (postgresql://...), storage folder, limits, clock: as for the embedded backend.
    EmbeddedSettings backend;
    // Opens the operator calls when not empty (compared in constant time).
    std::string operatorToken;
    // Requests from these addresses (comma-separated: proxies of our own) carry the client's
    // address in X-Forwarded-For; from any other peer the header is ignored. The client is
    // the last address there that is not one of these proxies: what a client writes itself
    // comes before what the proxies add.
    std::string trustedProxy;
    // Database connections of this instance; 0 sizes them to the machine and the load
    // (PoolSize).
    int connections = 0;
    int threads = 64;  // complete requests served at once
    // How long an idle connection waits for its next request, and a new one for its first
    // (0 drops any request that arrives a few milliseconds after its connection).
    int keepAliveSeconds = 5;
    // Time and size bounds of reading a request (its idle wait is keepAliveSeconds).
    RequestBounds bounds;
};

// The JSON object of a call's request body, bounded in size and depth and checked for UTF-8;
// nothing, with `why` set, when it is malformed.
std::optional<Json> ParseCallBody(const std::string& text, std::string& why);
// Runs the named call of the app's backend (POST /v1/call/<op>) on a parsed body; an unknown
// call fails with kErrorNotFound.
Outcome<Json> RunCall(Backend& backend, const std::string& op, const std::string& session,
                      const Json& body);

// The database connections an instance opens: `connections` when set; else two per processor
// (a connection waits on the database's disk and locks as much as it computes), at least 8,
// and never more than the requests served at once, which is all that can use them.
int PoolSize(const ServiceSettings& settings, unsigned processors);

class Service {
public:
    // Opens the database and binds the address; null with `error` set on failure.
    static std::unique_ptr<Service> Start(ServiceSettings settings, std::string* error);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    int port() const;
    // Serves until Stop() (from another thread or a signal handler's thread).
    void Wait();
    void Stop();

private:
    struct Impl;
    explicit Service(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace cloud
