// The networked cloud service: the backend calls over HTTP/JSON on a PostgreSQL database and
// a storage folder. Instances hold nothing of their own but database connections, so several
// may serve one database behind a load balancer.
#pragma once

#include <memory>
#include <string>

#include "platform/cloud/embedded_backend.h"

namespace cloud {

struct ServiceSettings {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port (tests)
    // Database (postgresql://...), storage folder, limits, clock: as for the embedded backend.
    EmbeddedSettings backend;
    // Opens the operator calls when not empty (compared in constant time).
    std::string operatorToken;
    // Requests from this address carry the client's address in X-Forwarded-For (a proxy of
    // our own); from any other peer the header is ignored.
    std::string trustedProxy;
    int connections = 8;  // database connections of this instance
    int threads = 64;     // requests served at once
    // How long an idle connection waits for its next request, and a new one for its first
    // (0 drops any request that arrives a few milliseconds after its connection); a stop
    // waits for it too.
    int keepAliveSeconds = 5;
};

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
