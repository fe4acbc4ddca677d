// Opening an app on a networked service that is slow to answer.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "platform/cloud/cloud_all.h"
#include "platform/cloud/wire.h"
#include "support/engine_fixture.h"

namespace {

using cloud::Json;

// A stand-in for the service on loopback that holds every answer until released.
class HeldService {
public:
    HeldService() {
        server_.Post(R"(/v1/call/([a-z_]+))",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         // Each handler waits on the same shared future, so one Release frees all
                         // the held requests and lets later ones straight through.
                         released_.wait();
                         Json answer = Json::object();
                         if (req.matches[1] == "resume_session" &&
                             req.get_header_value("Authorization") == "Bearer kept-token") {
                             cloud::UserInfo user;
                             user.userId = "u-kept";
                             user.email = "kept@family.tn";
                             answer = {{"user", cloud::wire::ToJson(user)}};
                         }
                         if (req.matches[1] == "bucket") answer = {{"bucket", "family-bucket"}};
                         res.set_content(answer.dump(), "application/json");
                         // Counted before the handler returns, hence before the response is sent:
                         // a client that has its answer cannot still see zero.
                         ++answered;
                     });
        // Binding before the thread starts means url() has the real port as soon as the
        // constructor is done.
        port_ = server_.bind_to_any_port("127.0.0.1");
        serving_ = std::thread([this] { server_.listen_after_bind(); });
        // Bounds a client that waits for the answers: it fails instead of hanging.
        watchdog_ = std::thread([this] {
            if (done_.get_future().wait_for(std::chrono::seconds(20)) ==
                std::future_status::timeout)
                Release();
        });
    }
    ~HeldService() {
        // Release goes first so that no handler is still blocked when the server stops. Setting
        // done_ then ends the watchdog's wait early, and both threads are joined before the
        // members they use go away.
        Release();
        done_.set_value();
        watchdog_.join();
        server_.stop();
        serving_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Release() {
        // The test, the watchdog and the destructor can each get here, and setting a promise twice
        // throws.
        std::call_once(releaseOnce_, [this] { release_.set_value(); });
    }

    std::atomic<int> answered{0};

private:
    httplib::Server server_;
    std::promise<void> release_;
    // Must stay below release_: members are initialized in the order they are declared, and this
    // one takes its future from that promise.
    std::shared_future<void> released_ = release_.get_future().share();
    std::once_flag releaseOnce_;
    std::promise<void> done_;
    int port_ = 0;
    std::thread serving_, watchdog_;
};

class SlowServiceTest : public rubo_test::EngineTest {};

TEST_F(SlowServiceTest, OpeningTheAppWaitsForNoAnswerThenResumesTheKeptSignIn) {
    HeldService service;
    const std::string sessionFile = dataDir() + "/session";
    std::ofstream(sessionFile) << "kept-token";
    cloud::CloudOptions o;
    o.folder = service.url();
    auto app = cloud::App::Create(o, sessionFile);
    EXPECT_EQ(service.answered, 0) << "the app was opened only after the service answered";

    service.Release();
    // The test does not wait after Release, so CurrentUser itself has to hold on until the kept
    // session is resumed.
    auto user = app->auth().CurrentUser();
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->userId(), "u-kept");
    EXPECT_EQ(app->storageBucket(), "family-bucket");
    EXPECT_EQ(app->storage().bucket(), "family-bucket");
}

TEST_F(SlowServiceTest, AServiceThatIsNotThereLeavesTheAppSignedOutWithoutABucket) {
    // A loopback port that was free a moment ago: nothing listens there.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the kernel pick a free one, and getsockname reads back which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(fd);
    const int port = ntohs(address.sin_port);
    const std::string sessionFile = dataDir() + "/session";
    // A token is kept here too, so being signed out comes from the failed resume and not from
    // having nothing to resume.
    std::ofstream(sessionFile) << "kept-token";
    cloud::CloudOptions o;
    o.folder = "http://127.0.0.1:" + std::to_string(port);
    auto app = cloud::App::Create(o, sessionFile);
    EXPECT_FALSE(app->auth().CurrentUser().has_value());
    EXPECT_EQ(app->storageBucket(), "");
    auto read = app->database().GetReference("Games").GetValueAsync();
    // The read has to end, and end as a failure; a task that stays pending stops the test here.
    ASSERT_TRUE(read.Wait(20));
    EXPECT_FALSE(read.IsCompletedSuccessfully());
}

}  // namespace
