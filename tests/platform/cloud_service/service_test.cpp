// The networked cloud service itself: several instances on one database, a killed instance,
// ranges, and what the HTTP layer refuses before any call runs.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "platform/cloud/cloud_fixture.h"
#include "platform/cloud/http_backend.h"
#include "platform/cloud/sql.h"
#include "platform/cloud/wire.h"
#include "platform/kits/identity_kits.h"

namespace {

using cloud::Json;

// Exercises the cloud service over real HTTP: several instances sharing one database, pool sizes,
// separation of accounts, byte ranges, refused requests and a killed instance. Tests reach the
// fixture's own instance through serviceUrl and start others from ServiceSettings(), addressing
// each by the port it reports. KitSession turns an email into a session token, which the tests
// then pass with each account call. Most instances live inside the test process; the kill test
// forks the service binary instead, because only a separate process can be killed without ending
// the test.
class ServiceTest : public rubo_test::CloudTest {
protected:
    void SetUp() override {
        ::setenv("RUBO_TEST_CLOUD", "service", 1);  // these tests are of the service alone
        // Runs after the variable is set, so whatever the base set-up reads from the environment
        // already names the service.
        CloudTest::SetUp();
    }

    // A kit sign-in straight on a backend: the session token.
    std::string KitSession(cloud::Backend& b, const std::string& email) {
        // One key both derives the subject and signs the token, so the identity and its signature
        // belong together.
        std::string key = KitKey();
        cloud::KitIdentity id{cloud::kProviderGoogle, email, "Load",
                              cloud::KitSubject(key, cloud::kProviderGoogle, email)};
        cloud::Credential c;
        c.provider = cloud::kProviderGoogle;
        c.idToken = cloud::SignKitToken(key, id);
        auto out = b.SignInWithCredential(c);
        // A failed sign-in is recorded here but does not stop the test, so later calls on the
        // session may fail as well.
        EXPECT_TRUE(out.ok()) << out.error.message;
        return out.ok() ? out.value->sessionToken : "";
    }
};

TEST_F(ServiceTest, AWriteThroughOneInstanceIsReadThroughAnother) {
    cloud::ServiceSettings s = ServiceSettings();
    std::string error;
    auto second = cloud::Service::Start(s, &error);
    ASSERT_TRUE(second) << error;
    cloud::HttpBackend one(serviceUrl);
    cloud::HttpBackend two("http://127.0.0.1:" + std::to_string(second->port()));
    std::string session = KitSession(one, "twin@example.com");
    ASSERT_TRUE(
        one.Update(session, "AccountsData/twin@example,com", {{"parentName", "Hind"}}).ok());
    // The session too lives in the database: the other instance knows it.
    auto read = two.Read(session, "AccountsData/twin@example,com/parentName");
    ASSERT_TRUE(read.ok()) << read.error.message;
    EXPECT_EQ(*read.value, Json("Hind"));
    // Ending the session through the second instance must end it for the first too, so neither may
    // keep honouring a session from its own memory.
    two.EndSession(session);
    EXPECT_EQ(one.Read(session, "AccountsData/twin@example,com").error.code,
              cloud::kErrorNotSignedIn);
}

// A connection count that is set wins outright, as 12 does. With 0, 15 processors give 30, one
// processor gives 2 and is raised to 8, and 64 processors give 128 and are cut to the 64 threads.
// The cap beats the floor: 4 threads get 4 connections, not 8.
TEST(ServicePoolTest, ThePoolIsTheSettingOrTwoAProcessorBetweenEightAndTheRequestThreads) {
    struct Case {
        int connections, threads;
        unsigned processors;
        int expected;
    } cases[] = {{12, 64, 15, 12}, {0, 64, 15, 30}, {0, 64, 1, 8}, {0, 4, 15, 4}, {0, 64, 64, 64}};
    for (const auto& c : cases) {
        cloud::ServiceSettings s;
        s.connections = c.connections;
        s.threads = c.threads;
        EXPECT_EQ(cloud::PoolSize(s, c.processors), c.expected)
            << c.connections << " " << c.threads << " " << c.processors;
    }
}

TEST_F(ServiceTest, AnInstanceOpensTheConnectionsOfItsPool) {
    cloud::Connection watch;
    std::string error;
    ASSERT_TRUE(watch.Open(database->address(), &error)) << error;
    // The watching connection counts itself too, which does no harm because only the difference
    // between two counts is compared.
    auto count = [&] {
        cloud::Stmt st(watch,
                       "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()");
        return st.Row() ? st.Int(0) : -1;
    };
    std::vector<std::unique_ptr<cloud::Service>> instances;  // none closes while counting
    // Both thread counts lie under the floor of eight, so the cap decides and the expected pools
    // are 3 and 6 on any number of processors.
    for (int threads : {3, 6}) {
        cloud::ServiceSettings s = ServiceSettings();
        s.connections = 0;
        s.threads = threads;
        // Counted afresh in each round, since the earlier instance is still alive and holding its
        // connections.
        int64_t before = count();
        instances.push_back(cloud::Service::Start(s, &error));
        ASSERT_TRUE(instances.back()) << error;
        EXPECT_EQ(count() - before, cloud::PoolSize(s, std::thread::hardware_concurrency()))
            << threads;
    }
}

TEST_F(ServiceTest, ManyFamiliesAtOnceOnTwoInstancesEachReachOnlyTheirOwnRecord) {
    std::string error;
    auto second = cloud::Service::Start(ServiceSettings(), &error);
    ASSERT_TRUE(second) << error;
    const std::string urls[] = {serviceUrl, "http://127.0.0.1:" + std::to_string(second->port())};
    constexpr int kFamilies = 24, kWrites = 10;
    auto node = [](int f) { return "AccountsData/family" + std::to_string(f) + "@home,tn"; };
    KitKey();  // the operator's side opens once, before the families start
    std::vector<std::thread> families;
    for (int f = 0; f < kFamilies; ++f)
        families.emplace_back([&, f] {
            // Even families use the fixture's instance and odd ones the second, so both carry load
            // at the same time.
            cloud::HttpBackend http(urls[f % 2]);
            std::string session = KitSession(http, "family" + std::to_string(f) + "@home.tn");
            // Each write adds a new key, w0 to w9, holding the family's number, so a lost update
            // would leave a gap in the record.
            for (int i = 0; i < kWrites; ++i)
                EXPECT_TRUE(http.Update(session, node(f), {{"w" + std::to_string(i), f}}).ok());
            // The neighbour always has the other parity, as family 23 wraps round to 0, so the
            // record asked for belongs to a family working through the other instance.
            EXPECT_EQ(http.Read(session, node((f + 1) % kFamilies)).error.code,
                      cloud::kErrorPermissionDenied);
            // Had this write been let through, the -1 would also show in the final check of the
            // neighbour's values.
            EXPECT_EQ(http.Set(session, node((f + 1) % kFamilies) + "/w0", -1).error.code,
                      cloud::kErrorPermissionDenied);
        });
    for (auto& t : families) t.join();
    for (int f = 0; f < kFamilies; ++f) {
        auto record = Admin().AdminRead(node(f));
        ASSERT_TRUE(record.ok()) << record.error.message;
        // Exactly ten keys means that no write was lost and that nothing foreign was added.
        ASSERT_EQ(record.value->size(), size_t{kWrites}) << f;
        for (auto& [key, value] : record.value->items()) EXPECT_EQ(value, Json(f)) << f << key;
    }
}

TEST_F(ServiceTest, AnAppsKitSignInReachesTheServiceOnlyWithTheKeyItHandedOut) {
    const std::string keyFile = dataDir() + "/kit.key";
    // The unnamed stream closes at the end of the statement, so the key is on disk before the next
    // sign-in starts.
    auto writeKey = [&](const std::string& key) {
        std::ofstream(keyFile, std::ios::binary) << key;
    };
    writeKey(KitKey());
    ::setenv("RUBO_KIT_KEY_FILE", keyFile.c_str(), 1);
    kits::SetKitCloudFolder(serviceUrl);
    kits::SetPendingIdentity(kits::LocalIdentity{"sa.lma@gmail.com", "Salma"});
    kits::GoogleSignIn::Configuration = {"client-id", true, true, false};
    // Goes the way an app does: the kit yields an ID token, and a new app trades it for a user.
    // The kit's part must succeed even with the foreign key, so that the refusal later on comes
    // from the service.
    auto signIn = [&] {
        auto kit = kits::GoogleSignIn::DefaultInstance().SignIn();
        EXPECT_TRUE(Succeeds(kit));
        return NewApp()->auth().SignInWithCredentialAsync(
            cloud::GoogleAuthProvider::GetCredential(kit.Result().idToken, ""));
    };
    auto user = signIn();
    ASSERT_TRUE(Succeeds(user)) << user.Error().message;
    EXPECT_EQ(user.Result().email(), "sa.lma@gmail.com");
    EXPECT_TRUE(user.Result().isEmailVerified());

    writeKey(std::string(32, 'k'));  // a key of its own: the service cannot trust its tokens
    auto forged = signIn();
    EXPECT_FALSE(Succeeds(forged));
    ::unsetenv("RUBO_KIT_KEY_FILE");
    // The kit settings, like the environment variable, are not part of the fixture object, so they
    // are put back for the tests that follow.
    kits::SetPendingIdentity(std::nullopt);
    kits::SetKitCloudFolder("");
}

TEST_F(ServiceTest, ObjectsAreServedInRangesAndRefusedOutsideTheStorage) {
    std::string local = dataDir() + "/object.bin";
    std::string bytes;
    // Since 13 is odd, the bytes run through all 256 values before repeating, so a slice from a
    // slightly wrong offset cannot match.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 13);
    std::ofstream(local, std::ios::binary) << bytes;
    ASSERT_TRUE(Admin().PutObject("rubo-content", "Games/g/bundle", local).ok());
    // A real file beside the storage folder. The paths with %2e%2e, an escaped "..", aim at it,
    // and without it their 404 would prove nothing.
    std::ofstream(folder + "/secret") << "x";
    cloud::HttpBackend http(serviceUrl);
    struct Case {
        std::string path, range;
        long status;
        std::string body;  // expected bytes; "" to check only the status
    };
    // Both ends of a range are included: 100-199 is 100 bytes. An open end runs to the last byte,
    // so 4990- yields the final ten of 5000.
    const Case cases[] = {
        {"/v1/objects/rubo-content/Games/g/bundle", "", 200, bytes},
        {"/v1/objects/rubo-content/Games/g/bundle", "100-199", 206, bytes.substr(100, 100)},
        {"/v1/objects/rubo-content/Games/g/bundle", "4990-", 206, bytes.substr(4990)},
        {"/v1/objects/rubo-content/Games/nothing", "", 404, ""},
        {"/v1/objects/rubo-content/%2e%2e/%2e%2e/secret", "", 404, ""},
        {"/v1/objects/%2e%2e/secret", "", 404, ""},
    };
    for (const auto& c : cases) {
        auto a = http.Request("GET", c.path, "", "", c.range);
        EXPECT_EQ(a.status, c.status) << c.path << " " << c.range;
        if (!c.body.empty()) {
            EXPECT_EQ(a.body, c.body) << c.path << " " << c.range;
        }
    }
}

TEST_F(ServiceTest, TheHttpLayerRefusesOversizedDeepOrUnknownRequests) {
    cloud::HttpBackend http(serviceUrl);
    // Appended to an open object below, this nests 200 arrays inside it.
    std::string deep(200, '[');
    struct Case {
        const char* what;
        std::string path, authorization, body;
        long status;
    };
    // The oversized body is only blanks, which would be a 400 if parsed, so its 413 shows that
    // size is judged before content. The operator cases ask for a call that exists, so their 403
    // is about the token alone.
    const Case cases[] = {
        {"too large", "/v1/call/read", "", std::string(cloud::wire::kMaxRequestBytes + 10, ' '),
         413},
        {"too deep", "/v1/call/read", "", R"({"path": "Games", "x": )" + deep, 400},
        {"not JSON", "/v1/call/read", "", "{path", 400},
        {"not UTF-8", "/v1/call/read", "", "{\"path\": \"\xff\"}", 400},
        {"unknown call", "/v1/call/drop_everything", "", "{}", 404},
        {"no operator token", "/v1/admin/get", "", R"({"path": "/"})", 403},
        {"wrong operator token", "/v1/admin/get", "Operator guess", R"({"path": "/"})", 403},
        {"a session is no operator", "/v1/admin/get", "Bearer x", R"({"path": "/"})", 403},
    };
    for (const auto& c : cases) {
        auto a = http.Request("POST", c.path, c.authorization, c.body);
        EXPECT_EQ(a.status, c.status) << c.what;
        // A refusal must still carry a JSON body with an error member, not just a status.
        auto j = cloud::wire::ParseBounded(a.body);
        EXPECT_TRUE(j && j->contains("error")) << c.what << ": " << a.body;
    }
}

TEST_F(ServiceTest, OperatorCallsNeedTheConfiguredToken) {
    cloud::ServiceSettings s = ServiceSettings();
    s.operatorToken = "a-token-of-this-test";
    std::string error;
    auto guarded = cloud::Service::Start(s, &error);
    ASSERT_TRUE(guarded) << error;
    std::string url = "http://127.0.0.1:" + std::to_string(guarded->port());
    // Written through the guarded instance and read back through the fixture's, which works
    // because both use one database.
    ASSERT_TRUE(cloud::HttpBackend(url, s.operatorToken)
                    .Admin("set", {{"path", "AppVersion"}, {"value", 16}})
                    .ok());
    EXPECT_EQ(*Admin().AdminRead("AppVersion").value, Json(16));
    // This token differs from the right one only in the case of its last letter, so a comparison
    // that ignores case would fail here.
    EXPECT_EQ(
        cloud::HttpBackend(url, "a-token-of-this-tesT").Admin("get", {{"path", "/"}}).error.code,
        cloud::kErrorPermissionDenied);
}

TEST_F(ServiceTest, AddressesFromAProxyCountOnlyWhenThePeerIsTheTrustedProxy) {
    // This service trusts no proxy: every claimed address is the loopback peer, so the
    // per-address allowance of code requests runs out across "different" devices.
    cloud::ServiceSettings s = ServiceSettings();
    s.trustedProxy.clear();
    s.backend.limits.codesPerOrigin.allowed = 2;
    std::string error;
    auto plain = cloud::Service::Start(s, &error);
    ASSERT_TRUE(plain) << error;
    std::string url = "http://127.0.0.1:" + std::to_string(plain->port());
    // Four requests claim four addresses and use four phone numbers. Counted by claimed address
    // none would be refused; counted by peer they share one allowance of 2, so the third and
    // fourth are.
    int refused = 0;
    for (int i = 0; i < 4; ++i) {
        cloud::HttpBackend device(url, "", "10.0.0." + std::to_string(i + 1));
        auto sent = device.StartPhoneVerification("+2162200000" + std::to_string(i), 60000);
        if (!sent.ok() && sent.error.code == cloud::kErrorTooManyAttempts) ++refused;
    }
    EXPECT_EQ(refused, 2);
}

// The service as its own process, for the kill test.
struct ServeProcess {
    // -1 means there is no child to kill. Kill puts it back, so the destructor does nothing after
    // an explicit Kill.
    pid_t pid = -1;
    int port = 0;
    // Starts the child on port 0, which lets the system pick a free port, and learns the choice
    // from the first line it prints. False means no port was read; a child that did start is still
    // reaped by the destructor.
    bool Start(const std::string& db, const std::string& storage) {
        std::string tool = rubo_test::BuildDir() + "/rubo-cloud";
        int out[2];
        if (pipe(out) != 0) return false;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            execl(tool.c_str(), tool.c_str(), "serve", "--listen", "127.0.0.1:0", "--db",
                  db.c_str(), "--storage", storage.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips the exit handlers and stream flushing the
            // child inherited from the test process.
            _exit(127);
        }
        // The parent must give up its copy of the write end, or the read loop would never see end
        // of file when the child dies without printing a line.
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        size_t colon = line.rfind(':');
        port = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
        return port > 0;
    }
    // SIGKILL cannot be caught, so the service gets no chance to finish or flush. waitpid then
    // makes sure the process is gone before the caller goes on.
    void Kill() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~ServeProcess() { Kill(); }
};

TEST_F(ServiceTest, KillingAnInstanceUnderLoadLosesNoAcknowledgedWrite) {
    ServeProcess first;
    ASSERT_TRUE(first.Start(database->address(), folder + "/storage"));
    std::string url = "http://127.0.0.1:" + std::to_string(first.port);
    constexpr int kClients = 8, kMaxWrites = 400;
    // Sized before the threads start, and each client touches only its own slot, so no lock is
    // needed.
    std::vector<std::vector<int>> acked(kClients);
    std::vector<std::string> sessions(kClients);
    for (int c = 0; c < kClients; ++c) {
        cloud::HttpBackend http(url);
        sessions[c] = KitSession(http, "load" + std::to_string(c) + "@example.com");
    }
    std::atomic<int> total{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            cloud::HttpBackend http(url);
            std::string node = "AccountsData/load" + std::to_string(c) + "@example,com";
            for (int i = 0; i < kMaxWrites; ++i) {
                // The first failed write ends the client, which is how the threads come to a stop
                // once the service is killed.
                if (!http.Update(sessions[c], node, {{"w" + std::to_string(i), i}}).ok()) return;
                // Only a confirmed write is noted. One cut off by the kill may or may not have
                // been stored, and is not checked.
                acked[c].push_back(i);
                ++total;
            }
        });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The clients could make 3200 writes in all, so at 200 most are still to come and the kill
    // lands under load. The deadline keeps a stalled service from hanging the test.
    while (total < 200 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    first.Kill();  // SIGKILL, mid-load
    for (auto& t : clients) t.join();
    ASSERT_GE(total.load(), 200);

    ServeProcess second;
    ASSERT_TRUE(second.Start(database->address(), folder + "/storage"));
    cloud::HttpBackend after("http://127.0.0.1:" + std::to_string(second.port));
    for (int c = 0; c < kClients; ++c) {
        // The session was issued by the killed process, so this read also shows that sessions
        // outlive it.
        auto node =
            after.Read(sessions[c], "AccountsData/load" + std::to_string(c) + "@example,com");
        ASSERT_TRUE(node.ok()) << node.error.message;
        for (int i : acked[c])
            EXPECT_EQ((*node.value)["w" + std::to_string(i)], Json(i)) << c << "/" << i;
    }
}

}  // namespace
