// An HTTP server whose requests are read whole, within bounds of time and size, before a
// request thread sees them. One reader thread holds every connection that is waiting for or
// reading a request; only complete requests go to the request threads, so clients that send
// slowly, or never finish a header section, cost a buffer each and no thread.
#pragma once

#include <httplib.h>

#include <cstddef>
#include <memory>

namespace cloud {

struct RequestBounds {
    int headSeconds = 10;   // from a request's first byte to the end of its header section
    int bodySeconds = 30;   // from the end of the header section to the end of the body
    int idleSeconds = 5;    // a connection waiting for its (next) request
    int writeSeconds = 10;  // one write of an answer that makes no progress
    // An object's answer read more slowly than this on average, once the grace time has
    // passed, is ended: a reader that takes a few bytes now and then holds no request thread.
    size_t minSendBytesPerSecond = 8 * 1024;
    int sendGraceSeconds = 20;
    size_t maxHeadBytes = 16 * 1024;  // request line and header section
    int maxHeaders = 64;
    size_t maxBodyBytes = 4 * 1024 * 1024;  // larger: 413 without reading the body
    // Bodies being read, all connections together; a request over it is answered 503.
    size_t maxBufferedBytes = 64 * 1024 * 1024;
    int maxConnections = 2048;  // more are closed as they arrive
    int requestsPerConnection = 1000;
};

class BoundedServer : public httplib::Server {
public:
    BoundedServer(RequestBounds bounds, int threads);
    ~BoundedServer() override;
    BoundedServer(const BoundedServer&) = delete;
    BoundedServer& operator=(const BoundedServer&) = delete;

    // Closes every connection and ends the reader and the request threads after the requests
    // they serve (call after stop(); the destructor waits for them).
    void StopServing();

private:
    // Called by the listening loop for each accepted connection: hands it to the reader.
    bool process_and_close_socket(socket_t sock) override;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cloud
