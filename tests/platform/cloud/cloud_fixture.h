// Fixture for tests of the cloud layer: a cloud folder of the test's own, cheap password
// hashing, a hand-moved clock, and helpers that wait for tasks. With RUBO_TEST_CLOUD=service
// the same tests run against the networked service: a service in this process on a fresh
// PostgreSQL database, which the apps reach over HTTP on loopback.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/cloud/cloud_all.h"
#include "platform/cloud/embedded_backend.h"
#include "platform/cloud/kit_token.h"
#include "platform/cloud_service/service.h"
#include "support/engine_fixture.h"
#include "support/postgres_database.h"

namespace rubo_test {

class CloudTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = dataDir() + "/cloud";
        if (OnService()) StartService();
        cloud::Configure(Options());
    }
    void TearDown() override {
        cloud::App::ResetDefaultInstance();
        service.reset();
        admin.reset();
        database.reset();
        EngineTest::TearDown();
    }

    static bool OnService() {
        const char* mode = std::getenv("RUBO_TEST_CLOUD");
        return mode && std::string(mode) == "service";
    }

    void StartService() {
        database = std::make_unique<PostgresDatabase>();
        if (database->address().empty()) GTEST_SKIP() << database->why();
        std::string error;
        service = cloud::Service::Start(ServiceSettings(), &error);
        ASSERT_TRUE(service) << error;
        serviceUrl = "http://127.0.0.1:" + std::to_string(service->port());
    }

    // A service on this test's database.
    cloud::ServiceSettings ServiceSettings() {
        cloud::ServiceSettings s;
        s.backend = BackendSettings();
        // The apps of one test stand for devices behind a proxy: each names its address.
        s.trustedProxy = "127.0.0.1";
        s.connections = 4;
        // The wait for a connection's next request is also all a new connection gets for
        // its first: none would drop a request that a loaded machine sends a little late. A
        // stop at the end of a test waits for idle connections this long.
        s.keepAliveSeconds = 1;
        s.operatorToken = operatorToken;
        return s;
    }

    cloud::EmbeddedSettings BackendSettings() {
        cloud::EmbeddedSettings s;
        s.folder = folder;
        if (OnService()) {
            s.database = database->address();
            s.storageFolder = folder + "/storage";
        }
        s.pwhashOpsLimit = 1;
        s.pwhashMemLimit = 8192;
        s.clock = [this] { return now.load(); };
        return s;
    }

    // The operator's side of the cloud the apps use (the folder's, or the service's database).
    cloud::EmbeddedBackend& Admin() {
        if (!admin) {
            std::string error;
            admin = cloud::EmbeddedBackend::Open(BackendSettings(), &error);
            EXPECT_TRUE(admin) << error;
        }
        return *admin;
    }
    std::string KitKey() { return Admin().kitKey(); }

    // Why a test that checks what only a cloud folder has (its files, settings of its own
    // per app) skips on the service.
    static constexpr const char* kFolderOnly = "checks the embedded cloud folder itself";

    cloud::CloudOptions Options() {
        cloud::CloudOptions o;
        o.folder = OnService() ? serviceUrl : folder;
        o.pwhashOpsLimit = 1;     // libsodium's minimum: tests stay fast
        o.pwhashMemLimit = 8192;  // bytes
        o.clock = [this] { return now.load(); };
        return o;
    }

    // Another app instance (another device) on the same cloud folder.
    std::shared_ptr<cloud::App> NewApp(const std::string& sessionFile = "") {
        return cloud::App::Create(Options(), sessionFile);
    }

    template <typename T>
    static const cloud::Task<T>& Await(const cloud::Task<T>& t) {
        EXPECT_TRUE(t.Wait(20)) << "task did not complete";
        return t;
    }
    template <typename T>
    static bool Succeeds(const cloud::Task<T>& t) {
        return Await(t).IsCompletedSuccessfully();
    }

    // Runs frames until `done` holds, waiting for worker posts in between (no frame loop
    // runs ahead of a worker that has yet to answer).
    bool FramesUntil(const std::function<bool()>& done, int maxWaits = 200) {
        for (int i = 0; i < maxWaits; ++i) {
            driver.Frame();
            if (done()) return true;
            engine::MainThreadQueue::WaitForPost(0.1);
        }
        return false;
    }

    // An app signed in with a new e-mail and password user.
    std::shared_ptr<cloud::App> SignedInApp(const std::string& email) {
        auto app = NewApp();
        auto t = app->auth().CreateUserWithEmailAndPasswordAsync(email, "secret-pass");
        EXPECT_TRUE(Succeeds(t)) << email << ": " << t.Error().message;
        return app;
    }

    // An app signed in through the Google kit with `email`.
    std::shared_ptr<cloud::App> KitSignedInApp(const std::string& email,
                                               cloud::Task<cloud::User>* result = nullptr) {
        auto app = NewApp();
        std::string key = KitKey();
        cloud::KitIdentity id{cloud::kProviderGoogle, email, "Kit User",
                              cloud::KitSubject(key, cloud::kProviderGoogle, email)};
        auto t = app->auth().SignInWithCredentialAsync(
            cloud::GoogleAuthProvider::GetCredential(cloud::SignKitToken(key, id), ""));
        Await(t);
        if (result) *result = t;
        return app;
    }

    // Starts a phone verification; the verification id and the code from the outbox, or the
    // error text of a refused request as the first element with an empty code.
    std::pair<std::string, std::string> AskForCode(cloud::App& app, const std::string& phone,
                                                   int timeoutMs = 60000) {
        cloud::Task<std::string> sent;
        cloud::PhoneAuthProvider::GetInstance(app.auth())
            .VerifyPhoneNumber(
                {phone, timeoutMs, std::nullopt}, nullptr,
                [sent](const std::string& e) mutable {
                    sent.Fail({1, e});
                },
                [sent](const std::string& id, cloud::ForceResendingToken) mutable {
                    sent.Complete(id);
                },
                nullptr);
        if (!Await(sent).IsCompletedSuccessfully()) return {sent.Error().message, ""};
        (void)app;
        auto outbox = Admin().Outbox();
        if (outbox.empty() || outbox.back().phoneNumber != phone) return {"no outbox line", ""};
        return {sent.Result(), outbox.back().code};
    }

    std::string folder;
    std::atomic<int64_t> now{1'700'000'000'000};
    std::unique_ptr<PostgresDatabase> database;
    std::shared_ptr<cloud::EmbeddedBackend> admin;
    std::unique_ptr<cloud::Service> service;
    std::string serviceUrl;
    // The operator calls of the service open with this token (none when empty).
    std::string operatorToken;
};

}  // namespace rubo_test
