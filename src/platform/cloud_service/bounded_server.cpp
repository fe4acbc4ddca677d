/*
 * Runs an httplib server in which one reader thread collects whole requests and a fixed set of
 * request threads answers them, so a slow sender occupies no request thread. An accepted socket
 * enters `arriving`, is polled by ReadLoop, and moves to `ready` once Advance finds its request
 * complete. Serve lets httplib handle it from memory, then closes the connection or puts it back
 * in `arriving`. Limits on sizes, times and connection count apply along the way. A connection has
 * one holder at a time, and the mutex guards the handovers and the body budget.
 */
#include "platform/cloud_service/bounded_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace cloud {

namespace {

using Clock = std::chrono::steady_clock;

// A connection between requests: its socket, the bytes read and not yet served (a whole
// request once it goes to a request thread, perhaps the start of the next one after it).
struct Connection {
    // The struct has no destructor, so dropping a connection does not close its socket, and moving
    // one copies the number. -1 marks a connection that was closed or handed on.
    int fd = -1;
    std::string peerIp, localIp;
    int peerPort = 0, localPort = 0;
    std::string buffer;
    // Idle turns to Head with the first buffered byte, Head to Body once the header section is
    // accepted, and Body back to Idle when the request is complete.
    enum class Phase { Idle, Head, Body } phase = Phase::Idle;
    // Set when a phase begins and not extended by arriving bytes, so trickling data does not
    // prolong a phase.
    Clock::time_point deadline;
    size_t requestBytes = 0;  // head + body, once the head is known
    size_t reserved = 0;      // of the shared body budget
    int served = 0;
};

// If the lookup fails, both outputs stay as they were. An address family other than IPv4 and IPv6
// gives an empty address and leaves the port alone.
void AddressOf(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    int rc = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len)
                  : ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (rc != 0) return;
    char text[INET6_ADDRSTRLEN] = "";
    if (addr.ss_family == AF_INET) {
        auto* a = reinterpret_cast<sockaddr_in*>(&addr);
        ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&addr);
        ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
        port = ntohs(a->sin6_port);
    }
    ip = text;
}

// Writes all of `data` to a non-blocking socket, waiting at most `seconds` for each step.
bool SendAll(int fd, const char* data, size_t size, int seconds) {
    // A send may take part of the data, so the loop goes on from where it stopped. The time limit
    // restarts with each wait; it does not bound the whole transfer.
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the process.
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, seconds * 1000) <= 0) return false;
            continue;
        }
        return false;
    }
    return true;
}

// What httplib reads a request from: the bytes the reader collected. The answer goes straight
// to the socket.
class BufferedStream : public httplib::Stream {
public:
    // Keeps a reference, so the connection must outlive the stream and stay in place while it is
    // used.
    BufferedStream(Connection& c, int writeSeconds) : c_(c), writeSeconds_(writeSeconds) {}
    bool is_readable() const override { return pos_ < c_.buffer.size(); }
    bool is_writable() const override {
        pollfd p{c_.fd, POLLOUT, 0};
        return ::poll(&p, 1, writeSeconds_ * 1000) > 0;
    }
    // Never waits for the socket, because the whole request was buffered before the stream was
    // made. An exhausted buffer returns 0, the end of the stream.
    ssize_t read(char* ptr, size_t size) override {
        size_t n = std::min(size, c_.buffer.size() - pos_);
        std::copy_n(c_.buffer.data() + pos_, n, ptr);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }
    // Reports all or nothing: a partly sent answer counts as -1.
    ssize_t write(const char* ptr, size_t size) override {
        return SendAll(c_.fd, ptr, size, writeSeconds_) ? static_cast<ssize_t>(size) : -1;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = c_.peerIp;
        port = c_.peerPort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = c_.localIp;
        port = c_.localPort;
    }
    socket_t socket() const override { return c_.fd; }
    // Drops what the request used; the rest is the start of the next request.
    void KeepUnread() { c_.buffer.erase(0, pos_); }

private:
    Connection& c_;
    int writeSeconds_;
    size_t pos_ = 0;
};

// Header names ignore case. The casts matter because tolower is undefined for negative char
// values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Lines are split at the line feed, so the carriage return is still attached here; removing it
    // leaves the blank line that ends the headers empty.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// What the header section says about the body.
struct Head {
    int refusal = 0;  // an HTTP status to answer at once, 0 when the request may go on
    size_t bodyBytes = 0;
    bool expectsContinue = false;
    // Offsets of the Expect line in the buffer, the end lying past its line feed, so that Advance
    // can cut the line out whole.
    size_t expectLineStart = 0, expectLineEnd = 0;
};

// `headEnd` is the offset just past the blank line. Only lines before it are examined, so body
// bytes already in the buffer are not taken for headers.
Head ReadHead(const std::string& buffer, size_t headEnd, const RequestBounds& bounds) {
    Head h;
    std::optional<size_t> length;
    int headers = 0;
    size_t pos = buffer.find('\n');  // the request line
    while (pos != std::string::npos && pos + 1 < headEnd) {
        size_t start = pos + 1;
        size_t end = buffer.find('\n', start);
        if (end == std::string::npos || end >= headEnd) break;
        pos = end;
        std::string_view line(buffer.data() + start, end - start);
        if (Trim(line).empty()) break;
        if (++headers > bounds.maxHeaders) return {431};
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) return {400};
        std::string_view name = line.substr(0, colon), value = Trim(line.substr(colon + 1));
        if (EqualsNoCase(name, "Content-Length")) {
            size_t n = 0;
            // Eighteen digits stay below 10^18, which fits a 64-bit size_t, so the sum below
            // cannot overflow. Signs, inner spaces and an empty value are refused.
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(),
                             [](char c) { return c >= '0' && c <= '9'; }))
                return {400};
            for (char c : value) n = n * 10 + static_cast<size_t>(c - '0');
            // Repeated lengths pass if they agree; with 5 and 7 the end of the body would be
            // ambiguous.
            if (length && *length != n) return {400};
            length = n;
        } else if (EqualsNoCase(name, "Transfer-Encoding")) {
            return {411};  // bodies must say their length
        } else if (EqualsNoCase(name, "Expect") && EqualsNoCase(value, "100-continue")) {
            h.expectsContinue = true;
            h.expectLineStart = start;
            h.expectLineEnd = end + 1;
        }
    }
    // No length means no body, so whatever follows the header section belongs to the next request.
    h.bodyBytes = length.value_or(0);
    if (h.bodyBytes > bounds.maxBodyBytes) return {413};
    return h;
}

// The default stands for 503, the one status passed to Refuse without a case here.
const char* StatusText(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Service Unavailable";
    }
}

}  // namespace

struct BoundedServer::Impl {
    RequestBounds bounds;
    int wake = -1;  // eventfd: new or returned connections, or the stop

    // Guards `arriving`, `ready` and `buffered`. Close and Release take it themselves, so neither
    // may be called while it is held.
    std::mutex mutex;
    std::vector<Connection> arriving;  // accepted or served, for the reader to take
    std::deque<Connection> ready;      // complete requests, for the request threads
    std::condition_variable readyCv;
    std::atomic<bool> stopping{false};
    // Connections accepted and not yet closed, wherever they are held. Raised in
    // process_and_close_socket and lowered in Close.
    std::atomic<int> open{0};
    size_t buffered = 0;  // bytes of bodies reserved, under `mutex`

    std::thread reader;
    std::vector<std::thread> workers;

    // Makes the reader's poll return. Several calls before the reader looks merge into one
    // wake-up, which is enough because it takes the whole `arriving` list.
    void Wake() {
        uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(wake, &one, sizeof one);
    }

    // A second call does nothing, since the descriptor is -1 by then; this keeps `open` from being
    // lowered twice.
    void Close(Connection& c) {
        if (c.fd < 0) return;
        Release(c);
        ::close(c.fd);
        c.fd = -1;
        --open;
    }

    void Release(Connection& c) {
        if (!c.reserved) return;
        std::lock_guard lock(mutex);
        buffered -= c.reserved;
        c.reserved = 0;
    }

    // Answers a request that will not be served, and closes its connection. The peer may
    // still be sending: the write side ends first and what arrives is read away briefly,
    // so that the answer is not lost to a reset.
    void Refuse(Connection& c, int status) {
        // Has the shape of wire::ErrorJson with code and message alone; wire::ErrorFromJson fills
        // in 0 and false for the rest.
        std::string body = "{\"error\":{\"code\":" + std::to_string(status == 408 ? 1 : 3) +
                           ",\"message\":\"request refused (HTTP " + std::to_string(status) +
                           ")\"}}";
        std::string answer =
            "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
        // Runs on the reader thread, hence the short wait. A failed send is ignored because the
        // connection closes either way.
        SendAll(c.fd, answer.data(), answer.size(), 1);
        ::shutdown(c.fd, SHUT_WR);
        char sink[4096];
        auto until = Clock::now() + std::chrono::milliseconds(200);
        // Ends after 1 MiB, after about 200 ms, or when the peer closes or fails, whichever comes
        // first. A quiet peer is polled again until the time is up.
        for (size_t drained = 0; drained < (1u << 20) && Clock::now() < until;) {
            pollfd p{c.fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            ssize_t n = ::recv(c.fd, sink, sizeof sink, 0);
            if (n <= 0) break;
            drained += static_cast<size_t>(n);
        }
        Close(c);
    }

    // Moves a connection on after bytes arrived; false when it left the reader (refused,
    // closed or complete).
    bool Advance(Connection& c) {
        // The phases are tested in sequence, so one call can carry a connection from Idle to
        // `ready` when head and body arrived together.
        auto now = Clock::now();
        if (c.phase == Connection::Phase::Idle && !c.buffer.empty()) {
            c.phase = Connection::Phase::Head;
            c.deadline = now + std::chrono::seconds(bounds.headSeconds);
        }
        if (c.phase == Connection::Phase::Head) {
            size_t end = c.buffer.find("\r\n\r\n");
            size_t headBytes = end == std::string::npos ? 0 : end + 4;
            if (end == std::string::npos) {
                // With a limit of 100, a buffer of 100 bytes without the blank line waits for more
                // and one of 101 is refused. Wanted asks for one byte beyond the limit so that
                // this can be seen.
                if (c.buffer.size() > bounds.maxHeadBytes) {
                    Refuse(c, 431);
                    return false;
                }
                return true;
            }
            // Needed besides the test above: a head whose blank line is already in the buffer
            // never reaches that test, however long it is.
            if (headBytes > bounds.maxHeadBytes) {
                Refuse(c, 431);
                return false;
            }
            Head h = ReadHead(c.buffer, headBytes, bounds);
            if (h.refusal) {
                Refuse(c, h.refusal);
                return false;
            }
            if (h.expectsContinue) {
                // Answered here, since the body is read before httplib sees the request.
                c.buffer.erase(h.expectLineStart, h.expectLineEnd - h.expectLineStart);
                // The head shrinks with the removed line: a 200-byte head that loses the 22 bytes
                // of "Expect: 100-continue" and its line end counts 178. Otherwise requestBytes
                // would be too large and the request would never look complete.
                headBytes -= h.expectLineEnd - h.expectLineStart;
                // A client that has already sent its whole body is not waiting for this interim
                // answer.
                if (h.bodyBytes > 0 && c.buffer.size() < headBytes + h.bodyBytes) {
                    static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
                    SendAll(c.fd, kContinue, sizeof kContinue - 1, 1);
                }
            }
            {
                std::lock_guard lock(mutex);
                // Test and addition share one lock, because request threads lower the total at the
                // same time. With a budget of 10 and 9 in use, a body of 2 reserves nothing and is
                // refused below; a request without a body always passes.
                if (buffered + h.bodyBytes <= bounds.maxBufferedBytes) {
                    buffered += h.bodyBytes;
                    c.reserved = h.bodyBytes;
                }
            }
            if (h.bodyBytes && !c.reserved) {
                Refuse(c, 503);
                return false;
            }
            c.requestBytes = headBytes + h.bodyBytes;
            c.phase = Connection::Phase::Body;
            c.deadline = now + std::chrono::seconds(bounds.bodySeconds);
        }
        // The buffer may be longer than the request; the surplus travels along as the start of the
        // next one.
        if (c.phase == Connection::Phase::Body && c.buffer.size() >= c.requestBytes) {
            c.phase = Connection::Phase::Idle;
            {
                std::lock_guard lock(mutex);
                ready.push_back(std::move(c));
            }
            // The request thread now owns the socket and may already be using it, while the move
            // left the old number here. Returning false makes ReadLoop drop this entry.
            c.fd = -1;
            readyCv.notify_one();
            return false;
        }
        return true;
    }

    // Bytes to read at most now: a head may be followed by more; a body is read to its end.
    size_t Wanted(const Connection& c) const {
        // Stops at the end of the body, so reading it takes nothing of a following request.
        if (c.phase == Connection::Phase::Body)
            return c.requestBytes > c.buffer.size() ? c.requestBytes - c.buffer.size() : 0;
        return bounds.maxHeadBytes + 1 - std::min(c.buffer.size(), bounds.maxHeadBytes);
    }

    // `conns` belongs to this thread alone, so the lock is held just to take new arrivals and not
    // while polling or reading.
    void ReadLoop() {
        std::vector<Connection> conns;
        std::vector<char> chunk(64 * 1024);
        while (!stopping) {
            {
                std::lock_guard lock(mutex);
                for (auto& c : arriving) conns.push_back(std::move(c));
                arriving.clear();
            }
            // Connections that came back with a next request already read.
            for (size_t i = 0; i < conns.size();) {
                // poll reports new socket data, not bytes already in the buffer; without this step
                // a fully buffered next request could sit until its idle deadline. An incomplete
                // one changes to Head and stays in the list.
                if (conns[i].phase == Connection::Phase::Idle && !conns[i].buffer.empty() &&
                    !Advance(conns[i])) {
                    conns.erase(conns.begin() + static_cast<long>(i));
                    continue;
                }
                ++i;
            }
            std::vector<pollfd> fds;
            // The wake descriptor takes slot 0, so connection i is found at slot i + 1. `conns`
            // must not change between here and the loop that reads the results.
            fds.push_back({wake, POLLIN, 0});
            auto now = Clock::now();
            int timeoutMs = 1000;
            for (auto& c : conns) {
                fds.push_back({c.fd, POLLIN, 0});
                auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(c.deadline - now).count();
                // Narrows the wait to the nearest deadline, at most one second. The added 1 makes
                // up for rounding down: 250.7 ms left counts as 250 and waits 251. A deadline
                // already past gives 0.
                timeoutMs = static_cast<int>(std::clamp<int64_t>(left + 1, 0, timeoutMs));
            }
            int n = ::poll(fds.data(), fds.size(), timeoutMs);
            // After an interrupting signal the result fields are still zero, so the pass goes on
            // and just checks deadlines.
            if (n < 0 && errno != EINTR) break;
            if (fds[0].revents & POLLIN) {
                // Reading resets the counter so that the next poll can sleep. New connections are
                // queued before the wake-up, so one arriving after this read signals again.
                uint64_t count;
                [[maybe_unused]] auto r = ::read(wake, &count, sizeof count);
            }
            now = Clock::now();
            std::vector<Connection> kept;
            kept.reserve(conns.size());
            for (size_t i = 0; i < conns.size(); ++i) {
                Connection& c = conns[i];
                short ev = fds[i + 1].revents;
                bool alive = true;
                if (ev & (POLLIN | POLLHUP | POLLERR)) {
                    size_t want = std::min(Wanted(c), chunk.size());
                    ssize_t got = want ? ::recv(c.fd, chunk.data(), want, 0) : 0;
                    if (got > 0) {
                        c.buffer.append(chunk.data(), static_cast<size_t>(got));
                        alive = Advance(c);
                    } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                        Close(c);
                        alive = false;
                    }
                }
                // Checked even when bytes just arrived, against the deadline Advance may have
                // renewed. An idle connection has no request to answer and is closed silently; an
                // unfinished one gets 408.
                if (alive && now >= c.deadline) {
                    if (c.phase == Connection::Phase::Idle)
                        Close(c);
                    else
                        Refuse(c, 408);
                    alive = false;
                }
                if (alive) kept.push_back(std::move(c));
            }
            conns = std::move(kept);
        }
        // Closes what this thread holds and what waits for it. Connections that request threads
        // give back later are left to the destructor.
        for (auto& c : conns) Close(c);
        std::vector<Connection> left;
        {
            std::lock_guard lock(mutex);
            left.swap(arriving);
        }
        for (auto& c : left) Close(c);
    }

    // Each request thread runs this loop. A connection is held by one thread at a time, so
    // requests sent back to back on it are answered in order.
    void Serve(BoundedServer& server) {
        for (;;) {
            Connection c;
            {
                std::unique_lock lock(mutex);
                readyCv.wait(lock, [&] { return stopping || !ready.empty(); });
                // Tests the queue rather than the stop flag, so requests already complete at the
                // stop are still served before the thread ends.
                if (ready.empty()) return;
                c = std::move(ready.front());
                ready.pop_front();
            }
            // The body leaves the shared budget as handling begins; the budget covers bodies being
            // read or queued.
            Release(c);
            // Counts this request first: with a limit of 1 the first request is already the last.
            // httplib is told, so that its answer announces the close.
            bool last = ++c.served >= bounds.requestsPerConnection || stopping;
            bool closed = false;
            BufferedStream stream(c, bounds.writeSeconds);
            bool ok = server.process_request(stream, last, closed, nullptr);
            stream.KeepUnread();
            if (!ok || closed || last || stopping) {
                Close(c);
                continue;
            }
            c.phase = Connection::Phase::Idle;
            c.deadline = Clock::now() + std::chrono::seconds(bounds.idleSeconds);
            {
                std::lock_guard lock(mutex);
                // The connection must be in the list before Wake, or the reader could wake, find
                // nothing and sleep again.
                arriving.push_back(std::move(c));
            }
            Wake();
        }
    }
};

// Bounds and the wake descriptor are set before the threads start, since those use them without a
// lock. At least one request thread is made, even for zero or a negative count.
BoundedServer::BoundedServer(RequestBounds bounds, int threads) : impl_(std::make_unique<Impl>()) {
    impl_->bounds = bounds;
    impl_->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // The listening loop hands each connection over at once (see process_and_close_socket).
    struct Inline : httplib::TaskQueue {
        // Runs the task on the listening thread, which is acceptable because
        // process_and_close_socket just queues the connection.
        void enqueue(std::function<void()> fn) override { fn(); }
        void shutdown() override {}
    };
    // httplib takes ownership of the queue returned here and deletes it.
    new_task_queue = [] { return new Inline; };
    impl_->reader = std::thread([this] { impl_->ReadLoop(); });
    for (int i = 0; i < std::max(threads, 1); ++i)
        impl_->workers.emplace_back([this] { impl_->Serve(*this); });
}

// The threads are joined first, because they use this object and the wake descriptor. After that
// no other thread touches the lists, and connections still in them are closed before the
// descriptor.
BoundedServer::~BoundedServer() {
    StopServing();
    if (impl_->reader.joinable()) impl_->reader.join();
    for (auto& w : impl_->workers)
        if (w.joinable()) w.join();
    std::deque<Connection> left;
    std::vector<Connection> back;
    {
        std::lock_guard lock(impl_->mutex);
        left.swap(impl_->ready);
        back.swap(impl_->arriving);
    }
    for (auto& c : left) impl_->Close(c);
    for (auto& c : back) impl_->Close(c);
    if (impl_->wake >= 0) ::close(impl_->wake);
}

// Signals and returns without waiting; the destructor joins the threads. httplib's own listening
// loop is not stopped here, but sockets it still hands over are closed at once.
void BoundedServer::StopServing() {
    impl_->stopping = true;
    impl_->readyCv.notify_all();
    impl_->Wake();
}

// Called by httplib with each accepted socket and owns it from then on. Despite the name, an
// admitted socket stays open after the return; at the connection limit or after the stop it is
// closed without an answer.
bool BoundedServer::process_and_close_socket(socket_t sock) {
    if (impl_->stopping || impl_->open >= impl_->bounds.maxConnections) {
        ::close(sock);
        return false;
    }
    ++impl_->open;
    // The socket is made non-blocking before it is queued: the reader serves many connections and
    // must not stall in recv, and SendAll relies on EAGAIN to apply its time limit.
    Connection c;
    c.fd = sock;
    ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
    AddressOf(sock, true, c.peerIp, c.peerPort);
    AddressOf(sock, false, c.localIp, c.localPort);
    c.deadline = Clock::now() + std::chrono::seconds(impl_->bounds.idleSeconds);
    {
        std::lock_guard lock(impl_->mutex);
        impl_->arriving.push_back(std::move(c));
    }
    impl_->Wake();
    return true;
}

}  // namespace cloud
