// What the service does with clients that send slowly, never finish a header section, ask
// for ranges that overlap or lie past the end, or send malformed fields: loopback sockets
// that write the request bytes themselves.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

#include "platform/cloud/cloud_fixture.h"
#include "platform/cloud/http_backend.h"
#include "platform/cloud/wire.h"

namespace {

// A client socket on the loopback.
class RawClient {
public:
    // A set `receiveBuffer` bounds what the system holds for this client that it has not read.
    explicit RawClient(int port, int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0)
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) Close();
    }
    ~RawClient() { Close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool ok() const { return fd_ >= 0; }
    // False once the service closed the connection (or refused what was sent).
    bool Send(const std::string& bytes) {
        return ok() && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                           static_cast<ssize_t>(bytes.size());
    }
    // What arrives until the service closes the connection, or `ms` pass without a byte.
    std::string Receive(int ms) {
        std::string got;
        char chunk[4096];
        while (ok()) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, ms) <= 0) break;
            ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            got.append(chunk, static_cast<size_t>(n));
        }
        return got;
    }
    // At most `bytes` of what arrives within `ms`: empty once the service closed the
    // connection (or nothing came).
    std::string ReceiveSome(size_t bytes, int ms) {
        std::string got(bytes, '\0');
        pollfd p{fd_, POLLIN, 0};
        if (!ok() || ::poll(&p, 1, ms) <= 0) return "";
        ssize_t n = ::recv(fd_, got.data(), bytes, 0);
        got.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return got;
    }
    // One whole exchange: the answer's bytes once the service closed the connection.
    std::string Exchange(const std::string& request, int ms = 10000) {
        Send(request);
        return Receive(ms);
    }

private:
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

int StatusOf(const std::string& answer) {
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return 0;
    return std::atoi(answer.c_str() + 9);
}

std::string BodyOf(const std::string& answer) {
    size_t end = answer.find("\r\n\r\n");
    return end == std::string::npos ? "" : answer.substr(end + 4);
}

class BoundedRequestsTest : public rubo_test::CloudTest {
protected:
    void SetUp() override {
        ::setenv("RUBO_TEST_CLOUD", "service", 1);  // these tests are of the service alone
        CloudTest::SetUp();
    }
    std::unique_ptr<cloud::Service> Start(const cloud::ServiceSettings& s) {
        std::string error;
        auto service = cloud::Service::Start(s, &error);
        EXPECT_TRUE(service) << error;
        return service;
    }
    static std::string Get(const std::string& path, const std::string& headers = "") {
        return "GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + headers + "\r\n";
    }
    static std::string Post(const std::string& path, const std::string& body,
                            const std::string& headers = "") {
        return "POST " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + headers +
               "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\n\r\n" + body;
    }
};

TEST_F(BoundedRequestsTest, SlowClientsHoldNoRequestThreadAndLoseTheirConnectionInTime) {
    cloud::ServiceSettings s = ServiceSettings();
    s.threads = 2;
    s.bounds.headSeconds = 2;
    auto service = Start(s);
    ASSERT_TRUE(service);
    // Many more slow clients than request threads, each in the middle of its header section.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 16; ++i) {
        slow.push_back(std::make_unique<RawClient>(service->port()));
        ASSERT_TRUE(slow.back()->Send("GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Slow: "));
    }
    // A health probe is answered at once, though every slow client is still sending.
    RawClient probe(service->port());
    std::string answer = probe.Exchange(Get("/v1/health"), 5000);
    EXPECT_EQ(StatusOf(answer), 200) << answer;
    EXPECT_EQ(BodyOf(answer), "{\"ok\":true}");
    // Past its time for the header section, each slow client is answered 408 and closed.
    for (auto& c : slow) EXPECT_EQ(StatusOf(c->Receive(10000)), 408);
}

TEST_F(BoundedRequestsTest, AnEndlessOrCrowdedHeaderSectionIsRefusedWithoutGrowing) {
    auto service = Start(ServiceSettings());
    ASSERT_TRUE(service);
    const cloud::RequestBounds bounds;
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    std::string crowded;
    for (int i = 0; i <= bounds.maxHeaders; ++i) crowded += "X-H" + std::to_string(i) + ": 1\r\n";
    const Case cases[] = {
        {"one endless header",
         Get("/v1/health", "X-Long: " + std::string(bounds.maxHeadBytes, 'a') + "\r\n"), 431},
        {"too many headers", Get("/v1/health", crowded), 431},
        {"a line without a colon", Get("/v1/health", "no colon here\r\n"), 400},
        {"a body of unsaid length",
         "POST /v1/call/read HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         411},
        {"two lengths",
         "POST /v1/call/read HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nContent-Length: "
         "3\r\n\r\n{}",
         400},
    };
    for (const auto& c : cases) {
        RawClient client(service->port());
        std::string answer = client.Exchange(c.request);
        EXPECT_EQ(StatusOf(answer), c.status) << c.what << ": " << answer;
    }
    // A header section that never ends: refused once it passes the bound, while the client
    // is still in the middle of it (long before its time for the head runs out).
    RawClient endless(service->port());
    ASSERT_TRUE(endless.Send("GET /v1/health HTTP/1.1\r\n"));
    const std::string line = "X-More: " + std::string(1000, 'b') + "\r\n";
    for (size_t sent = 0; sent < 2 * bounds.maxHeadBytes; sent += line.size())
        ASSERT_TRUE(endless.Send(line));
    EXPECT_EQ(StatusOf(endless.Receive(5000)), 431);
    RawClient after(service->port());
    EXPECT_EQ(StatusOf(after.Exchange(Get("/v1/health"))), 200);
}

TEST_F(BoundedRequestsTest, RequestsSentTogetherOnOneConnectionAreAnsweredInOrder) {
    auto service = Start(ServiceSettings());
    ASSERT_TRUE(service);
    // A call with a body that waits for "100 Continue", then two more requests in one write.
    const std::string body = R"({"path": "AppVersion"})";
    RawClient client(service->port());
    ASSERT_TRUE(
        client.Send("POST /v1/call/read HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
                    "Content-Type: application/json\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n"));
    EXPECT_EQ(StatusOf(client.Receive(2000)), 100);
    ASSERT_TRUE(
        client.Send(body + "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n" + Get("/v1/nothing-here")));
    std::string answers = client.Receive(10000);
    std::vector<int> statuses;
    for (size_t at = answers.find("HTTP/1.1 "); at != std::string::npos;
         at = answers.find("HTTP/1.1 ", at + 1))
        statuses.push_back(StatusOf(answers.substr(at)));
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 404})) << answers;
}

TEST_F(BoundedRequestsTest, OverlappingRangesAreMergedAndRangesPastTheEndAnswer416) {
    const std::string local = dataDir() + "/object.bin";
    std::string bytes;
    for (int i = 0; i < 8192; ++i) bytes += static_cast<char>(i * 7);
    std::ofstream(local, std::ios::binary) << bytes;
    ASSERT_TRUE(Admin().PutObject("rubo-content", "Games/g/bundle", local).ok());
    std::string overlapping = "0-8191";
    for (int i = 0; i < 499; ++i) overlapping += ",0-8191";
    std::string disjoint = "0-0";
    for (int i = 1; i < 20; ++i) {
        const std::string at = std::to_string(i * 100);
        disjoint.append(",").append(at).append("-").append(at);
    }
    struct Case {
        std::string range;
        long status;
        std::string body;  // expected bytes, for one range
        std::string contentRange;
    };
    const Case cases[] = {
        {overlapping, 206, bytes, "bytes 0-8191/8192"},
        {"100-199,150-299", 206, bytes.substr(100, 200), "bytes 100-299/8192"},
        {"8000-,-500", 206, bytes.substr(7692), "bytes 7692-8191/8192"},
        {"999999-", 416, "", "bytes */8192"},
        {"8192-9000", 416, "", "bytes */8192"},
        {disjoint, 416, "", "bytes */8192"},
    };
    cloud::HttpBackend http(serviceUrl);
    for (const auto& c : cases) {
        auto a = http.Request("GET", "/v1/objects/rubo-content/Games/g/bundle", "", "", c.range);
        SCOPED_TRACE(c.range.substr(0, 40));
        EXPECT_EQ(a.status, c.status);
        EXPECT_EQ(a.contentRange, c.contentRange);
        if (!c.body.empty()) {
            EXPECT_EQ(a.body, c.body);
        }
        EXPECT_LE(a.body.size(), bytes.size());
    }
}

// A client that reads an object a little at a time, slower than the floor rate, loses the
// answer once the grace time is over: the request thread it held serves others again.
TEST_F(BoundedRequestsTest, AnAnswerReadTooSlowlyEndsAndFreesItsRequestThread) {
    const std::string local = dataDir() + "/large.bin";
    std::ofstream(local, std::ios::binary) << std::string(size_t{32} << 20, 'r');
    ASSERT_TRUE(Admin().PutObject("rubo-content", "Games/g/large", local).ok());
    cloud::ServiceSettings s = ServiceSettings();
    s.threads = 1;
    s.bounds.writeSeconds = 60;  // the reader never stalls a write for long
    s.bounds.sendGraceSeconds = 1;
    s.bounds.minSendBytesPerSecond = size_t{2} << 20;
    auto service = Start(s);
    ASSERT_TRUE(service);
    RawClient reader(service->port(), 32 * 1024);
    ASSERT_TRUE(reader.Send(Get("/v1/objects/rubo-content/Games/g/large")));
    // 4 KiB every 20 ms (200 KiB/s) for 8 s, then a probe on a connection of its own.
    for (int i = 0; i < 400; ++i) {
        reader.ReceiveSome(4096, 100);
        ::usleep(20 * 1000);
    }
    RawClient probe(service->port());
    EXPECT_EQ(StatusOf(probe.Exchange(Get("/v1/health"), 3000)), 200);
}

TEST_F(BoundedRequestsTest, MalformedFieldsAreRefusedWithoutTheServicesInternals) {
    auto service = Start(ServiceSettings());
    ASSERT_TRUE(service);
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"a text timeout",
         Post("/v1/call/start_phone", R"({"phoneNumber": "+21622000000", "timeoutMs": "soon"})"),
         400},
        {"a fractional timeout",
         Post("/v1/call/start_phone", R"({"phoneNumber": "+21622000000", "timeoutMs": 1.5})"), 400},
        {"an object name not UTF-8", Get("/v1/objects/rubo-content/Games/%ff%fe"), 400},
        {"a bucket name not UTF-8", Get("/v1/objects/%c3/Games/x"), 400},
    };
    for (const auto& c : cases) {
        RawClient client(service->port());
        std::string answer = client.Exchange(c.request);
        EXPECT_EQ(StatusOf(answer), c.status) << c.what << ": " << answer;
        EXPECT_EQ(answer.find("EXCEPTION_WHAT"), std::string::npos) << c.what;
        EXPECT_EQ(answer.find("json.exception"), std::string::npos) << c.what;
        auto j = cloud::wire::ParseBounded(BodyOf(answer));
        EXPECT_TRUE(j && j->contains("error")) << c.what << ": " << answer;
    }
}

TEST_F(BoundedRequestsTest, TheClientIsTheLastForwardedAddressThatNoTrustedProxyWrote) {
    // The proxies of this service: the loopback (the peer) and one before it.
    cloud::ServiceSettings s = ServiceSettings();
    s.trustedProxy = "127.0.0.1, 10.9.9.9";
    s.backend.limits.codesPerOrigin.allowed = 2;
    auto service = Start(s);
    ASSERT_TRUE(service);
    auto ask = [&](int number, const std::string& headers) {
        RawClient client(service->port());
        std::string body = R"({"phoneNumber": "+2162300000)" + std::to_string(number) +
                           R"(", "timeoutMs": 60000})";
        return StatusOf(client.Exchange(Post("/v1/call/start_phone", body, headers)));
    };
    // A client that writes a new address of its own into every request, in a line of its
    // own or in front of the list: the proxy's own entry (10.0.0.7) is what counts.
    int refused = 0;
    for (int i = 0; i < 4; ++i) {
        std::string own = "172.16.0." + std::to_string(i + 1);
        std::string headers =
            i % 2 ? "X-Forwarded-For: " + own + "\r\nX-Forwarded-For: 10.0.0.7, 10.9.9.9\r\n"
                  : "X-Forwarded-For: " + own + ", 10.0.0.7, 10.9.9.9\r\n";
        refused += ask(i, headers) == 429;
    }
    EXPECT_EQ(refused, 2);
    // Another client behind the same proxies has an allowance of its own.
    EXPECT_EQ(ask(7, "X-Forwarded-For: 10.0.0.8, 10.9.9.9\r\n"), 200);
}

}  // namespace
