// A tiny HTTP/1.1 server on 127.0.0.1 (port chosen by the system) for web-request tests.
// Each route answers with a fixed status and body; a slow route sends its body in pieces.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace rubo_test {

class HttpTestServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        int chunks = 1;   // the body is sent in this many pieces
        int pauseMs = 0;  // between pieces
    };

    HttpTestServer();
    ~HttpTestServer();

    void Add(const std::string& path, Route route);
    std::string Url(const std::string& path) const;
    int requests() const { return requests_.load(); }

private:
    void Loop();
    void Serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::thread thread_;
};

}  // namespace rubo_test
