// The backend of a networked cloud service (rubo-cloud serve), reached over HTTP/JSON with
// libcurl. Its calls run on the client's worker like the embedded backend's.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/cloud/backend.h"

namespace cloud {

// Whether a --cloud value names a service (http:// or https://) rather than a folder.
bool IsServiceAddress(const std::string& address);
// Readies the HTTP library once per process. Its first call sets up the TLS library's state on
// the calling thread, so the app makes it on the main thread before a worker opens a service.
void InitHttpOnce();

class HttpBackend : public Backend {
public:
    // `base` is http://HOST:PORT (a trailing "/" is dropped). `operatorToken`, when given,
    // opens the operator calls. `forwardedFor`, when given, is sent as X-Forwarded-For: the
    // address a proxy of the service's own relays for (the service ignores it from any peer
    // but its trusted proxy).
    explicit HttpBackend(std::string base, std::string operatorToken = "",
                         std::string forwardedFor = "");
    ~HttpBackend() override;

    RUBO_CLOUD_BACKEND_CALLS

    // Operator calls (the service must know the same token).
    Outcome<Json> Admin(const std::string& op, const Json& body);

    struct Answer {
        long status = 0;  // 0: no answer (transport failure)
        std::string body;
        std::string contentRange;
        uint64_t contentLength = 0;
        std::string transportError;
    };
    // One request; `authorization` is the whole header value ("" for none). Thread-safe.
    Answer Request(const std::string& method, const std::string& path,
                   const std::string& authorization, const std::string& body,
                   const std::string& range = "");

private:
    Outcome<Json> Post(const std::string& path, const std::string& authorization, const Json& body);
    Outcome<Json> Call(const std::string& op, const std::string& session, const Json& body);
    void* TakeHandle();
    void GiveBack(void* handle);

    std::string base_;
    std::string operatorToken_;
    std::string forwardedFor_;
    std::mutex mutex_;
    std::vector<void*> idle_;  // CURL easy handles kept for their open connections
};

}  // namespace cloud
