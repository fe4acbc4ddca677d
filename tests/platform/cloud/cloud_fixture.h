// Fixture for tests of the cloud layer: a cloud folder of the test's own, cheap password
// hashing, a hand-moved clock, and helpers that wait for tasks.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/cloud/cloud_all.h"
#include "platform/cloud/embedded_backend.h"
#include "support/engine_fixture.h"

namespace rubo_test {

class CloudTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = dataDir() + "/cloud";
        cloud::Configure(Options());
    }
    void TearDown() override {
        cloud::App::ResetDefaultInstance();
        EngineTest::TearDown();
    }

    cloud::CloudOptions Options() {
        cloud::CloudOptions o;
        o.folder = folder;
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

    std::string folder;
    std::atomic<int64_t> now{1'700'000'000'000};
};

}  // namespace rubo_test
