/*
 * Exercises the web request kit against the local HTTP server: bodies kept in memory, downloads to
 * a file, errors, cancelling, timeouts and configurable service addresses. Each test starts a
 * request task and waits for it, then checks either the result or the error code, HTTP status and
 * recoverable flag. Slow routes keep a transfer going long enough to be interrupted.
 */
#include "platform/kits/web_request.h"

#include <filesystem>
#include <fstream>

#include "http_test_server.h"
#include "platform/cloud/cloud_fixture.h"

namespace {

namespace fs = std::filesystem;

class WebRequestTest : public rubo_test::CloudTest {
protected:
    // A member, so each test gets a new server with no routes; its destructor joins the server
    // thread.
    rubo_test::HttpTestServer server;
};

TEST_F(WebRequestTest, GetsTextIntoMemory) {
    server.Add("/", {200, "197.0.0.1", 1, 0});
    auto t = kits::WebRequest::Get(server.Url("/"));
    ASSERT_TRUE(Succeeds(t)) << t.Error().message;
    EXPECT_EQ(t.Result().httpStatus, 200);
    EXPECT_EQ(t.Result().text(), "197.0.0.1");
}

TEST_F(WebRequestTest, HttpErrorsAndUnreachableHostsAreFailures) {
    server.Add("/broken", {500, "oops", 1, 0});
    struct Case {
        std::string url;
        int code;
        int http;
    };
    // A protocol error carries the status the server sent. When no HTTP answer arrives, as with a
    // closed port or an unsupported scheme, the status is 0.
    const Case cases[] = {
        {server.Url("/nothing-here"), kits::kWebErrorProtocol, 404},
        {server.Url("/broken"), kits::kWebErrorProtocol, 500},
        {"http://127.0.0.1:1/", kits::kWebErrorConnection, 0},
        {"ftp://127.0.0.1/x", kits::kWebErrorConnection, 0},
    };
    for (const auto& c : cases) {
        auto t = kits::WebRequest::Get(c.url);
        ASSERT_TRUE(Await(t).IsFaulted()) << c.url;
        EXPECT_EQ(t.Error().code, c.code) << c.url;
        EXPECT_EQ(t.Error().httpResultCode, c.http) << c.url;
    }
}

TEST_F(WebRequestTest, DownloadsToAFileWithProgress) {
    std::string body(200000, 'p');
    server.Add("/w320/tn.png", {200, body, 8, 1});
    std::string dest = dataDir() + "/flag.png";
    // Atomic, so the progress callback may run on a different thread from the check.
    std::atomic<uint64_t> last{0};
    kits::WebRequestOptions o;
    o.destinationFile = dest;
    o.progress = [&](uint64_t got, uint64_t) { last = got; };
    auto t = kits::WebRequest::Get(server.Url("/w320/tn.png"), o);
    ASSERT_TRUE(Succeeds(t)) << t.Error().message;
    EXPECT_EQ(t.Result().bytes, body.size());
    // With a destination file the bytes go to disk and the in-memory body stays empty.
    EXPECT_TRUE(t.Result().body.empty());
    EXPECT_EQ(fs::file_size(dest), body.size());
    EXPECT_EQ(last.load(), body.size());
}

TEST_F(WebRequestTest, FailedOrCancelledFileDownloadLeavesNoFile) {
    // 50 pieces with 5 ms pauses take about 250 ms, so the cancel sent by the first progress call
    // arrives mid-transfer.
    server.Add("/slow", {200, std::string(100000, 's'), 50, 5});
    std::string dest = dataDir() + "/slow.bin";
    cloud::CancellationTokenSource source;
    kits::WebRequestOptions o;
    o.destinationFile = dest;
    o.cancel = source.Token();
    o.progress = [&](uint64_t, uint64_t) { source.Cancel(); };
    auto t = kits::WebRequest::Get(server.Url("/slow"), o);
    EXPECT_TRUE(Await(t).IsCanceled());

    kits::WebRequestOptions missing;
    missing.destinationFile = dest;
    EXPECT_TRUE(Await(kits::WebRequest::Get(server.Url("/absent"), missing)).IsFaulted());
    // Searches for the name as a substring, so a partial file with an added prefix or suffix would
    // be caught too.
    for (const auto& e : fs::directory_iterator(dataDir()))
        EXPECT_EQ(e.path().filename().string().find("slow.bin"), std::string::npos) << e.path();
}

TEST_F(WebRequestTest, AStalledAnswerEndsAtTheTimeoutAsARecoverableFailure) {
    // 20 pieces at 50 ms make about a second. Data keeps trickling in, yet the request must end at
    // 0.2 s, so the limit covers the whole transfer and not just silence.
    server.Add("/stall", {200, std::string(1000, 'x'), 20, 50});
    kits::WebRequestOptions o;
    o.timeoutSeconds = 0.2;
    auto t = kits::WebRequest::Get(server.Url("/stall"), o);
    ASSERT_TRUE(Await(t).IsFaulted());
    EXPECT_EQ(t.Error().code, kits::kWebErrorConnection);
    EXPECT_TRUE(t.Error().recoverable);
}

TEST_F(WebRequestTest, ServiceAddressesAreSettings) {
    // WebServices returns shared settings by reference; the copy taken here restores them at the
    // end.
    auto saved = kits::WebServices();
    kits::WebServices().geolocationUrl = server.Url("/geo/");
    kits::WebServices().flagUrl = server.Url("");
    EXPECT_EQ(kits::GeolocationAddress("41.2.3.4"), server.Url("/geo/41.2.3.4/json/"));
    // The country code is lower-cased for the flag path: "TN" becomes "tn".
    EXPECT_EQ(kits::FlagAddress("TN"), server.Url("/w320/tn.png"));
    server.Add(
        "/geo/41.2.3.4/json/",
        {200, R"({"country_name":"Tunisia","country_code":"TN","country_calling_code":"+216"})", 1,
         0});
    auto t = kits::WebRequest::Get(kits::GeolocationAddress("41.2.3.4"));
    ASSERT_TRUE(Succeeds(t));
    EXPECT_EQ(cloud::Json::parse(t.Result().text())["country_code"], "TN");
    kits::WebServices() = saved;
}

}  // namespace
