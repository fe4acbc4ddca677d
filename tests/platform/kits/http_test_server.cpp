/*
 * Runs a small blocking server on one background thread, which accepts a connection, answers it
 * and closes it before taking the next. Tests add routes from their own thread, so the route map
 * is guarded by a mutex, while the stop flag and request count are atomic.
 */
#include "http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace rubo_test {

HttpTestServer::HttpTestServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back the one it chose.
    addr.sin_port = 0;
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listenFd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because Loop uses listenFd_ as soon as it runs.
    thread_ = std::thread([this] { Loop(); });
}

HttpTestServer::~HttpTestServer() {
    // The flag must be set before the join or Loop would not end, and the socket is closed only
    // once no thread polls it.
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

void HttpTestServer::Add(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::string HttpTestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpTestServer::Loop() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms limit lets the loop notice stop_ even when nobody connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        Serve(fd);
        ::close(fd);
    }
}

void HttpTestServer::Serve(int fd) {
    std::string request;
    char buf[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, static_cast<size_t>(n));
    }
    ++requests_;
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4:
    // "/a".
    size_t sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
    std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
    Route route{404, "not found", 1, 0};
    {
        std::lock_guard lock(mutex_);
        // The route is copied so that the lock is not held during a slow send.
        if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
    }
    std::string head = "HTTP/1.1 " + std::to_string(route.status) +
                       " X\r\nContent-Length: " + std::to_string(route.body.size()) +
                       "\r\nConnection: close\r\n\r\n";
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    // Adding 1 keeps the step above zero: 1000 bytes in 20 chunks gives steps of 51, the last one
    // 31.
    size_t piece = route.body.size() / std::max(route.chunks, 1) + 1;
    for (size_t at = 0; at < route.body.size() && !stop_; at += piece) {
        size_t n = std::min(piece, route.body.size() - at);
        if (::send(fd, route.body.data() + at, n, MSG_NOSIGNAL) < 0) return;
        if (route.pauseMs) std::this_thread::sleep_for(std::chrono::milliseconds(route.pauseMs));
    }
}

}  // namespace rubo_test
